/*
 * Paints line charts, stacked loss bars, the stages diagram that joins both, and pairs of velocity
 * triangles. For a line chart the finite points set the axes, the legend's width narrows the plot,
 * and the resulting Frame places grid, series and labels alike. layOutLabels goes through the same
 * frame and label steps without painting, so it agrees with the picture as long as font, area and
 * chart are the same. The triangles do without a Frame: one scale serves both, and each keeps a
 * list of obstacles that grows as lines and texts are placed and steers later texts to free spots.
 */
#include "charts/chart_painting.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace offdesign {
namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

QString text(const std::string& s) { return QString::fromStdString(s); }

QString number(double value, int digits, char separator) {
    return text(chartNumber(value, digits, separator));
}

// Frame::map divides by max - min, so the two ends must differ, and ticks divides by the step, so
// it must not be zero.
struct Axis {
    double min = 0, max = 1, step = 0.2;
};

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into about `parts` pieces.
double niceStep(double span, int parts, bool integer) {
    // The negated test also catches NaN; a span without a positive length gets a step of 1 and
    // never reaches the logarithm.
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // The value for a rough step above five times the power. A span of 6.6 in 8 parts gives 0.825
    // with a power of 0.1; even 0.5 is too small, so the step is 1.
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    // Rounding makes 2.5 a step of 3, and the lower bound of 1 keeps integer ticks from repeating
    // the same label.
    return integer ? std::max(1.0, std::round(step)) : step;
}

Axis fixedAxis(const ChartRange& range, bool integer) {
    return {range.min, range.max, niceStep(range.max - range.min, 8, integer)};
}

// A range that fits the values, widened to whole steps; a flat or empty set gets some room.
Axis fittedAxis(double low, double high, bool integer, bool fromZero) {
    // An empty chart arrives here with low at plus infinity and high at minus infinity, and gets
    // the range 0 to 1.
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // The tolerance is relative to the upper value, so rounding noise on a large constant counts
    // as flat too. Widening by 5 % of the value, or a small minimum, gives Frame::map a range it
    // can divide by.
    if (high - low < 1e-12 * std::max(1.0, std::abs(high))) {
        const double room = std::max(std::abs(high) * 0.05, integer ? 1.0 : 1e-3);
        low -= room;
        high += room;
    }
    if (integer) {
        // Half a unit beyond the whole numbers keeps the first and last points off the frame:
        // values 1 to 5 give an axis from 0.5 to 5.5 with a step of 1.
        return {std::floor(low) - 0.5, std::ceil(high) + 0.5, niceStep(high - low, 8, true)};
    }
    // A little room, so that no point sits on the frame.
    const double pad = (high - low) * 0.03;
    const double step = niceStep(high - low, 8, false);
    const double padLow = fromZero && low == 0 ? 0 : pad;
    // Rounds outwards to whole steps, with 1e-9 of slack so that an end already on a step does not
    // gain another one through rounding. Values 3.1 to 9.7 with a step of 1 are padded to 2.902
    // and 9.898 and give 2 to 10.
    return {std::floor((low - padLow) / step + 1e-9) * step,
            std::ceil((high + pad) / step - 1e-9) * step, step};
}

class Frame {
  public:
    Frame(const QRectF& plot, const Axis& x, const Axis& y) : plot_(plot), x_(x), y_(y) {}
    // Linear in both directions, with y measured up from the bottom edge because screen y grows
    // downwards. Values beyond an axis map outside the rectangle; they are not clamped here.
    QPointF map(double x, double y) const {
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
    // The small slack keeps a tick at the axis minimum when the division lands a hair above a
    // whole number.
    const double first = std::ceil(axis.min / axis.step - 1e-9) * axis.step;
    for (double v = first; v <= axis.max + 1e-9 * axis.step && values.size() < 200;
         v = first + static_cast<double>(values.size()) * axis.step) {
        // A remainder of rounding near zero is set to exactly 0, so that its label does not show a
        // tiny number.
        values.push_back(std::abs(v) < 1e-12 * axis.step ? 0.0 : v);
    }
    return values;
}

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
    // From here to restore the painter is shifted and turned, so the rectangle's width runs along
    // the plot's height. This has to stay the last drawing step of the function.
    painter.translate(plot.left() - 70 - metrics.height(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height() + 4),
                     Qt::AlignHCenter, text(yTitle));
    painter.restore();
}

