#pragma once
// The parts every chart of the charts library shares: the axes and their plot frame, the title,
// the markers and the legend. Internal to the library; its users see charts/chart_painting.h.

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "sheets/line_chart.h"

namespace offdesign::chart {

// Degrees in a radian, for the angles the pictures print.
inline constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;

QString text(const std::string& s);
// A number as the charts print it: `digits` significant digits and the given separator.
QString number(double value, int digits, char separator);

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
    Frame(const QRectF& plot, const Axis& x, const Axis& y) : plot_(plot), x_(x), y_(y) {}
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

// The plot rectangle of a chart in `area`, room left for the axes' texts and a legend this wide.
QRectF plotRect(const QRectF& area, double legend);
// The chart's title, bold, centred at the top of `area`.
void paintTitle(QPainter& painter, const QRectF& area, const std::string& title);
// Axes, grid, tick labels and axis titles around the frame's plot rectangle.
void paintAxes(QPainter& painter, const Frame& frame, const std::string& xTitle,
               const std::string& yTitle, char separator, bool integerX);

void drawMarker(QPainter& painter, QPointF at, MarkerShape shape, double size,
                const QColor& colour);

struct LegendEntry {
    QString text;
    QPen pen;           // the line's sample; NoPen for dots alone
    double marker = 0;  // the dot's radius; 0 for none
    MarkerShape shape = MarkerShape::Dot;
};
using LegendEntries = std::vector<LegendEntry>;

// The width a legend of these entries takes right of the plot; 0 for none.
double legendWidth(const QFont& font, const LegendEntries& entries);
// The legend right of the plot, so that it never hides a line.
void paintLegend(QPainter& painter, const QRectF& plot, const LegendEntries& entries);

}  // namespace offdesign::chart
