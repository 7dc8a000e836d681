// A machine's history: two line charts one above the other, sharing the page.

#include "charts/chart_painting.h"

namespace offdesign {

void paintHistory(Canvas& canvas, const Rect& area, const HistoryCharts& charts,
                  char decimalSeparator) {
    if (charts.velocity.series.empty()) {
        paintLineChart(canvas, area, charts.area, decimalSeparator);
        return;
    }
    const double half = area.height / 2;
    paintLineChart(canvas, {area.x, area.y, area.width, half}, charts.area, decimalSeparator);
    paintLineChart(canvas, {area.x, area.y + half, area.width, area.height - half}, charts.velocity,
                   decimalSeparator);
}

}  // namespace offdesign