QPen seriesPen(const ChartSeries& series) {
    QPen pen(chartColour(series.colour));
    switch (series.style) {
        case LineStyle::Solid:
            // A negative colour index means the neutral grey of chartColour; a solid line in it is
            // thinner, so it stays behind the numbered series.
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

void drawMarker(QPainter& painter, QPointF at, MarkerShape shape, double size,
                const QColor& colour) {
    painter.save();
    switch (shape) {
        case MarkerShape::Dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(at, size, size);
            break;
        case MarkerShape::Ring:
            painter.setPen(QPen(colour, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, size, size);
            break;
        case MarkerShape::Diamond: {
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(colour);
            const QPolygonF diamond({at + QPointF(0, -size), at + QPointF(size, 0),
                                     at + QPointF(0, size), at + QPointF(-size, 0)});
            painter.drawPolygon(diamond);
            break;
        }
    }
    painter.restore();
}

void paintSeries(QPainter& painter, const Frame& frame, const ChartSeries& series) {
    // Without a line the path is still built and drawn, but with a pen that leaves no trace.
    painter.setPen(series.line ? seriesPen(series) : QPen(Qt::NoPen));
    QPainterPath path;
    // True while the path has a point to continue from. With y missing at the third of five points
    // the line runs from 1 to 2 and again from 4 to 5; a single point between two gaps leaves no
    // line and shows only through its marker.
    bool open = false;
    // Stops at the shorter of the two lists, so surplus values in the longer one are ignored.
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
    // drawPath would otherwise fill the area under the curve with whatever brush the painter
    // holds.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!series.markers) return;
    // A second pass, so that markers lie on top of the whole line and not under its later parts.
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (std::isfinite(series.x[i]) && std::isfinite(series.y[i])) {
            drawMarker(painter, frame.map(series.x[i], series.y[i]), series.marker,
                       series.markerSize, chartColour(series.colour));
        }
    }
}

struct LegendEntry {
    QString text;
    QPen pen;           // the line's sample; NoPen for dots alone
    double marker = 0;  // the dot's radius; 0 for none
    MarkerShape shape = MarkerShape::Dot;
};
using LegendEntries = std::vector<LegendEntry>;

LegendEntries seriesLegend(const std::vector<ChartSeries>& series) {
    LegendEntries entries;
    for (const ChartSeries& s : series) {
        if (s.name.empty()) continue;
        const QString name = text(s.name);
        // Series that share a name share one entry, and the first of them decides its pen and
        // marker.
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&](const LegendEntry& e) { return e.text == name; });
        if (listed) continue;
        // The sample marker is capped at a radius of 5 so that large chart markers do not run into
        // the neighbouring lines of the legend.
        entries.push_back({name, s.line ? seriesPen(s) : QPen(Qt::NoPen),
                           s.markers ? std::min(s.markerSize, 5.0) : 0, s.marker});
        // paintLegend colours the marker from the entry's pen. A series without a line has a bare
        // NoPen here, so the colour must be set; the style stays NoPen and no line sample appears.
        if (s.markers) entries.back().pen.setColor(chartColour(s.colour));
    }
    return entries;
}

double legendWidth(const QFont& font, const LegendEntries& entries) {
    if (entries.empty()) return 0;
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const LegendEntry& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.text));
    return width + 48;
}

