// Line charts: the characteristics, the stages' efficiencies and power, and the h-s diagram.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "canvas/text_box.h"
#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

namespace {

// Solid lines are drawn thinner for a negative colour index, 1.3 against 2.0; chartColour turns
// the same index into grey, so such a line recedes behind the coloured ones.
Pen seriesPen(const ChartSeries& series) {
    Pen pen{chartColour(series.colour)};
    switch (series.style) {
        case LineStyle::Solid:
            pen.width = series.colour < 0 ? 1.3 : 2.0;
            break;
        case LineStyle::Dashed:
            pen.width = 1.1;
            pen.dash = Dash::Dashed;
            break;
        case LineStyle::Thin:
            pen.width = 0.8;
            break;
    }
    return pen;
}

// Draws the line first and the markers over it. Only indexes present in both x and y are used, so
// a longer array's tail is ignored, and a point with a non-finite coordinate is a gap.
void paintSeries(Canvas& canvas, const Frame& frame, const ChartSeries& series) {
    const size_t count = std::min(series.x.size(), series.y.size());
    const auto drawn = [&](size_t i) {
        return std::isfinite(series.x[i]) && std::isfinite(series.y[i]);
    };
    if (series.line) {
        // One polyline for every run of points between gaps.
        const Pen pen = seriesPen(series);
        std::vector<Point> run;
        // The loop takes one step past the last point so that the final run is flushed too; i <
        // count is tested first, which keeps drawn from reading beyond the arrays. With y = 1, 2,
        // NaN, 4, 5 the first run (points 0 and 1) is painted at i = 2 and the second (3 and 4) at
        // i = 5.
        for (size_t i = 0; i <= count; ++i) {
            if (i < count && drawn(i)) {
                run.push_back(frame.map(series.x[i], series.y[i]));
                continue;
            }
            // A point alone between two gaps makes no line; it shows only if the series has
            // markers.
            if (run.size() > 1) canvas.polyline(run, pen);
            run.clear();
        }
    }
    if (!series.markers) return;
    for (size_t i = 0; i < count; ++i) {
        if (drawn(i)) {
            drawMarker(canvas, frame.map(series.x[i], series.y[i]), series.marker,
                       series.markerSize, chartColour(series.colour));
        }
    }
}

// Lists each name once, with the look of the first series that bears it. Both lineChartFrame and
// paintLineChart call this, so the width reserved for the legend belongs to the entries painted.
LegendEntries seriesLegend(const std::vector<ChartSeries>& series) {
    LegendEntries entries;
    for (const ChartSeries& s : series) {
        if (s.name.empty()) continue;
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&](const LegendEntry& e) { return e.text == s.name; });
        if (listed) continue;
        // No pen means a series without a line, and size 0 one without markers. Sizes above 5 are
        // cut to 5 in the legend only; the plot keeps the full size.
        entries.push_back({s.name, s.line ? std::optional<Pen>(seriesPen(s)) : std::nullopt,
                           s.markers ? std::min(s.markerSize, 5.0) : 0, s.marker,
                           chartColour(s.colour)});
    }
    return entries;
}

// The box of a label's text with its left end on the baseline point `at`, a little off the
// point so that the line it names stays visible beside it.
Rect labelBox(const TextMetrics& metrics, Point at, const std::string& s) {
    // The padding grows the box around the text without moving it: the text starts 4 to the right
    // of the point and its baseline lies 4 above. A text 30 wide gives a box 34 wide that starts
    // at at.x + 2.
    constexpr double kPad = 2;
    const double width = metrics.width(s) + 2 * kPad;
    const double height = metrics.height() + 2 * kPad;
    return Rect{at.x + 4 - kPad, at.y - 4 - metrics.ascent() - kPad, width, height};
}

