/*
 * Paints the program's charts with a QPainter into a rectangle given by the caller: line charts,
 * stacked loss bars, and the velocity triangles of a stage. Line and bar charts take the same
 * path: the data's extent becomes an Axis, the legend is measured so that the plot rectangle can
 * leave room for it, and a Frame then maps values to pixels for the grid, the series or bars. The
 * triangles use no axes, only one scale shared by both halves. The exported painters leave the
 * painter's state as they found it, while small helpers such as paintSeries and paintArrow leave
 * their pen and brush set, so whatever is drawn next has to choose its own.
 */
#include "app/window/chart_painting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace offdesign {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

// Reads the bytes as UTF-8, which the Cyrillic titles and the degree and Greek signs rely on.
QString text(const std::string& s) { return QString::fromStdString(s); }

QString number(double value, int digits, char separator) {
    return text(chartNumber(value, digits, separator));
}

// One axis in data units. Users of it divide by max - min and by step, so max must lie above min
// and step must be positive.
struct Axis {
    double min = 0, max = 1, step = 0.2;
};

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into about `parts` pieces.
double niceStep(double span, int parts, bool integer) {
    // Written as a negation so that NaN takes this way out too; the logarithm below needs a
    // positive span.
    if (!(span > 0)) return 1;
    // For a span of 0.1 in 8 parts raw is 0.0125 and power 0.01; 1 times power is too small, 2
    // times is enough, so the step is 0.02. When even 5 times power falls short, as with raw = 7,
    // the starting value of 10 times power stands.
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    // Whole-number axes never get a step below 1, and a step of 2.5 becomes 3, so each tick falls
    // on an integer.
    return integer ? std::max(1.0, std::round(step)) : step;
}

// Keeps the given bounds exactly as they are, without widening them to whole steps; ticks() then
// starts at the first multiple of the step inside them.
Axis fixedAxis(const ChartRange& range, bool integer) {
    return {range.min, range.max, niceStep(range.max - range.min, 8, integer)};
}

// A range that fits the values, widened to whole steps; a flat or empty set gets some room.
Axis fittedAxis(double low, double high, bool integer, bool fromZero) {
    // Catches the empty set, where the caller's low is still plus infinity and high minus
    // infinity, and gives the axis 0 to 1.
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // A single value or equal values would leave a span of zero and a division by zero in
    // Frame::map. A flat 0.85 gets 0.0425 on either side; a flat integer 3 gets 1, so it becomes 2
    // to 4.
    if (high - low < 1e-12 * std::max(1.0, std::abs(high))) {
        const double room = std::max(std::abs(high) * 0.05, integer ? 1.0 : 1e-3);
        low -= room;
        high += room;
    }
    if (integer) {
        // The half unit at each end keeps the first and last integer off the frame: values 1 to 5
        // give an axis from 0.5 to 5.5 with a step of 1.
        return {std::floor(low) - 0.5, std::ceil(high) + 0.5, niceStep(high - low, 8, true)};
    }
    // A little room, so that no point sits on the frame.
    const double pad = (high - low) * 0.03;
    // Values from 0.80 to 0.90 give a step of 0.02 and a pad of 0.003, so the bounds 0.797 and
    // 0.903 widen to 0.78 and 0.92.
    const double step = niceStep(high - low, 8, false);
    // An axis that starts at zero gets no pad below, otherwise it would be widened by a whole step
    // under the bars' base line.
    const double padLow = fromZero && low == 0 ? 0 : pad;
    // The 1e-9 absorbs rounding: a bound that is already a whole multiple of the step, give or
    // take the last digits, is not pushed one step further.
    return {std::floor((low - padLow) / step + 1e-9) * step,
            std::ceil((high + pad) / step - 1e-9) * step, step};
}

