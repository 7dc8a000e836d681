#include "sheets/diagnosis_charts.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "input/number_text.h"

namespace offdesign {

AreaChangeChart areaChangeChart(const Diagnosis& diagnosis) {
    AreaChangeChart chart;
    chart.thresholdPercent = kFlagChange * 100;
    for (const StageDiagnosis& s : diagnosis.stages) {
        chart.stageCount = std::max(chart.stageCount, s.stage);
        const auto add = [&](AreaRow row, const std::optional<FactorEstimate>& e) {
            if (!e) return;
            // Each row on its own: a separated stage may have one row changed and one not.
            const bool flagged = e->sigma && std::abs(e->change) > kFlagSigmas * *e->sigma &&
                                 std::abs(e->change) > kFlagChange;
            AreaChangeBar bar{s.stage, row, e->change * 100, std::nullopt, flagged};
            if (e->sigma) bar.twoSigmaPercent = 2 * *e->sigma * 100;
            chart.bars.push_back(bar);
        };
        add(AreaRow::Both, s.area);
        add(AreaRow::Nozzle, s.nozzle);
        add(AreaRow::Rotor, s.rotor);
    }
    return chart;
}

LineChart pressureChart(const Diagnosis& diagnosis, char separator) {
    LineChart chart;
    chart.title = "Давления в проточной части";
    chart.xTitle = "Ступень (давление перед ней)";
    chart.yTitle = "Давление, бар";
    chart.integerX = true;
    chart.emptyMessage = "Нет измеренных давлений";
    double highest = 0;
    bool gaps = false;
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        // The places in the order of the flow: before stage k, then between its rows.
        std::map<double, std::pair<double, double>> along;  // x -> (measured, calculated)
        for (const ObservationComparison& c : load.comparisons) {
            if (c.quantity == MeasuredQuantity::InletPressure) {
                along[c.stage] = {c.measured, c.calculated};
            } else if (c.quantity == MeasuredQuantity::GapPressure) {
                along[c.stage + 0.5] = {c.measured, c.calculated};
                gaps = true;
            } else {
                continue;
            }
            highest = std::max({highest, c.measured, c.calculated});
        }
        if (along.empty()) continue;
        const int colour = static_cast<int>(l % 8);
        ChartSeries calculated{"Нагрузка " + std::to_string(l + 1) +
                                   " (G/G0 = " + numberText(load.flowRatio, 6, separator) + ")",
                               {},
                               {},
                               colour};
        ChartSeries measured{"", {}, {}, colour};
        measured.line = false;
        measured.markers = true;
        measured.marker = MarkerShape::Ring;
        measured.markerSize = 4;
        for (const auto& [x, values] : along) {
            calculated.x.push_back(x);
            calculated.y.push_back(values.second);
            measured.x.push_back(x);
            measured.y.push_back(values.first);
        }
        chart.series.push_back(std::move(calculated));
        chart.series.push_back(std::move(measured));
    }
    if (gaps) chart.xTitle = "Ступень (давление перед ней; через половину — p1 между её решётками)";
    // Pressures are absolute: the axis begins at zero.
    if (highest > 0 && std::isfinite(highest)) chart.yRange = ChartRange{0, highest * 1.08};
    if (!chart.series.empty()) {
        // One legend entry says what the rings are, in a quiet grey.
        ChartSeries key{"измерено", {}, {}, -1};
        key.line = false;
        key.markers = true;
        key.marker = MarkerShape::Ring;
        key.markerSize = 4;
        chart.series.push_back(std::move(key));
        ChartSeries line{"рассчитано", {}, {}, -1};
        chart.series.push_back(std::move(line));
    }
    return chart;
}

}  // namespace offdesign
