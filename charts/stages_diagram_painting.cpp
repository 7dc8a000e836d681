// The page "Ступени": each stage's losses as stacked bars, its efficiencies and its power.

#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

// Works in two passes: the first only finds the tallest stack each way to fit the axis, the second
// draws. Positive losses pile up from zero and negative ones down from it, so neither hides the
// other: 3000, -1000 and 2000 give blocks 0..3, 0..-1 and 3..5 kJ/kg.
void paintLossBars(QPainter& painter, const QRectF& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, "Потери в ступенях");
    double low = 0, high = 0;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        for (const double loss : bar.losses) (loss >= 0 ? up : down) += loss / 1000;
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const auto count = static_cast<double>(bars.size());
    // Half a unit beyond the first and last stage leaves room for the bars' 0.3 on each side:
    // three bars give 0.5..3.5. With no bars the axis still spans one stage.
    const Axis x{0.5, std::max(count, 1.0) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    for (size_t i = 0; i < kStageLossParts.size(); ++i) {
        legend.push_back({QString::fromUtf8(kStageLossParts[i].symbol),
                          QPen(chartColour(static_cast<int>(i)), 8), 0, MarkerShape::Dot});
    }
    // The legend must be complete by now, since its width decides how much is left for the plot.
    const Frame frame(plotRect(area, legendWidth(painter.font(), legend)), x, y);
    paintAxes(painter, frame, "Ступень", "Потери, кДж/кг", decimalSeparator, true);

    const double halfWidth = 0.3;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        for (size_t i = 0; i < bar.losses.size(); ++i) {
            const double loss = bar.losses[i] / 1000;
            // A NaN added to the base would spoil every later block of that side of the stack.
            if (!std::isfinite(loss) || loss == 0) continue;
            double& base = loss > 0 ? up : down;
            const QRectF block(frame.map(bar.stage - halfWidth, base + loss),
                               frame.map(bar.stage + halfWidth, base));
            // A negative loss puts the block's first corner below its second, hence normalized().
            // The colour index is the legend's, so losses must follow the order of
            // kStageLossParts.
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
    const QRectF bottom(area.left(), top.bottom(), area.width(), area.height() - top.height());
    paintLossBars(painter, top, diagram.bars, decimalSeparator);
    paintLineChart(painter,
                   QRectF(bottom.left(), bottom.top(), bottom.width() / 2, bottom.height()),
                   diagram.efficiencies, decimalSeparator);
    paintLineChart(painter,
                   QRectF(bottom.center().x(), bottom.top(), bottom.width() / 2, bottom.height()),
                   diagram.power, decimalSeparator);
}

}  // namespace offdesign