// Ties a plot rectangle in pixels to its two axes. Everything drawn inside a chart goes through
// map(), so grid, lines, bars and labels agree on where a value lies.
class Frame {
  public:
    Frame(const QRectF& plot, const Axis& x, const Axis& y) : plot_(plot), x_(x), y_(y) {}
    QPointF map(double x, double y) const {
        // The vertical part is subtracted from the bottom edge because the painter's y grows
        // downwards while the chart's values grow upwards. Values outside the axis are mapped
        // beyond the rectangle, not cut.
        return {plot_.left() + (x - x_.min) / (x_.max - x_.min) * plot_.width(),
                plot_.bottom() - (y - y_.min) / (y_.max - y_.min) * plot_.height()};
    }
    const QRectF& plot() const { return plot_; }
    const Axis& x() const { return x_; }
    const Axis& y() const { return y_; }

  private:
    QRectF plot_;
    Axis x_, y_;
};

// Ticks at whole multiples of the step inside the axis.
std::vector<double> ticks(const Axis& axis) {
    std::vector<double> values;
    // The first multiple at or above min: an axis from 0.5 with a step of 1 starts at 1. The
    // tolerance keeps a tick that sits on min itself when the division comes out slightly above a
    // whole number.
    const double first = std::ceil(axis.min / axis.step - 1e-9) * axis.step;
    // Each tick is computed from the first one and the count so far, not by adding to the previous
    // one, so rounding errors do not pile up. The limit of 200 ends the loop when the step is tiny
    // against the range.
    for (double v = first; v <= axis.max + 1e-9 * axis.step && values.size() < 200;
         v = first + static_cast<double>(values.size()) * axis.step) {
        // Rounding can leave a minute remainder where zero is meant; it is replaced so that the
        // label reads as a plain zero.
        values.push_back(std::abs(v) < 1e-12 * axis.step ? 0.0 : v);
    }
    return values;
}

// Takes the strip from 4 to 26 pixels below the area's top, within the 34 that plotRect() keeps
// free.
void paintTitle(QPainter& painter, const QRectF& area, const std::string& title) {
    QFont font = painter.font();
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() + 4, area.width(), 22), Qt::AlignCenter,
                     text(title));
    painter.restore();
}

// Axes, grid, tick labels and axis titles around the frame's plot rectangle.
void paintAxes(QPainter& painter, const Frame& frame, const std::string& xTitle,
               const std::string& yTitle, char separator, bool integerX) {
    const QRectF& plot = frame.plot();
    const QFontMetricsF metrics(painter.font());
    painter.save();
    // The grid goes first, so that the black frame and later the series lie over it.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    const auto xTicks = ticks(frame.x());
    const auto yTicks = ticks(frame.y());
    for (const double x : xTicks) {
        painter.drawLine(frame.map(x, frame.y().min), frame.map(x, frame.y().max));
    }
    for (const double y : yTicks) {
        painter.drawLine(frame.map(frame.x().min, y), frame.map(frame.x().max, y));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(plot);
    for (const double x : xTicks) {
        const QPointF at = frame.map(x, frame.y().min);
        painter.drawLine(at, at + QPointF(0, 4));
        const QString label = integerX ? QString::number(std::lround(x)) : number(x, 6, separator);
        painter.drawText(QRectF(at.x() - 40, at.y() + 5, 80, metrics.height()), Qt::AlignHCenter,
                         label);
    }
    for (const double y : yTicks) {
        const QPointF at = frame.map(frame.x().min, y);
        painter.drawLine(at, at - QPointF(4, 0));
        painter.drawText(
            QRectF(plot.left() - 66, at.y() - metrics.height() / 2, 60, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, number(y, 6, separator));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 6 + metrics.height(), plot.width(),
                            metrics.height() + 4),
                     Qt::AlignHCenter, text(xTitle));
    // Moves the origin left of the plot and turns it so that the title reads from bottom to top.
    // Its box ends 66 pixels from the plot, where the boxes of the tick labels begin; the restore
    // below undoes both moves.
    painter.translate(plot.left() - 70 - metrics.height(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height() + 4),
                     Qt::AlignHCenter, text(yTitle));
    painter.restore();
}

// Serves both the line and its sample in the legend, so the two match. A negative colour index
// means a grey line, drawn thinner when solid.
QPen seriesPen(const ChartSeries& series) {
    QPen pen(chartColour(series.colour));
    switch (series.style) {
        case LineStyle::Solid:
            pen.setWidthF(series.colour < 0 ? 1.3 : 2.0);
            break;
        case LineStyle::Dashed:
            pen.setWidthF(1.1);
            pen.setStyle(Qt::DashLine);
            break;
        case LineStyle::Thin:
            pen.setWidthF(0.8);
            break;
    }
    return pen;
}

// Draws the points as one path broken at values that are not finite: y of 1, 2, NaN, 4, 5 gives
// two pieces, 1 to 2 and 4 to 5. If x and y differ in length, the surplus is ignored.
void paintSeries(QPainter& painter, const Frame& frame, const ChartSeries& series) {
    painter.setPen(seriesPen(series));
    QPainterPath path;
    bool open = false;
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (!std::isfinite(series.x[i]) || !std::isfinite(series.y[i])) {
            open = false;  // a gap
            continue;
        }
        const QPointF at = frame.map(series.x[i], series.y[i]);
        if (open) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            open = true;
        }
    }
    // drawPath fills the path with the current brush, and the markers of a previous series leave a
    // coloured one behind.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!series.markers) return;
    painter.setBrush(chartColour(series.colour));
    painter.setPen(Qt::NoPen);
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (std::isfinite(series.x[i]) && std::isfinite(series.y[i])) {
            painter.drawEllipse(frame.map(series.x[i], series.y[i]), 3.0, 3.0);
        }
    }
}