// The legend right of the plot, so that it never hides a line.
void paintLegend(QPainter& painter, const QRectF& plot, const LegendEntries& entries) {
    if (entries.empty()) return;
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 3;
    // legendWidth covers the text plus 48 pixels. The box starts 10 pixels right of the plot and
    // gives up 12, which leaves 2 free at its right; changing one of these numbers means changing
    // the others.
    const QRectF box(plot.right() + 10, plot.top(), legendWidth(painter.font(), entries) - 12,
                     static_cast<double>(entries.size()) * line + 8);
    painter.save();
    painter.setPen(QPen(QColor(180, 180, 180)));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    for (size_t i = 0; i < entries.size(); ++i) {
        const double y = box.top() + 4 + static_cast<double>(i) * line + line / 2;
        const double x = box.left() + 5;
        const LegendEntry& entry = entries[i];
        if (entry.pen.style() != Qt::NoPen) {
            painter.setPen(entry.pen);
            painter.drawLine(QPointF(x, y), QPointF(x + 20, y));
        }
        if (entry.marker > 0) {
            drawMarker(painter, QPointF(x + 10, y), entry.shape, entry.marker, entry.pen.color());
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 25, y - line / 2, box.width() - 30, line), Qt::AlignVCenter,
                         entry.text);
    }
    painter.restore();
}

QRectF plotRect(const QRectF& area, double legend) {
    // adjusted adds to each edge, so right and bottom are negative. The left margin holds tick
    // labels and the turned title, the top the chart title, the bottom labels and axis title, and
    // the legend's width comes off the right.
    return area.adjusted(92, 34, -18 - legend, -56);
}

// The box of a label's text with its left end on the baseline point `at`, a little off the
// point so that the line it names stays visible beside it.
QRectF labelBox(const QFontMetricsF& metrics, const QPointF& at, const QString& s) {
    constexpr double kPad = 2;
    const double width = metrics.horizontalAdvance(s) + 2 * kPad;
    const double height = metrics.height() + 2 * kPad;
    // The baseline starts 4 pixels right of and 4 above the point; subtracting the ascent turns it
    // into the top of the text, and the padding then widens the box on each side.
    return QRectF(at.x() + 4 - kPad, at.y() - 4 - metrics.ascent() - kPad, width, height);
}

// Places labels one by one in the given order, so an earlier label keeps its spot and a later one
// has to give way. The result has one box per label in the same order, which paintLineChart relies
// on when it indexes both together.
std::vector<QRectF> placeLabels(const QFont& font, const Frame& frame,
                                const std::vector<ChartLabel>& labels) {
    const QFontMetricsF metrics(font);
    std::vector<QRectF> placed;
    placed.reserve(labels.size());
    for (const ChartLabel& label : labels) {
        const QString s = text(label.text);
        const QRectF first = labelBox(metrics, frame.map(label.x, label.y), s);
        // Free means wholly inside the plot and not touching a box placed before; the series lines
        // themselves are not considered.
        auto free = [&](const QRectF& box) {
            if (!frame.plot().contains(box)) return false;
            return std::none_of(placed.begin(), placed.end(),
                                [&](const QRectF& other) { return other.intersects(box); });
        };
        // Stays the choice when none of the fallbacks is free either, so a crowded label is drawn
        // over another and not dropped.
        QRectF chosen = first;
        if (!free(first)) {
            for (const ChartPoint& p : label.fallbacks) {
                const QRectF box = labelBox(metrics, frame.map(p.x, p.y), s);
                if (free(box)) {
                    chosen = box;
                    break;
                }
            }
        }
        placed.push_back(chosen);
    }
    return placed;
}

}  // namespace

