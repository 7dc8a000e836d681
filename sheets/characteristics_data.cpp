/*
 * Turns the results of a sweep into three line charts against G/G0 and a list of messages for the
 * modes that gave no totals. The distinct rotor speeds are collected first; then every speed takes
 * its own pass over the modes, so the points of a line stand in the order of the sweep. Both
 * passes must find and compare speeds in the same way, or a mode would drop out of its line. A
 * mode without totals keeps its place in the lines as a NaN point and is named again among the
 * failures.
 */
#include "sheets/characteristics_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sheets/diagram_data.h"

namespace offdesign {
namespace {

// A missing value still takes a point, so x and y keep the same length.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

double speedOf(const ModeResult& mode, double defaultSpeed) {
    return mode.mode.speed.value_or(defaultSpeed);
}

// NaN counts as equal to NaN here, unlike with ==. Otherwise a default speed that is not a number
// would add a new speed for every mode, and the plotting pass would match none of them.
bool sameSpeed(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

LineChart emptyChart(std::string title, std::string yTitle) {
    LineChart chart;
    chart.title = std::move(title);
    chart.xTitle = "G/G0";
    chart.yTitle = std::move(yTitle);
    return chart;
}

}  // namespace

CharacteristicsCharts characteristicsCharts(const SweepResult& sweep, double defaultSpeed,
                                            char decimalSeparator) {
    CharacteristicsCharts charts;
    charts.efficiency = emptyChart("Внутренний КПД цилиндра", "КПДoi цилиндра");
    charts.power = emptyChart("Мощность цилиндра", "Pi, кВт");
    charts.stageEfficiency = emptyChart("КПДoi ступеней", "КПДoi");

    // Speeds in the order they first appear; the modes of one speed keep their order.
    std::vector<double> speeds;
    for (const ModeResult& mode : sweep.modes) {
        const double n = speedOf(mode, defaultSpeed);
        bool known = false;
        for (const double s : speeds) known = known || sameSpeed(s, n);
        if (!known) speeds.push_back(n);
    }
    // The largest stage count of the modes that have a cylinder; a mode with fewer stages gets
    // gaps in the lines beyond its last one.
    int stageCount = 0;
    for (const ModeResult& mode : sweep.modes) {
        if (mode.cylinder) stageCount = std::max(stageCount, mode.cylinder->stageCount());
    }
    const bool severalSpeeds = speeds.size() > 1;

    for (size_t si = 0; si < speeds.size(); ++si) {
        const double n = speeds[si];
        const std::string speedText = "n = " + chartNumber(n, 6, decimalSeparator);
        const int colour = static_cast<int>(si);
        ChartSeries efficiency{
            severalSpeeds ? speedText : "КПДoi цилиндра", {}, {}, colour, LineStyle::Solid, true};
        ChartSeries power{
            severalSpeeds ? speedText : "Pi цилиндра", {}, {}, colour, LineStyle::Solid, true};
        std::vector<ChartSeries> stages;
        // With several speeds the colour tells the speed, and even stages are dashed to set
        // neighbours apart. With one speed the colour tells the stage: "ст. 3" takes colour 2.
        for (int k = 1; k <= stageCount; ++k) {
            const std::string name = "ст. " + std::to_string(k);
            stages.push_back({severalSpeeds ? name + ", " + speedText : name,
                              {},
                              {},
                              severalSpeeds ? colour : k - 1,
                              severalSpeeds && k % 2 == 0 ? LineStyle::Dashed : LineStyle::Solid,
                              true});
        }
        for (const ModeResult& mode : sweep.modes) {
            if (!sameSpeed(speedOf(mode, defaultSpeed), n)) continue;
            const double g = mode.mode.flowRatio;
            const bool ok = mode.totals.has_value();
            efficiency.x.push_back(g);
            efficiency.y.push_back(ok ? mode.totals->internalEfficiency : kGap);
            power.x.push_back(g);
            power.y.push_back(ok ? mode.totals->power / 1000 : kGap);
            for (int k = 0; k < stageCount; ++k) {
                // The order of the tests matters: the cylinder is looked into only when it exists,
                // and a stage only when k is within its count.
                const bool has = ok && mode.cylinder && k < mode.cylinder->stageCount();
                stages[static_cast<size_t>(k)].x.push_back(g);
                stages[static_cast<size_t>(k)].y.push_back(
                    has ? mode.cylinder->stages[static_cast<size_t>(k)].KPDoi : kGap);
            }
        }
        charts.efficiency.series.push_back(std::move(efficiency));
        charts.power.series.push_back(std::move(power));
        for (ChartSeries& s : stages) charts.stageEfficiency.series.push_back(std::move(s));
    }

    const bool anyResult = std::any_of(sweep.modes.begin(), sweep.modes.end(),
                                       [](const ModeResult& m) { return m.totals.has_value(); });
    // The lines exist even when all their values are gaps, so the message is set by looking at the
    // modes and not at the series. An empty sweep keeps the message the charts began with.
    if (!anyResult && !sweep.modes.empty()) {
        for (LineChart* chart : {&charts.efficiency, &charts.power, &charts.stageEfficiency}) {
            chart->emptyMessage = "Ни один режим не рассчитан: сообщения — в списке ниже.";
        }
    }
    for (const ModeResult& mode : sweep.modes) {
        if (mode.totals) continue;
        // A mode that never ran is reported as cancelled whatever its error holds; one that ran
        // without leaving an error text gets the general words.
        const std::string message = !mode.ran ? std::string("не рассчитан (расчёт отменён)")
                                              : mode.error.value_or("нет итогов цилиндра");
        charts.failures.push_back(
            "G/G0 = " + chartNumber(mode.mode.flowRatio, 6, decimalSeparator) + ", n = " +
            chartNumber(speedOf(mode, defaultSpeed), 6, decimalSeparator) + ": " + message);
    }
    return charts;
}

}  // namespace offdesign