using LegendEntries = std::vector<std::pair<QString, QPen>>;

double legendWidth(const QPainter& painter, const LegendEntries& entries) {
    if (entries.empty()) return 0;
    const QFontMetricsF metrics(painter.font());
    double width = 0;
    for (const auto& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.first));
    // The 48 covers the 10 pixel gap from the plot, the line sample and the margins. paintLegend
    // takes 12 off for its box and starts the text 30 pixels inside it, so the widest name has 6
    // pixels to spare; change these numbers together.
    return width + 48;
}

// The legend right of the plot, so that it never hides a line.
void paintLegend(QPainter& painter, const QRectF& plot, const LegendEntries& entries) {
    if (entries.empty()) return;
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 3;
    const QRectF box(plot.right() + 10, plot.top(), legendWidth(painter, entries) - 12,
                     static_cast<double>(entries.size()) * line + 8);
    painter.save();
    painter.setPen(QPen(QColor(180, 180, 180)));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    for (size_t i = 0; i < entries.size(); ++i) {
        const double y = box.top() + 4 + static_cast<double>(i) * line + line / 2;
        const double x = box.left() + 5;
        painter.setPen(entries[i].second);
        painter.drawLine(QPointF(x, y), QPointF(x + 20, y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 25, y - line / 2, box.width() - 30, line), Qt::AlignVCenter,
                         entries[i].first);
    }
    painter.restore();
}

// The margins hold the value labels and turned title on the left, the chart title above, and the
// tick labels and axis title below. `legend` is the result of legendWidth(), zero without a
// legend, so the entries must be gathered before the frame is made.
QRectF plotRect(const QRectF& area, double legend) {
    return area.adjusted(92, 34, -18 - legend, -56);
}

}  // namespace

QColor chartColour(int index) {
    static constexpr std::array<QRgb, 10> kPalette = {0x1f4e9c, 0xb5651d, 0x2a9d3f, 0xc0392b,
                                                      0x7d3c98, 0x222222, 0x17a2b8, 0x7f8c1d,
                                                      0xd35490, 0x34495e};
    // Negative indices stand for neutral grey; others wrap round the ten colours, so 12 gives the
    // same colour as 2.
    if (index < 0) return QColor(150, 150, 150);
    return QColor(kPalette[static_cast<size_t>(index) % kPalette.size()]);
}