// Indices wrap round, so 10 gives the same colour as 0; a negative index gives the neutral grey.
// The palette holds no alpha, which is fine because QColor made from a QRgb is opaque.
QColor chartColour(int index) {
    static constexpr std::array<QRgb, 10> kPalette = {0x1f4e9c, 0xb5651d, 0x2a9d3f, 0xc0392b,
                                                      0x7d3c98, 0x222222, 0x17a2b8, 0x7f8c1d,
                                                      0xd35490, 0x34495e};
    if (index < 0) return QColor(150, 150, 150);
    return QColor(kPalette[static_cast<size_t>(index) % kPalette.size()]);
}

namespace {

// The frame of a line chart in `area`; empty when no series has a point to draw.
std::optional<Frame> lineChartFrame(const QFont& font, const QRectF& area, const LineChart& chart) {
    // The limits start crossed over, so the first finite point sets both ends. If none comes, low
    // stays above high, which both the test below and fittedAxis recognise.
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const ChartSeries& s : chart.series) {
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            xLow = std::min(xLow, s.x[i]);
            xHigh = std::max(xHigh, s.x[i]);
            yLow = std::min(yLow, s.y[i]);
            yHigh = std::max(yHigh, s.y[i]);
        }
    }
    // Only a chart that has a message goes without a frame. One with neither points nor message
    // still gets axes, 0 to 1 where no range is given.
    if (!(xLow <= xHigh) && !chart.emptyMessage.empty()) return std::nullopt;
    // A range given by the chart wins over the data and is not widened; points outside it are cut
    // off by the clip in paintLineChart.
    const Axis x = chart.xRange ? fixedAxis(*chart.xRange, chart.integerX)
                                : fittedAxis(xLow, xHigh, chart.integerX, false);
    const Axis y =
        chart.yRange ? fixedAxis(*chart.yRange, false) : fittedAxis(yLow, yHigh, false, false);
    // The legend is measured in the font passed in, so a different font moves the plot's right
    // edge and with it the mapped points.
    return Frame(plotRect(area, legendWidth(font, seriesLegend(chart.series))), x, y);
}

}  // namespace

// Gives the boxes paintLineChart will use, provided the painter has this font. The result is empty
// in the same case in which the chart shows its message instead of axes.
std::optional<LabelLayout> layOutLabels(const QFont& font, const QRectF& area,
                                        const LineChart& chart) {
    const std::optional<Frame> frame = lineChartFrame(font, area, chart);
    if (!frame) return std::nullopt;
    return LabelLayout{frame->plot(), placeLabels(font, *frame, chart.labels)};
}

void paintLineChart(QPainter& painter, const QRectF& area, const LineChart& chart,
                    char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    // Painted before the frame is tried, so the title also stands above the message of an empty
    // chart.
    paintTitle(painter, area, chart.title);
    const std::optional<Frame> frame = lineChartFrame(painter.font(), area, chart);
    if (!frame) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(area.adjusted(20, 40, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         text(chart.emptyMessage));
        painter.restore();
        return;
    }
    paintAxes(painter, *frame, chart.xTitle, chart.yTitle, decimalSeparator, chart.integerX);

    painter.save();
    // Confines lines, markers and labels to the plot. The inner save and restore end the clip
    // before the legend, which lies outside the plot and would otherwise vanish.
    painter.setClipRect(frame->plot());
    for (const ChartSeries& s : chart.series) paintSeries(painter, *frame, s);
    // The labels come after every series, so that their white ground covers lines of other series
    // as well.
    const std::vector<QRectF> places = placeLabels(painter.font(), *frame, chart.labels);
    for (size_t i = 0; i < chart.labels.size(); ++i) {
        const ChartLabel& label = chart.labels[i];
        // A white ground keeps the label's own line from striking it through.
        painter.fillRect(places[i], QColor(255, 255, 255, 225));
        // Unnumbered labels use a darker grey than the lines of the same index, 110 against 150,
        // so that small text stays readable.
        painter.setPen(label.colour < 0 ? QColor(110, 110, 110) : chartColour(label.colour));
        painter.drawText(places[i], Qt::AlignCenter, text(label.text));
    }
    painter.restore();

    paintLegend(painter, frame->plot(), seriesLegend(chart.series));
    painter.restore();
}

