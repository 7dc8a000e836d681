// The page "Ступени": each stage's losses as stacked bars, its efficiencies and its power.

#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

// Goes over the bars twice: first to sum the stacks and find the y range, then, once the frame
// exists, to paint the blocks. Gains and losses of opposite sign are stacked apart, both from
// zero.
void paintLossBars(Canvas& canvas, const Rect& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator) {
    canvas.fillRect(area, kWhite);
    paintTitle(canvas, area, "Потери в ступенях");
    // Starting from zero keeps the line the bars stand on within the range, even if all the parts
    // have one sign.
    double low = 0, high = 0;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        // Dividing by 1000 brings the values to the axis title's кДж/кг. Parts of 3000, -500 and
        // 1000 give up = 4 and down = -0.5.
        for (const double loss : bar.losses) (loss >= 0 ? up : down) += loss / 1000;
        high = std::max(high, up);
        low = std::min(low, down);
    }
    const auto count = static_cast<double>(bars.size());
    // Half a stage is left on either side: three bars give 0.5 to 3.5. With no bars the axis still
    // spans one stage. Bars are placed by their stage number, so the numbers should run from 1 to
    // the count.
    const Axis x{0.5, std::max(count, 1.0) + 0.5, 1};
    const Axis y = fittedAxis(low, high, false, true);
    LegendEntries legend;
    for (size_t i = 0; i < kStageLossParts.size(); ++i) {
        // The colour comes from the part's index, as it does for the blocks below, so
        // kStageLossParts and bar.losses must keep the same order.
        legend.push_back(
            lineEntry(kStageLossParts[i].symbol, Pen{chartColour(static_cast<int>(i)), 8}));
    }
    const Frame frame(plotRect(area, legendWidth(canvas.metrics(), legend, area)), x, y);
    paintAxes(canvas, frame, "Ступень", "Потери, кДж/кг", decimalSeparator, true);

    // In units of the stage axis: the bar of stage 2 runs from 1.7 to 2.3, leaving 0.4 to its
    // neighbour.
    const double halfWidth = 0.3;
    for (const StageLossBar& bar : bars) {
        double up = 0, down = 0;
        for (size_t i = 0; i < bar.losses.size(); ++i) {
            const double loss = bar.losses[i] / 1000;
            if (!std::isfinite(loss) || loss == 0) continue;
            // The reference picks the stack this part belongs to, and base += loss moves that
            // stack's end for the next part. Parts of 3, -0.5 and 1 become blocks from 0 to 3, 0
            // to -0.5 and 3 to 4.
            double& base = loss > 0 ? up : down;
            const Rect block = Rect::spanning(frame.map(bar.stage - halfWidth, base + loss),
                                              frame.map(bar.stage + halfWidth, base));
            canvas.fillRect(block, chartColour(static_cast<int>(i)));
            base += loss;
        }
    }
    paintLegend(canvas, frame.plot(), legend, area);
}

void paintStagesDiagram(Canvas& canvas, const Rect& area, const StagesDiagram& diagram,
                        char decimalSeparator) {
    const Rect top{area.left(), area.top(), area.width, area.height * 0.55};
    // The height is what the top part leaves, so the two fill the area exactly: of 700, 385 go to
    // the bars and 315 to the two line charts.
    const Rect bottom{area.left(), top.bottom(), area.width, area.height - top.height};
    paintLossBars(canvas, top, diagram.bars, decimalSeparator);
    paintLineChart(canvas, Rect{bottom.left(), bottom.top(), bottom.width / 2, bottom.height},
                   diagram.efficiencies, decimalSeparator);
    paintLineChart(canvas, Rect{bottom.centre().x, bottom.top(), bottom.width / 2, bottom.height},
                   diagram.power, decimalSeparator);
}

}  // namespace offdesign