void paintLineChart(QPainter& painter, const QRectF& area, const LineChart& chart,
                    char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, chart.title);

    // The bounds start inverted, so the first finite point sets all four. If there is none they
    // stay inverted, which fittedAxis() recognises as an empty set.
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const ChartSeries& s : chart.series) {
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            // Same test as in paintSeries(): a point with one bad coordinate is not drawn, so its
            // good coordinate must not stretch the axis either.
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            xLow = std::min(xLow, s.x[i]);
            xHigh = std::max(xHigh, s.x[i]);
            yLow = std::min(yLow, s.y[i]);
            yHigh = std::max(yHigh, s.y[i]);
        }
    }
    const Axis x = chart.xRange ? fixedAxis(*chart.xRange, chart.integerX)
                                : fittedAxis(xLow, xHigh, chart.integerX, false);
    const Axis y =
        chart.yRange ? fixedAxis(*chart.yRange, false) : fittedAxis(yLow, yHigh, false, false);
    LegendEntries legend;
    for (const ChartSeries& s : chart.series) {
        // A series without a name is still drawn but gets no legend entry.
        if (!s.name.empty()) legend.emplace_back(text(s.name), seriesPen(s));
    }
    const Frame frame(plotRect(area, legendWidth(painter, legend)), x, y);
    paintAxes(painter, frame, chart.xTitle, chart.yTitle, decimalSeparator, chart.integerX);

    painter.save();
    // A chart with its own range may have points outside it; clipping stops lines, markers and
    // labels at the frame. It must be lifted before the legend, which lies outside the plot.
    painter.setClipRect(frame.plot());
    for (const ChartSeries& s : chart.series) paintSeries(painter, frame, s);
    for (const ChartLabel& label : chart.labels) {
        painter.setPen(label.colour < 0 ? QColor(110, 110, 110) : chartColour(label.colour));
        painter.drawText(frame.map(label.x, label.y) + QPointF(4, -4), text(label.text));
    }
    painter.restore();

    paintLegend(painter, frame.plot(), legend);
    painter.restore();
}

void paintLossBars(QPainter& painter, const QRectF& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, "Потери в ступенях");
    // Both start at zero, so the base line of the bars is always within the axis.
    double low = 0, high = 0;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        // Positive and negative losses are summed apart, since they are stacked in opposite
        // directions: 3000, -500 and 1000 J/kg give 4 up and -0.5 down in kJ/kg.
        for (const double loss : bar.losses) (loss >= 0 ? up : down) += loss / 1000;
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const auto count = static_cast<double>(bars.size());
    // One unit per bar with ticks at 1, 2 and so on; three bars give 0.5 to 3.5, and no bars still
    // leave a valid axis of 0.5 to 1.5. Bars are placed by their stage number, so the numbers must
    // run from 1 to the count to land inside the frame.
    const Axis x{0.5, std::max(count, 1.0) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    for (size_t i = 0; i < kStageLossParts.size(); ++i) {
        // The index of a part is also its colour in the bars, so each bar's losses must follow the
        // order of kStageLossParts. The wide pen makes the sample look like a block of the bar.
        legend.emplace_back(QString::fromUtf8(kStageLossParts[i].symbol),
                            QPen(chartColour(static_cast<int>(i)), 8));
    }
    const Frame frame(plotRect(area, legendWidth(painter, legend)), x, y);
    paintAxes(painter, frame, "Ступень", "Потери, кДж/кг", decimalSeparator, true);

    const double halfWidth = 0.3;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        for (size_t i = 0; i < bar.losses.size(); ++i) {
            const double loss = bar.losses[i] / 1000;
            if (!std::isfinite(loss) || loss == 0) continue;
            // Picks the stack this loss belongs to; the reference lets the end of this block
            // become the base of the next. With 3, -0.5 and 1 kJ/kg the blocks span 0 to 3, 0 to
            // -0.5 and 3 to 4.
            double& base = loss > 0 ? up : down;
            const QRectF block(frame.map(bar.stage - halfWidth, base + loss),
                               frame.map(bar.stage + halfWidth, base));
            // For a negative loss the first corner lies below the second and the height is
            // negative; normalized() swaps the edges before filling.
            painter.fillRect(block.normalized(), chartColour(static_cast<int>(i)));
            base += loss;
        }
    }
    paintLegend(painter, frame.plot(), legend);
    painter.restore();
}