void paintLossBars(QPainter& painter, const QRectF& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, "Потери в ступенях");
    double low = 0, high = 0;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        // Positive and negative parts are summed apart because they stack away from zero in
        // opposite directions: 3000, 1000 and -500 J/kg reach up to 4 and down to -0.5 kJ/kg.
        for (const double loss : bar.losses) (loss >= 0 ? up : down) += loss / 1000;
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const auto count = static_cast<double>(bars.size());
    // The axis covers stages 1 to the number of bars, so the stage numbers are expected to run
    // from 1 without gaps; an empty list still gives a width of one stage.
    const Axis x{0.5, std::max(count, 1.0) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    // The index ties everything together: part i of each bar's losses has symbol i and colour i,
    // so the order of the losses must follow kStageLossParts.
    for (size_t i = 0; i < kStageLossParts.size(); ++i) {
        legend.push_back({QString::fromUtf8(kStageLossParts[i].symbol),
                          QPen(chartColour(static_cast<int>(i)), 8), 0, MarkerShape::Dot});
    }
    const Frame frame(plotRect(area, legendWidth(painter.font(), legend)), x, y);
    paintAxes(painter, frame, "Ступень", "Потери, кДж/кг", decimalSeparator, true);

    const double halfWidth = 0.3;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        for (size_t i = 0; i < bar.losses.size(); ++i) {
            const double loss = bar.losses[i] / 1000;
            // A part that is not finite is left out before it touches the running sum, so the
            // parts above it still find their place.
            if (!std::isfinite(loss) || loss == 0) continue;
            // The reference selects which stack grows, and the addition after drawing moves its
            // end: 3 and then 1 fill 0 to 3 and 3 to 4, while a negative part starts from its own
            // stack at zero.
            double& base = loss > 0 ? up : down;
            const QRectF block(frame.map(bar.stage - halfWidth, base + loss),
                               frame.map(bar.stage + halfWidth, base));
            painter.fillRect(block.normalized(), chartColour(static_cast<int>(i)));
            base += loss;
        }
    }
    paintLegend(painter, frame.plot(), legend);
    painter.restore();
}

void paintStagesDiagram(QPainter& painter, const QRectF& area, const StagesDiagram& diagram,
                        char decimalSeparator) {
    const QRectF top(area.left(), area.top(), area.width(), area.height() * 0.55);
    // Starts at the exact lower edge of the top part, as bottom() of a QRectF is top plus height,
    // and takes the remaining height. The parts must not overlap, since each chart first fills its
    // area with white.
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
    // An arrow shorter than a pixel gets no head; this also keeps the division below away from a
    // zero length.
    if (length < 1) return;
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    // The head shrinks with short arrows so that it never takes more than a third of them: 24
    // pixels give a head of 8, and from 36 pixels on it stays at 12.
    const double head = std::min(12.0, length / 3);
    QPolygonF tip;
    tip << to << to - unit * head + normal * head * 0.35 << to - unit * head - normal * head * 0.35;
    painter.setBrush(colour);
    // The head is filled without an outline, and the painter is left with no pen, so callers set
    // one before they draw lines or text.
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(tip);
    painter.setBrush(Qt::NoBrush);
}

QString angleText(const char* symbol, double drawn, double sheet, char separator) {
    QString out =
        QString::fromUtf8(symbol) + " = " + number(drawn * kDegreesPerRadian, 4, separator) + "°";
    // The sheet's angle differs where the calculation's truncated arc cosine series is off.
    if (std::abs(drawn - sheet) * kDegreesPerRadian >= 0.05) {
        // Both angles come in radians and are compared in degrees: 14.20 against 14.23 adds
        // nothing, while 14.20 against 14.30 prints the sheet's value in brackets.
        out += " (в таблице " + number(sheet * kDegreesPerRadian, 4, separator) + "°)";
    }
    return out;
}