// Places the labels greedily in their given order: an earlier label never moves for a later one,
// so the order sets the priority. The result holds one box per label at the same index, which
// paintLineChart relies on.
std::vector<Rect> placeLabels(const TextMetrics& metrics, const Frame& frame,
                              const std::vector<ChartLabel>& labels) {
    std::vector<Rect> placed;
    placed.reserve(labels.size());
    for (const ChartLabel& label : labels) {
        const Rect first = labelBox(metrics, frame.map(label.x, label.y), label.text);
        // Free means wholly inside the plot and off the boxes placed so far; the chart's lines are
        // not considered.
        auto free = [&](const Rect& box) {
            if (!frame.plot().contains(box)) return false;
            return std::none_of(placed.begin(), placed.end(),
                                [&](const Rect& other) { return other.intersects(box); });
        };
        Rect chosen = first;
        // The fallbacks are tried in order and the first free one wins. If none is free, the label
        // stays at its first place, even if it overlaps another or leaves the plot, so no label is
        // dropped here.
        if (!free(first)) {
            for (const ChartPoint& p : label.fallbacks) {
                const Rect box = labelBox(metrics, frame.map(p.x, p.y), label.text);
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

// The frame of a line chart in `area`; empty when no series has a point to draw.
std::optional<Frame> lineChartFrame(const TextMetrics& metrics, const Rect& area,
                                    const LineChart& chart) {
    // The ranges start inverted, low at +infinity and high at -infinity, so the first finite point
    // sets both ends.
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const ChartSeries& s : chart.series) {
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            // The same test as in paintSeries, so a point that is not drawn does not stretch the
            // axes either.
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            xLow = std::min(xLow, s.x[i]);
            xHigh = std::max(xHigh, s.x[i]);
            yLow = std::min(yLow, s.y[i]);
            yHigh = std::max(yHigh, s.y[i]);
        }
    }
    // Without a point xLow is still above xHigh. The frame is given up only if there is a message
    // to show instead; with an empty emptyMessage the code goes on to build the axes.
    if (!(xLow <= xHigh) && !chart.emptyMessage.empty()) return std::nullopt;
    // A range set by the chart takes precedence over the data; points outside it are cut off by
    // the clip in paintLineChart.
    const Axis x = chart.xRange ? fixedAxis(*chart.xRange, chart.integerX)
                                : fittedAxis(xLow, xHigh, chart.integerX, false);
    const Axis y =
        chart.yRange ? fixedAxis(*chart.yRange, false) : fittedAxis(yLow, yHigh, false, false);
    return Frame(plotRect(area, legendWidth(metrics, seriesLegend(chart.series), area)), x, y);
}

}  // namespace

Colour chartColour(int index) {
    static constexpr std::array<std::uint32_t, 10> kPalette = {
        0x1f4e9c, 0xb5651d, 0x2a9d3f, 0xc0392b, 0x7d3c98,
        0x222222, 0x17a2b8, 0x7f8c1d, 0xd35490, 0x34495e};
    // Negative indexes must leave before the cast, which would turn them into huge unsigned
    // numbers. The others wrap round the ten colours: 13 gives entry 3, the same as index 3.
    if (index < 0) return kGrey;
    return Colour::rgb(kPalette[static_cast<size_t>(index) % kPalette.size()]);
}

// Finds the label boxes without painting, through the same two steps as paintLineChart, so with
// equal metrics, area and chart the boxes agree with the painted ones.
std::optional<LabelLayout> layOutLabels(const TextMetrics& metrics, const Rect& area,
                                        const LineChart& chart) {
    const std::optional<Frame> frame = lineChartFrame(metrics, area, chart);
    if (!frame) return std::nullopt;
    return LabelLayout{frame->plot(), placeLabels(metrics, *frame, chart.labels)};
}

void paintMessage(Canvas& canvas, const Rect& area, std::string_view message) {
    canvas.fillRect(area, kWhite);
    wrappedTextInBox(canvas, area.adjusted(24, 24, -24, -24), message, kCentred, {{110, 110, 110}});
}

void paintLineChart(Canvas& canvas, const Rect& area, const LineChart& chart,
                    char decimalSeparator) {
    canvas.fillRect(area, kWhite);
    paintTitle(canvas, area, chart.title);
    const std::optional<Frame> frame = lineChartFrame(canvas.metrics(), area, chart);
    // This return comes before pushClip, so no clip is left behind on the canvas.
    if (!frame) {
        wrappedTextInBox(canvas, area.adjusted(20, 40, -20, -20), chart.emptyMessage, kCentred,
                         {{90, 90, 90}});
        return;
    }
    paintAxes(canvas, *frame, chart.xTitle, chart.yTitle, decimalSeparator, chart.integerX);

    // The clip keeps lines, markers and labels within the plot. It must be popped before the
    // legend, which is laid out against the whole area.
    canvas.pushClip(frame->plot());
    for (const ChartSeries& s : chart.series) paintSeries(canvas, *frame, s);
    // Labels are painted after all the series, so their grounds cover the lines of every series,
    // not just their own.
    const std::vector<Rect> places = placeLabels(canvas.metrics(), *frame, chart.labels);
    for (size_t i = 0; i < chart.labels.size(); ++i) {
        const ChartLabel& label = chart.labels[i];
        // A white ground keeps the label's own line from striking it through.
        canvas.fillRect(places[i], Colour{255, 255, 255, 225});
        // A negative index gives a label its own fixed grey here instead of the kGrey of
        // chartColour.
        const Colour colour = label.colour < 0 ? Colour{110, 110, 110} : chartColour(label.colour);
        textInBox(canvas, places[i], label.text, kCentred, {colour});
    }
    canvas.popClip();

    paintLegend(canvas, frame->plot(), seriesLegend(chart.series), area);
}

}  // namespace offdesign