void paintStagesDiagram(QPainter& painter, const QRectF& area, const StagesDiagram& diagram,
                        char decimalSeparator) {
    // The loss bars take the upper 55 % of the height across the full width; the two line charts
    // share the rest side by side. Each painter fills only its own rectangle, so they do not cover
    // one another.
    const QRectF top(area.left(), area.top(), area.width(), area.height() * 0.55);
    const QRectF bottom(area.left(), top.bottom(), area.width(), area.height() - top.height());
    paintLossBars(painter, top, diagram.bars, decimalSeparator);
    paintLineChart(painter,
                   QRectF(bottom.left(), bottom.top(), bottom.width() / 2, bottom.height()),
                   diagram.efficiencies, decimalSeparator);
    paintLineChart(painter,
                   QRectF(bottom.center().x(), bottom.top(), bottom.width() / 2, bottom.height()),
                   diagram.power, decimalSeparator);
}

namespace {

void paintArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
    painter.setPen(QPen(colour, 2.2));
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Too short for a head, and dividing by a length near zero would give no usable direction.
    if (length < 1) return;
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    // The head is 12 pixels long, or a third of a short arrow: 24 pixels give a head of 8. Its
    // half width is 0.35 of its length.
    const double head = std::min(12.0, length / 3);
    QPolygonF tip;
    tip << to << to - unit * head + normal * head * 0.35 << to - unit * head - normal * head * 0.35;
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(tip);
    painter.setBrush(Qt::NoBrush);
}

// Takes both angles in radians and prints degrees. The angle of the drawing comes first; the
// sheet's is added only from a difference of 0.05° up, so 14.30° against 14.38° shows both.
QString angleText(const char* symbol, double drawn, double sheet, char separator) {
    QString out =
        QString::fromUtf8(symbol) + " = " + number(drawn * kDegreesPerRadian, 4, separator) + "°";
    // The sheet's angle differs where the calculation's truncated arc cosine series is off.
    if (std::abs(drawn - sheet) * kDegreesPerRadian >= 0.05) {
        out += " (в таблице " + number(sheet * kDegreesPerRadian, 4, separator) + "°)";
    }
    return out;
}

// One triangle with its apex at `apex`, `scale` pixels per m/s; axial velocity points down.
void paintTriangle(QPainter& painter, QPointF apex, double scale, const VelocityTriangle& t,
                   bool inlet, char separator) {
    // y is added as it is, not flipped as in Frame::map, because the painter's downward y is
    // already the direction of the flow here.
    auto tip = [&](const Velocity& v) { return apex + QPointF(v.x * scale, v.y * scale); };
    const QPointF cEnd = tip(t.c);
    const QPointF wEnd = tip(t.w);
    const QColor cColour = chartColour(0), wColour = chartColour(3), uColour = chartColour(2);
    paintArrow(painter, apex, cEnd, cColour);
    paintArrow(painter, apex, wEnd, wColour);
    // Closes the triangle from the end of w to the end of c, which makes c the sum of w and u.
    // This side is not taken from a vector of its own.
    paintArrow(painter, wEnd, cEnd, uColour);
    const char* index = inlet ? "1" : "2";
    const QPointF centroid = (apex + cEnd + wEnd) / 3;
    const QFontMetricsF metrics(painter.font());
    // Each side's label sits outside the triangle, beside the side's middle.
    auto label = [&](QPointF from, QPointF to, const QColor& colour, const QString& s) {
        const QPointF middle = (from + to) / 2;
        QPointF away = middle - centroid;
        const double length = std::hypot(away.x(), away.y());
        away = length > 0 ? away / length : QPointF(0, -1);
        const QPointF at = middle + away * 10;
        const double width = metrics.horizontalAdvance(s);
        // Text on the left ends at the point, text on the right begins there, and text nearly
        // straight above or below is centred, so it does not run back over the side.
        const double x = away.x() < -0.3  ? at.x() - width
                         : away.x() > 0.3 ? at.x()
                                          : at.x() - width / 2;
        // drawText at a point places the baseline, so a label below the side is lowered by the
        // ascent to keep its top clear of the line.
        const double y = away.y() > 0 ? at.y() + metrics.ascent() : at.y();
        painter.setPen(colour);
        painter.drawText(QPointF(x, y), s);
    };
    const auto magnitude = [&](double v) { return number(v, 5, separator) + " м/с"; };
    // The printed figures are the sheet's values, not lengths measured from the arrows.
    label(apex, cEnd, cColour, "c" + QString(index) + " = " + magnitude(t.cSheet));
    label(apex, wEnd, wColour, "w" + QString(index) + " = " + magnitude(t.wSheet));
    label(wEnd, cEnd, uColour, "u" + QString(index) + " = " + magnitude(t.uSheet));
}

}  // namespace

