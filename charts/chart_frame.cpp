/*
 * Turns value ranges into axes with round steps and paints the frame, grid, title, markers and
 * legend around a plot. A caller builds its legend entries first, passes their width to plotRect,
 * makes a Frame from that rectangle and two axes, and hands the Frame to paintAxes before drawing
 * its own data. The painting functions save and restore the painter, so their pens, fonts and
 * transforms do not leak into the caller's drawing. The line charts in charts/chart_painting.cpp
 * use routines of their own in an unnamed namespace, so a change here does not reach them.
 */
#include "charts/chart_frame.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "charts/chart_painting.h"
#include "sheets/diagram_data.h"

namespace offdesign::chart {
namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into about `parts` pieces.
double niceStep(double span, int parts, bool integer) {
    // Written as a negation so that NaN, like zero or a negative span, gives 1 and stays out of
    // the logarithm.
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Holds when the rough step exceeds five times the power: 7 becomes 10. Otherwise the loop
    // takes the first candidate that is large enough, so a span of 100 in 8 parts, 12.5 each, gets
    // a step of 20.
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    // An integer axis cannot use 2.5 or a fraction: 2.5 is rounded to 3 and 0.2 is raised to 1.
    return integer ? std::max(1.0, std::round(step)) : step;
}

// Ticks at whole multiples of the step inside the axis.
std::vector<double> ticks(const Axis& axis) {
    std::vector<double> values;
    const double first = std::ceil(axis.min / axis.step - 1e-9) * axis.step;
    // Each tick is computed from the first one instead of from its neighbour, so rounding errors
    // do not add up. The bound of 200 ends the loop when the step is tiny against the range.
    for (double v = first; v <= axis.max + 1e-9 * axis.step && values.size() < 200;
         v = first + static_cast<double>(values.size()) * axis.step) {
        values.push_back(std::abs(v) < 1e-12 * axis.step ? 0.0 : v);
    }
    return values;
}

}  // namespace

QString text(const std::string& s) { return QString::fromStdString(s); }

QString number(double value, int digits, char separator) {
    return text(chartNumber(value, digits, separator));
}

Axis fixedAxis(const ChartRange& range, bool integer) {
    // The given ends are kept as they are, so ticks need not fall on them: 0.3 to 1.7 has a step
    // of 0.2 and ticks from 0.4 to 1.6.
    return {range.min, range.max, niceStep(range.max - range.min, 8, integer)};
}

Axis fittedAxis(double low, double high, bool integer, bool fromZero) {
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // A flat range would make Frame::map divide by zero or nearly so. A constant 100 becomes 95 to
    // 105; a constant 0 gets 0.001 to each side, or 1 on an integer axis.
    if (high - low < 1e-12 * std::max(1.0, std::abs(high))) {
        const double room = std::max(std::abs(high) * 0.05, integer ? 1.0 : 1e-3);
        low -= room;
        high += room;
    }
    if (integer) {
        return {std::floor(low) - 0.5, std::ceil(high) + 0.5, niceStep(high - low, 8, true)};
    }
    // A little room, so that no point sits on the frame.
    const double pad = (high - low) * 0.03;
    const double step = niceStep(high - low, 8, false);
    // An axis that starts at zero keeps zero on the frame's edge, so that bars stand directly on
    // it.
    const double padLow = fromZero && low == 0 ? 0 : pad;
    return {std::floor((low - padLow) / step + 1e-9) * step,
            std::ceil((high + pad) / step - 1e-9) * step, step};
}

QRectF plotRect(const QRectF& area, double legend) {
    return area.adjusted(92, 34, -18 - legend, -56);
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

void paintAxes(QPainter& painter, const Frame& frame, const std::string& xTitle,
               const std::string& yTitle, char separator, bool integerX) {
    const QRectF& plot = frame.plot();
    const QFontMetricsF metrics(painter.font());
    painter.save();
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    const auto xTicks = ticks(frame.x());
    const auto yTicks = ticks(frame.y());
    // The grid goes first, so the black outline drawn next covers the ends of its lines.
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
    // Moves the origin to the middle of the plot's height and turns the text to read upwards. The
    // painter stays turned until restore, so whatever uses plot coordinates has to be drawn before
    // this.
    painter.translate(plot.left() - 70 - metrics.height(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height() + 4),
                     Qt::AlignHCenter, text(yTitle));
    painter.restore();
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

double legendWidth(const QFont& font, const LegendEntries& entries) {
    if (entries.empty()) return 0;
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const LegendEntry& entry : entries)
        width = std::max(width, metrics.horizontalAdvance(entry.text));
    // The 48 pixels are the 10-pixel gap beside the plot, 30 for the sample and its margins, 6 of
    // slack behind the text and 2 left outside the box; paintLegend's offsets depend on the same
    // split.
    return width + 48;
}

void paintLegend(QPainter& painter, const QRectF& plot, const LegendEntries& entries) {
    if (entries.empty()) return;
    const QFontMetricsF metrics(painter.font());
    const double line = metrics.height() + 3;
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
            // The marker takes its colour from the pen, so an entry without a line still needs a
            // pen of the right colour.
            drawMarker(painter, QPointF(x + 10, y), entry.shape, entry.marker, entry.pen.color());
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 25, y - line / 2, box.width() - 30, line), Qt::AlignVCenter,
                         entry.text);
    }
    painter.restore();
}

}  // namespace offdesign::chart
