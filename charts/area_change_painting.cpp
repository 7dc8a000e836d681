// The bars of the effective areas' changes: a bar from zero to the change, its whisker over
// ±2σ, the band within which no change is flagged, the flagged stages in red.

#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "charts/chart_painting.h"
#include "input/number_text.h"

namespace offdesign {

using namespace chart;

namespace {

// These four repeat entries 0, 6, 4 and 3 of chartColour's palette as literals, so a change to
// that palette does not reach these bars.
const QColor kPlainBar(0x1f, 0x4e, 0x9c);
const QColor kNozzleBar(0x17, 0xa2, 0xb8);
const QColor kRotorBar(0x7d, 0x3c, 0x98);
const QColor kFlaggedBar(0xc0, 0x39, 0x2b);

// The flag outranks the row: a flagged nozzle bar is red like a flagged rotor bar, and only its
// side of the stage number then tells them apart.
QColor barColour(const AreaChangeBar& bar) {
    if (bar.flagged) return kFlaggedBar;
    switch (bar.row) {
        case AreaRow::Nozzle:
            return kNozzleBar;
        case AreaRow::Rotor:
            return kRotorBar;
        case AreaRow::Both:
            break;
    }
    return kPlainBar;
}

}  // namespace

void paintAreaChanges(QPainter& painter, const QRectF& area, const AreaChangeChart& chart,
                      char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, "Изменение эффективных площадей ступеней");
    // Starting from the threshold keeps both of its lines on the axis even when the bars are
    // shorter than it or there are none.
    double low = -chart.thresholdPercent, high = chart.thresholdPercent;
    for (const AreaChangeBar& bar : chart.bars) {
        const double whisker = bar.twoSigmaPercent.value_or(0);
        // Testing the sum catches a NaN or infinity in either figure, so such a bar cannot stretch
        // the axis.
        if (std::isfinite(bar.percent + whisker)) {
            low = std::min(low, bar.percent - whisker);
            high = std::max(high, bar.percent + whisker);
        }
    }
    // Room for the figures beyond the flagged bars' ends.
    const double room = 0.12 * (high - low);
    // A second pass, because the room is a share of the range that the first pass settles. With a
    // threshold of 5 and one flagged bar of 8 ± 2 the range is -5 to 10, the room 1.8 and the new
    // top 11.8.
    for (const AreaChangeBar& bar : chart.bars) {
        if (!bar.flagged || !std::isfinite(bar.percent)) continue;
        if (bar.percent < 0)
            low = std::min(low, bar.percent - bar.twoSigmaPercent.value_or(0) - room);
        if (bar.percent > 0)
            high = std::max(high, bar.percent + bar.twoSigmaPercent.value_or(0) + room);
    }
    // Stage n is centred on x = n with half a unit to either side; a stage count of 0 still gives
    // the axis a width, 0.5 to 1.5.
    const Axis x{0.5, std::max(chart.stageCount, 1) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    const bool separated =
        std::any_of(chart.bars.begin(), chart.bars.end(),
                    [](const AreaChangeBar& b) { return b.row != AreaRow::Both; });
    legend.push_back({"площадь ступени", QPen(kPlainBar, 8), 0, MarkerShape::Dot});
    if (separated) {
        legend.push_back({"сопловая решётка", QPen(kNozzleBar, 8), 0, MarkerShape::Dot});
        legend.push_back({"рабочая решётка", QPen(kRotorBar, 8), 0, MarkerShape::Dot});
    }
    legend.push_back({"отклонение", QPen(kFlaggedBar, 8), 0, MarkerShape::Dot});
    legend.push_back({"±2σ", QPen(Qt::black, 1.3), 0, MarkerShape::Dot});
    legend.push_back({"порог ±" + number(chart.thresholdPercent, 3, decimalSeparator) + " %",
                      QPen(QColor(150, 150, 150), 1.3, Qt::DashLine), 0, MarkerShape::Dot});
    // The legend must be complete by now, since its width is taken off the plot.
    const Frame frame(plotRect(area, legendWidth(painter.font(), legend)), x, y);
    paintAxes(painter, frame, "Ступень", "Изменение площади, %", decimalSeparator, true);

    painter.setPen(QPen(QColor(150, 150, 150), 1.3, Qt::DashLine));
    for (const double t : {-chart.thresholdPercent, chart.thresholdPercent}) {
        painter.drawLine(frame.map(x.min, t), frame.map(x.max, t));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(frame.map(x.min, 0), frame.map(x.max, 0));

    for (const AreaChangeBar& bar : chart.bars) {
        if (!std::isfinite(bar.percent)) continue;
        // A stage's one bar is wide; separated rows stand side by side, the nozzle's first.
        double left = bar.stage - 0.3, right = bar.stage + 0.3;
        if (bar.row == AreaRow::Nozzle) right = bar.stage - 0.02;
        if (bar.row == AreaRow::Rotor) left = bar.stage + 0.02;
        // The corners are the change and zero, so a negative change gives a rectangle of negative
        // height, which normalized() turns upright before filling.
        const QRectF block(frame.map(left, bar.percent), frame.map(right, 0));
        painter.fillRect(block.normalized(), barColour(bar));
        if (bar.flagged) {
            // The flagged change in figures, beyond the bar's end.
            const QString value = text(fixedNumberText(bar.percent, 2, decimalSeparator)) + " %";
            const QFontMetricsF metrics(painter.font());
            const QPointF end = frame.map(bar.stage, bar.percent);
            // Screen y grows downwards, so +1 moves the figures below a negative bar and -1 above
            // the others.
            const double below = bar.percent < 0 ? 1 : -1;
            // The whisker's length in pixels: the difference of two mapped points cancels the axis
            // offset and leaves the scale alone.
            const double reach =
                bar.twoSigmaPercent
                    ? std::abs(frame.map(0, *bar.twoSigmaPercent).y() - frame.map(0, 0).y())
                    : 0;
            // drawText takes a baseline. Below the bar the ascent is added so that the top of the
            // text, not its baseline, clears the whisker by 6 pixels.
            const double baseline =
                end.y() + below * (reach + 6) + (below > 0 ? metrics.ascent() : 0);
            painter.setPen(kFlaggedBar);
            painter.drawText(QPointF(end.x() - metrics.horizontalAdvance(value) / 2, baseline),
                             value);
        }
        if (!bar.twoSigmaPercent) continue;
        // Taken from the bar's own edges, so the whisker of a separated row stands on its narrower
        // bar: a width of 0.28 gives caps of 0.07 to each side.
        const double middle = (left + right) / 2, cap = (right - left) / 4;
        painter.setPen(QPen(Qt::black, 1.3));
        const double top = bar.percent + *bar.twoSigmaPercent;
        const double bottom = bar.percent - *bar.twoSigmaPercent;
        painter.drawLine(frame.map(middle, bottom), frame.map(middle, top));
        painter.drawLine(frame.map(middle - cap, top), frame.map(middle + cap, top));
        painter.drawLine(frame.map(middle - cap, bottom), frame.map(middle + cap, bottom));
    }
    paintLegend(painter, frame.plot(), legend);
    painter.restore();
}

}  // namespace offdesign