void paintVelocityTriangles(QPainter& painter, const QRectF& area, const StageTriangles& t,
                            char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area,
               "Треугольники скоростей ступени " + std::to_string(t.stage) +
                   " (направление вращения — вправо, поток — вниз)");

    // One scale for both triangles: the widest and the deepest of them fit their halves.
    double extentX = 1, extentY = 1;
    // The width includes the apex at x = 0: ends at 300 and -50 span 350, while 300 and 100 span
    // 300. Starting the extents at 1 keeps the divisions below valid when all velocities are zero.
    for (const VelocityTriangle* v : {&t.inlet, &t.exit}) {
        for (const Velocity& p : {v->c, v->w}) {
            extentY = std::max(extentY, std::abs(p.y));
        }
        extentX =
            std::max(extentX, std::max({v->c.x, v->w.x, 0.0}) - std::min({v->c.x, v->w.x, 0.0}));
    }
    const double halfWidth = area.width() / 2;
    // Of the 200 pixels held back, 80 lie above the triangles for the title and captions and the
    // rest below for the angles and the note.
    const double available = area.height() - 200;
    // The smaller ratio wins, so both directions fit; 180 pixels of each half stay free for the
    // side labels. An area of 1000 by 600 with extents 350 and 100 gives min(320 / 350, 400 /
    // 100), about 0.91. The area must be wider than 360 and higher than 200 for the scale to be
    // positive.
    const double scale = std::min((halfWidth - 180) / extentX, available / extentY);
    const QFontMetricsF metrics(painter.font());
    const struct {
        const VelocityTriangle* triangle;
        bool inlet;
        const char* caption;
    } halves[] = {{&t.inlet, true, "На входе в рабочую решётку"},
                  {&t.exit, false, "На выходе из рабочей решётки"}};
    for (int i = 0; i < 2; ++i) {
        const VelocityTriangle& v = *halves[i].triangle;
        const double left = area.left() + i * halfWidth;
        const double minX = std::min({v.c.x, v.w.x, 0.0});
        const double maxX = std::max({v.c.x, v.w.x, 0.0});
        // The triangle centred in its half.
        // The triangle centred in its half, the deeper one of the two filling the height.
        const double top = area.top() + 80 + (available - extentY * scale) / 2;
        // Shifts the apex by the middle of the horizontal extent: with ends at -50 and 300 it sits
        // 125 times the scale left of the half's centre. Both apexes share one height, so the two
        // triangles can be compared directly.
        const QPointF apex(left + halfWidth / 2 - (minX + maxX) / 2 * scale, top);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, area.top() + 34, halfWidth, metrics.height() + 4),
                         Qt::AlignHCenter, QString::fromUtf8(halves[i].caption));
        paintTriangle(painter, apex, scale, v, halves[i].inlet, decimalSeparator);
        painter.setPen(Qt::black);
        // Leaves three text lines at the bottom: two for the angles and the last for the note
        // across both halves.
        const double textTop = area.bottom() - 3 * (metrics.height() + 4) - 10;
        const QString a =
            angleText(halves[i].inlet ? "α1" : "α2", v.alphaDrawn, v.alphaSheet, decimalSeparator);
        const QString b =
            angleText(halves[i].inlet ? "β1" : "β2", v.betaDrawn, v.betaSheet, decimalSeparator);
        painter.drawText(QRectF(left + 20, textTop, halfWidth - 40, metrics.height() + 4),
                         Qt::AlignLeft, a);
        painter.drawText(
            QRectF(left + 20, textTop + metrics.height() + 4, halfWidth - 40, metrics.height() + 4),
            Qt::AlignLeft, b);
    }
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(area.left() + 20, area.bottom() - metrics.height() - 8,
                            area.width() - 40, metrics.height() + 4),
                     Qt::AlignLeft,
                     "Углы отсчитываются от плоскости вращения: на входе — от направления u, на "
                     "выходе — от противоположного.");
    painter.restore();
}

}  // namespace offdesign
