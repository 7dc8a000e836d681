#pragma once
// What a line chart shows, as plain data: the window paints it, tests read it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace offdesign {

enum class LineStyle { Solid, Dashed, Thin };
enum class MarkerShape { Dot, Ring, Diamond, Square };  // Square: hollow

struct ChartSeries {
    std::string name;          // legend text; empty keeps the series out of the legend
    std::vector<double> x, y;  // same length, in the axes' units; a NaN y leaves a gap
    int colour = 0;            // index into the painter's palette; -1 a quiet grey
    LineStyle style = LineStyle::Solid;
    bool markers = false;   // a dot at every point
    bool line = true;       // false: the dots alone
    double markerSize = 3;  // radius in pixels
    MarkerShape marker = MarkerShape::Dot;
};

// Marks alone, no line between them: what a chart points out on its curves or over them.
inline ChartSeries markSeries(std::string name, int colour, MarkerShape shape, double size) {
    ChartSeries series;
    series.name = std::move(name);
    series.colour = colour;
    series.markers = true;
    series.line = false;
    series.marker = shape;
    series.markerSize = size;
    return series;
}

struct ChartPoint {
    double x = 0, y = 0;  // axes' units
};

// A text on the plot, on a white ground so that no line strikes it through. The painter puts it
// at the first of its places where it lies wholly inside the plot and clear of the labels put
// before it; when there is none, at the first place.
struct ChartLabel {
    double x = 0, y = 0;  // where the text's left end sits (baseline), axes' units
    std::string text;
    int colour = 0;                     // as ChartSeries::colour
    std::vector<ChartPoint> fallbacks;  // further places, in order of preference
};

struct ChartRange {
    double min = 0, max = 1;
};

struct LineChart {
    std::string title, xTitle, yTitle;
    std::vector<ChartSeries> series;
    std::vector<ChartLabel> labels;
    // Fixed ranges clip what lies outside; without one the painter fits every finite point.
    std::optional<ChartRange> xRange, yRange;
    bool integerX = false;  // ticks on whole numbers only (stage numbers)
    // Shown in place of the axes when no series has a point to draw.
    std::string emptyMessage;
};

}  // namespace offdesign
