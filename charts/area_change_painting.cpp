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

constexpr Colour kPlainBar = Colour::rgb(0x1f4e9c);
constexpr Colour kNozzleBar = Colour::rgb(0x17a2b8);
constexpr Colour kRotorBar = Colour::rgb(0x7d3c98);
constexpr Colour kFlaggedBar = Colour::rgb(0xc0392b);

// A flag outranks the row: a flagged nozzle or rotor bar loses its row colour.
Colour barColour(const AreaChangeBar& bar) {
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

void paintAreaChanges(Canvas& canvas, const Rect& area, const AreaChangeChart& chart,
                      char decimalSeparator) {
    canvas.fillRect(area, kWhite);
    paintTitle(canvas, area, "Изменение эффективных площадей ступеней");
    // Starting from the threshold band keeps both threshold lines on the plot even when every
    // change is small or there are no bars.
    double low = -chart.thresholdPercent, high = chart.thresholdPercent;
    for (const AreaChangeBar& bar : chart.bars) {
        const double whisker = bar.twoSigmaPercent.value_or(0);
        // An infinite change would stretch the axis without limit, so only finite sums widen the
        // range.
        if (std::isfinite(bar.percent + whisker)) {
            low = std::min(low, bar.percent - whisker);
            high = std::max(high, bar.percent + whisker);
        }
    }
    // Room for the figures beyond the flagged bars' ends.
    const double room = 0.12 * (high - low);
    // A second pass, because the room is a share of the range that all the bars span together.
    // With a threshold of 3 and a flagged bar at -5 ± 1, the range is -6 to 3, the room 1.08, and
    // low becomes -7.08.
    for (const AreaChangeBar& bar : chart.bars) {
        if (!bar.flagged || !std::isfinite(bar.percent)) continue;
        if (bar.percent < 0)
            low = std::min(low, bar.percent - bar.twoSigmaPercent.value_or(0) - room);
        if (bar.percent > 0)
            high = std::max(high, bar.percent + bar.twoSigmaPercent.value_or(0) + room);
    }
    // Stages sit on whole numbers with half a stage free on either side: five stages run from 0.5
    // to 5.5. Counting at least one stage keeps the axis from having zero width, by which
    // Frame::map would divide.
    const Axis x{0.5, std::max(chart.stageCount, 1) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    const bool separated =
        std::any_of(chart.bars.begin(), chart.bars.end(),
                    [](const AreaChangeBar& b) { return b.row != AreaRow::Both; });
    const Pen threshold{kGrey, 1.3, Dash::Dashed};
    const Pen whisker{kBlack, 1.3};
    legend.push_back(lineEntry("площадь ступени", Pen{kPlainBar, 8}));
    if (separated) {
        legend.push_back(lineEntry("сопловая решётка", Pen{kNozzleBar, 8}));
        legend.push_back(lineEntry("рабочая решётка", Pen{kRotorBar, 8}));
    }
    legend.push_back(lineEntry("отклонение", Pen{kFlaggedBar, 8}));
    legend.push_back(lineEntry("±2σ", whisker));
    legend.push_back(lineEntry(
        "порог ±" + chartNumber(chart.thresholdPercent, 3, decimalSeparator) + " %", threshold));
    // The legend has to be complete by now, since its measured width decides how much of the area
    // is left for the plot.
    const Frame frame(plotRect(area, legendWidth(canvas.metrics(), legend, area)), x, y);
    paintAxes(canvas, frame, "Ступень", "Изменение площади, %", decimalSeparator, true);

    for (const double t : {-chart.thresholdPercent, chart.thresholdPercent}) {
        canvas.line(frame.map(x.min, t), frame.map(x.max, t), threshold);
    }
    canvas.line(frame.map(x.min, 0), frame.map(x.max, 0), Pen{kBlack, 1});

    for (const AreaChangeBar& bar : chart.bars) {
        if (!std::isfinite(bar.percent)) continue;
        // A stage's one bar is wide; separated rows stand side by side, the nozzle's first.
        double left = bar.stage - 0.3, right = bar.stage + 0.3;
        // Around stage 3 the nozzle's bar covers 2.7 to 2.98 and the rotor's 3.02 to 3.3, leaving
        // a narrow gap at the stage's middle.
        if (bar.row == AreaRow::Nozzle) right = bar.stage - 0.02;
        if (bar.row == AreaRow::Rotor) left = bar.stage + 0.02;
        canvas.fillRect(Rect::spanning(frame.map(left, bar.percent), frame.map(right, 0)),
                        barColour(bar));
        if (bar.flagged) {
            // The flagged change in figures, beyond the bar's end.
            const std::string value = fixedNumberText(bar.percent, 2, decimalSeparator) + " %";
            const Point end = frame.map(bar.stage, bar.percent);
            // Pixel y grows downwards, so 1 puts the figure under a negative bar and -1 puts it
            // over a positive one.
            const double below = bar.percent < 0 ? 1 : -1;
            // The whisker's half length in pixels: the difference of two mapped heights, in which
            // the x passed to map plays no part.
            const double reach =
                bar.twoSigmaPercent
                    ? std::abs(frame.map(0, *bar.twoSigmaPercent).y - frame.map(0, 0).y)
                    : 0;
            // The figure clears the whisker's tip by 6 pixels. Above a bar the baseline itself
            // keeps that gap; below, the ascent is added so that the top of the text does. With a
            // reach of 20, the baseline is 26 pixels above the bar's end, or 26 plus the ascent
            // below it.
            const double baseline =
                end.y + below * (reach + 6) + (below > 0 ? canvas.metrics().ascent() : 0);
            canvas.text(Point{end.x, baseline}, value, TextAnchor::Middle, {kFlaggedBar});
        }
        if (!bar.twoSigmaPercent) continue;
        // The whisker stands in the middle of its own bar, and its caps together span half the
        // bar's width: 0.15 to each side for a bar 0.6 wide.
        const double middle = (left + right) / 2, cap = (right - left) / 4;
        const double top = bar.percent + *bar.twoSigmaPercent;
        const double bottom = bar.percent - *bar.twoSigmaPercent;
        canvas.line(frame.map(middle, bottom), frame.map(middle, top), whisker);
        canvas.line(frame.map(middle - cap, top), frame.map(middle + cap, top), whisker);
        canvas.line(frame.map(middle - cap, bottom), frame.map(middle + cap, bottom), whisker);
    }
    // Takes the same entries and area as legendWidth did above, so the legend's grid comes out as
    // wide as the space reserved for it.
    paintLegend(canvas, frame.plot(), legend, area);
}

}  // namespace offdesign