// What a triangle's texts must keep clear of: its lines and the texts already placed.
class Obstacles {
  public:
    explicit Obstacles(const QRectF& bounds) : bounds_(bounds) {}
    void add(const QLineF& line) { lines_.push_back(line); }
    void add(const QRectF& box) { boxes_.push_back(box); }
    bool clear(const QRectF& box) const {
        if (!bounds_.contains(box)) return false;
        const auto crosses = [&](const QLineF& line) {
            // An end inside the box is tested separately because a line lying wholly within it
            // crosses none of its edges; the edge test below finds lines that pass right through.
            if (box.contains(line.p1()) || box.contains(line.p2())) return true;
            const QLineF edges[] = {{box.topLeft(), box.topRight()},
                                    {box.topRight(), box.bottomRight()},
                                    {box.bottomRight(), box.bottomLeft()},
                                    {box.bottomLeft(), box.topLeft()}};
            return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
                // Only a bounded intersection counts, one within both segments; the extensions of
                // a distant side may cross the box without blocking it.
                return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
            });
        };
        return std::none_of(lines_.begin(), lines_.end(), crosses) &&
               std::none_of(boxes_.begin(), boxes_.end(),
                            [&](const QRectF& other) { return other.intersects(box); });
    }

  private:
    QRectF bounds_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> boxes_;
};

