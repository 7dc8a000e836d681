#pragma once
// The parts every chart of the charts library shares: the axes and their plot frame, the title,
// the markers and the legend. Internal to the library; its users see charts/chart_painting.h.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"
#include "sheets/line_chart.h"

namespace offdesign::chart {

// Degrees in a radian, for the angles the pictures print.
inline constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

inline constexpr Colour kGrey{150, 150, 150};

struct Axis {
    double min = 0, max = 1, step = 0.2;
};

// The axis over a range the chart fixes, stepped in about eight parts.
Axis fixedAxis(const ChartRange& range, bool integer);
// A range that fits the values, widened to whole steps; a flat or empty set gets some room.
Axis fittedAxis(double low, double high, bool integer, bool fromZero);

// Where the values of two axes fall inside a plot rectangle.
class Frame {
  public:
    Frame(const Rect& plot, const Axis& x, const Axis& y) : plot_(plot), x_(x), y_(y) {}
    Point map(double x, double y) const {
        return {plot_.left() + (x - x_.min) / (x_.max - x_.min) * plot_.width,
                plot_.bottom() - (y - y_.min) / (y_.max - y_.min) * plot_.height};
    }
    const Rect& plot() const { return plot_; }
    const Axis& x() const { return x_; }
    const Axis& y() const { return y_; }

  private:
    Rect plot_;
    Axis x_, y_;
};

// The plot rectangle of a chart in `area`, room left for the axes' texts and a legend this wide.
Rect plotRect(const Rect& area, double legend);
// The chart's title, bold, centred at the top of `area`.
void paintTitle(Canvas& canvas, const Rect& area, const std::string& title);
// Axes, grid, tick labels and axis titles around the frame's plot rectangle.
void paintAxes(Canvas& canvas, const Frame& frame, const std::string& xTitle,
               const std::string& yTitle, char decimalSeparator, bool integerX);

void drawMarker(Canvas& canvas, Point at, MarkerShape shape, double size, Colour colour);

struct LegendEntry {
    std::string text;
    std::optional<Pen> pen;  // the line's sample; none for dots alone
    double marker = 0;       // the dot's radius; 0 for none
    MarkerShape shape = MarkerShape::Dot;
    Colour markerColour;
};
using LegendEntries = std::vector<LegendEntry>;

// An entry with a line sample and no marker.
inline LegendEntry lineEntry(std::string text, const Pen& pen) {
    return {std::move(text), pen, 0, MarkerShape::Dot, pen.colour};
}

// The width a legend of these entries takes right of the plot of a chart in `area`; 0 for none.
// A legend taller than the plot runs in columns.
double legendWidth(const TextMetrics& metrics, const LegendEntries& entries, const Rect& area);
// The legend right of the plot, so that it never hides a line; `area` as for legendWidth.
void paintLegend(Canvas& canvas, const Rect& plot, const LegendEntries& entries, const Rect& area);

}  // namespace offdesign::chart