// A place for a text beside `anchor`, in the direction `away` (a unit vector) if it is free, else
// farther out or turned a little either way, so that in a flat triangle no text lies on a line.
QRectF placeText(const QFontMetricsF& metrics, const QString& s, QPointF anchor, QPointF away,
                 Obstacles& obstacles) {
    const QSizeF size(metrics.horizontalAdvance(s) + 4, metrics.height() + 2);
    auto boxAt = [&](QPointF direction, double distance) {
        // Half the box as seen along the direction, so that the distance is counted from the box's
        // near side and not from its centre. To the right, a box 60 wide at distance 6 has its
        // centre 36 pixels away and its left edge 6.
        const double reach = std::abs(direction.x()) * size.width() / 2 +
                             std::abs(direction.y()) * size.height() / 2;
        const QPointF centre = anchor + direction * (distance + reach);
        return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const double base = std::atan2(away.y(), away.x());
    // Distance is the outer loop, so each of the ten directions is tried close by before the text
    // moves farther out. Turns are radians from the wanted direction, small ones first, up to half
    // a turn.
    for (const double distance : {6.0, 14.0, 26.0, 40.0}) {
        for (const double turn : {0.0, 0.4, -0.4, 0.8, -0.8, 1.3, -1.3, 2.0, -2.0, 3.14159}) {
            const QPointF direction(std::cos(base + turn), std::sin(base + turn));
            const QRectF box = boxAt(direction, distance);
            if (obstacles.clear(box)) {
                // Registered at once, so that the next text treats this one as taken space; the
                // order of calls therefore decides who gets the best place.
                obstacles.add(box);
                return box;
            }
        }
    }
    // With no free place the text goes straight out at the nearest distance, overlapping
    // something, so that no value is missing from the picture.
    const QRectF fallback = boxAt(away, 6.0);
    obstacles.add(fallback);
    return fallback;
}

// The arc of an angle at `apex` from the direction `from` to `to` (screen angles, radians), the
// shorter way round, as a polyline.
QPainterPath arcPath(QPointF apex, double radius, double from, double to) {
    // remainder brings the difference into -π to π, which is the shorter way: from π to -3 the
    // plain difference is -6.14, the sweep 0.14.
    double sweep = std::remainder(to - from, 2 * 3.14159265358979323846);
    QPainterPath path;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = from + sweep * i / kSteps;
        const QPointF at = apex + QPointF(std::cos(a), std::sin(a)) * radius;
        if (i == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

// One triangle with its apex at `apex`, `scale` pixels per m/s; axial velocity points down. The
// angles are drawn as arcs at the apex from the plane of rotation: from the direction of u at
// the inlet, from the opposite direction at the exit.
void paintTriangle(QPainter& painter, QPointF apex, double scale, const VelocityTriangle& t,
                   bool inlet, char separator, const QRectF& bounds) {
    // No sign change for y: axial velocity is positive downwards, and so are screen coordinates.
    auto tip = [&](const Velocity& v) { return apex + QPointF(v.x * scale, v.y * scale); };
    const QPointF cEnd = tip(t.c);
    const QPointF wEnd = tip(t.w);
    const QColor cColour = chartColour(0), wColour = chartColour(3), uColour = chartColour(2);
    paintArrow(painter, apex, cEnd, cColour);
    paintArrow(painter, apex, wEnd, wColour);
    // Runs from the tip of w to the tip of c, because c is the vector sum of w and u.
    paintArrow(painter, wEnd, cEnd, uColour);
    const char* index = inlet ? "1" : "2";
    const QFontMetricsF metrics(painter.font());
    Obstacles obstacles(bounds);
    // The sides are registered before the first text is placed; a line added later could not push
    // away a label already drawn.
    for (const QLineF& side : {QLineF(apex, cEnd), QLineF(apex, wEnd), QLineF(wEnd, cEnd)}) {
        obstacles.add(side);
    }

    // The plane of rotation through the apex, and the two angles' arcs.
    const double reference = inlet ? 0.0 : 3.14159265358979323846;
    const double cLength = std::hypot(cEnd.x() - apex.x(), cEnd.y() - apex.y());
    const double wLength = std::hypot(wEnd.x() - apex.x(), wEnd.y() - apex.y());
    // Grows with the longer vector but is at least 40 pixels. That minimum also keeps the upper
    // limit of the arc radii below, 0.9 of this length, above their lower limit of 18, as
    // std::clamp requires.
    const double referenceLength = std::max(40.0, 0.6 * std::max(cLength, wLength));
    // The reference is 0 or π, so its cosine is 1 or -1 and the line points right at the inlet and
    // left at the exit.
    const QPointF referenceEnd = apex + QPointF(std::cos(reference), 0) * referenceLength;
    painter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    painter.drawLine(apex, referenceEnd);
    obstacles.add(QLineF(apex, referenceEnd));
    // Each arc a third of the way along its own vector, clear of the label at its middle, and the
    // two arcs kept apart.
    double alphaRadius = std::clamp(0.33 * cLength, 18.0, 0.9 * referenceLength);
    double betaRadius = std::clamp(0.33 * wLength, 18.0, 0.9 * referenceLength);
    // The outer arc is moved to 14 pixels beyond the inner one: radii of 30 and 35 become 30 and
    // 44. Equal radii push the alpha arc out.
    if (std::abs(alphaRadius - betaRadius) < 14) {
        (alphaRadius < betaRadius ? betaRadius : alphaRadius) =
            std::min(alphaRadius, betaRadius) + 14;
    }
    const struct {
        const char* symbol;
        QPointF end;
        double drawn;
        const QColor* colour;
        double radius;
    } arcs[] = {{inlet ? "α1" : "α2", cEnd, t.alphaDrawn, &cColour, alphaRadius},
                {inlet ? "β1" : "β2", wEnd, t.betaDrawn, &wColour, betaRadius}};
    // Both arcs are drawn and registered before the first label, since side labels have to avoid
    // them as well.
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y() - apex.y(), arc.end.x() - apex.x());
        const QPainterPath path = arcPath(apex, arc.radius, reference, direction);
        painter.setPen(QPen(*arc.colour, 1.2));
        painter.drawPath(path);
        // The arc is a polyline, so each pair of neighbouring points enters as a straight
        // obstacle.
        for (int i = 0; i + 1 < path.elementCount(); ++i) {
            obstacles.add(QLineF(path.elementAt(i), path.elementAt(i + 1)));
        }
    }
    // Each side's label outside the triangle, beside the side's middle.
    const QPointF centroid = (apex + cEnd + wEnd) / 3;
    auto label = [&](QPointF from, QPointF to, const QColor& colour, const QString& s) {
        const QPointF middle = (from + to) / 2;
        QPointF away = middle - centroid;
        const double length = std::hypot(away.x(), away.y());
        // When the opposite corner lies on the middle of this side there is no outward direction,
        // and the label goes straight up.
        away = length > 0 ? away / length : QPointF(0, -1);
        const QRectF box = placeText(metrics, s, middle, away, obstacles);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, s);
    };
    const auto magnitude = [&](double v) { return number(v, 5, separator) + " м/с"; };
    // The printed magnitudes are the sheet's values, while the arrows follow the components in t.c
    // and t.w.
    label(apex, cEnd, cColour, "c" + QString(index) + " = " + magnitude(t.cSheet));
    label(apex, wEnd, wColour, "w" + QString(index) + " = " + magnitude(t.wSheet));
    label(wEnd, cEnd, uColour, "u" + QString(index) + " = " + magnitude(t.uSheet));
    // A second pass, after the side labels, so that those choose their places first and the angles
    // take what is left.
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y() - apex.y(), arc.end.x() - apex.x());
        // The direction halfway along the shorter sweep. The label starts from the arc's own
        // middle and moves outwards from the apex.
        const double middle =
            reference + std::remainder(direction - reference, 2 * 3.14159265358979323846) / 2;
        const QPointF unit(std::cos(middle), std::sin(middle));
        const QString s = QString::fromUtf8(arc.symbol) + " = " +
                          number(arc.drawn * kDegreesPerRadian, 4, separator) + "°";
        const QRectF box = placeText(metrics, s, apex + unit * arc.radius, unit, obstacles);
        painter.setPen(*arc.colour);
        painter.drawText(box, Qt::AlignCenter, s);
    }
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
    // The apex counts as x = 0 in the width: c at 200 and w at -50 need 250, c at 200 and w at 120
    // need 200. Both extents start from 1, so triangles of zero size do not lead to a division by
    // zero.
    for (const VelocityTriangle* v : {&t.inlet, &t.exit}) {
        for (const Velocity& p : {v->c, v->w}) {
            extentY = std::max(extentY, std::abs(p.y));
        }
        extentX =
            std::max(extentX, std::max({v->c.x, v->w.x, 0.0}) - std::min({v->c.x, v->w.x, 0.0}));
    }
    const double halfWidth = area.width() / 2;
    // The 200 pixels are kept for title, captions, angle lines and the closing note, and the 180
    // taken off each half's width below leave space for side labels. The area has to be larger
    // than that for a positive scale.
    const double available = area.height() - 200;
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
        // Shifts the apex so that the middle of the triangle's horizontal extent, not the apex,
        // falls on the middle of the half: an extent from -50 to 200 moves the apex left by 75
        // times the scale.
        const QPointF apex(left + halfWidth / 2 - (minX + maxX) / 2 * scale, top);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, area.top() + 34, halfWidth, metrics.height() + 4),
                         Qt::AlignHCenter, QString::fromUtf8(halves[i].caption));
        // The bounds for the triangle's texts, which keep labels with a free place out of the
        // other half and below the caption.
        const QRectF half(left + 4, area.top() + 34 + metrics.height() + 6, halfWidth - 8,
                          available + 40);
        paintTriangle(painter, apex, scale, v, halves[i].inlet, decimalSeparator, half);
        // paintTriangle leaves the pen in the colour of its last label, so black has to be set
        // again for the angle lines.
        painter.setPen(Qt::black);
        // Leaves three lines at the bottom: two for this half's angles and the last for the note
        // that runs under both halves.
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
