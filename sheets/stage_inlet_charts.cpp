/*
 * Builds two charts over G/G0, the pressures and the temperatures before the stages, and lays
 * measured readings over them. stageInletCharts picks the modes that differ from the base mode in
 * flow alone, sorts them and makes one curve per stage in each chart. addMeasuredReadings works on
 * its result and must come after it, since it adds nothing to charts without curves and widens the
 * pressure range set there. NaN stands for a missing value throughout and leaves a gap in a curve.
 */
#include "sheets/stage_inlet_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "steam/water_state.h"

namespace offdesign {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr double kCelsiusZero = 273.15;

// The modes of the base mode's n and Pk, in the order of their G/G0.
std::vector<const ModeResult*> flowCurve(const SweepResult& sweep) {
    // A mode without its own n or Pk runs at the data set's, which are the base mode's.
    const auto matches = [](const std::optional<double>& own, const std::optional<double>& base) {
        // Compared exactly, with no tolerance. A mode with a value of its own does not match a
        // base mode that has none.
        return !own || (base && *own == *base);
    };
    std::vector<const ModeResult*> modes;
    for (const ModeResult& m : sweep.modes) {
        if (matches(m.mode.speed, sweep.base.mode.speed) &&
            matches(m.mode.exitPressure, sweep.base.mode.exitPressure)) {
            modes.push_back(&m);
        }
    }
    // Sorted, so that a curve runs from low to high flow and the first and last modes tell whether
    // the flow varies at all. Modes of equal flow keep their order in the sweep.
    std::stable_sort(modes.begin(), modes.end(), [](const ModeResult* a, const ModeResult* b) {
        return a->mode.flowRatio < b->mode.flowRatio;
    });
    return modes;
}

double temperatureOf(const StageRecord& r) {
    // The temperature is found from the stage's pressure and enthalpy through the steam
    // properties; where they give no state the curve has a gap.
    const auto state = steam::stateFromPH(r.p0, r.i0);
    return state ? state->T - kCelsiusZero : kGap;
}

LineChart chartOf(const char* title, const char* yTitle) {
    LineChart chart;
    chart.title = title;
    chart.xTitle = "G/G0";
    chart.yTitle = yTitle;
    // Set on every chart, for it shows only while no series has a point; the early return in
    // stageInletCharts relies on it.
    chart.emptyMessage =
        "Характеристики построены не по расходу: состояние перед ступенями по G/G0 не показать";
    return chart;
}

// A measured reading: a ring in the colour of its stage's curve.
ChartSeries readings(std::string name, int colour) {
    return markSeries(std::move(name), colour, MarkerShape::Ring, 4);
}

// The stages' rings have no name and so stay out of the legend. This series has a name and no
// points: it explains them all with one grey entry.
void addKeys(LineChart& chart) { chart.series.push_back(readings("измерено", -1)); }

}  // namespace

StageInletCharts stageInletCharts(const SweepResult& sweep, char) {
    StageInletCharts charts{chartOf("Давления перед ступенями: расчёт и измерения", "p0, бар"),
                            chartOf("Температуры перед ступенями: расчёт и измерения", "t0, °C")};
    const std::vector<const ModeResult*> modes = flowCurve(sweep);
    // The size is tested first, because front and back need a mode to exist. Several modes at one
    // flow would make a vertical line, not a curve.
    const bool alongFlow =
        modes.size() > 1 && modes.front()->mode.flowRatio != modes.back()->mode.flowRatio;
    if (!alongFlow) return charts;
    size_t stages = 0;
    for (const ModeResult* m : modes) {
        if (m->cylinder) stages = std::max(stages, m->cylinder->stages.size());
    }
    for (size_t k = 0; k < stages; ++k) {
        const std::string number = std::to_string(k + 1);
        ChartSeries p{"p0_" + number, {}, {}, static_cast<int>(k)};
        ChartSeries t{"t0_" + number, {}, {}, static_cast<int>(k)};
        for (const ModeResult* m : modes) {
            // A mode that failed or has fewer stages still adds its flow, with NaN as the value,
            // so that the curve breaks there and does not bridge the missing mode.
            const bool ran = m->cylinder && k < m->cylinder->stages.size();
            p.x.push_back(m->mode.flowRatio);
            t.x.push_back(m->mode.flowRatio);
            p.y.push_back(ran ? m->cylinder->stages[k].p0 / 1e5 : kGap);
            t.y.push_back(ran ? temperatureOf(m->cylinder->stages[k]) : kGap);
        }
        charts.pressures.series.push_back(std::move(p));
        charts.temperatures.series.push_back(std::move(t));
    }
    // Pressures are absolute: the axis begins at zero.
    double highest = 0;
    for (const ChartSeries& s : charts.pressures.series) {
        for (const double y : s.y) {
            if (std::isfinite(y)) highest = std::max(highest, y);
        }
    }
    // Leaves 8 % of room above the curves: a highest pressure of 60 bar gives an axis from 0 to
    // 64.8. With no pressure above zero the range stays unset.
    if (highest > 0) charts.pressures.yRange = ChartRange{0, highest * 1.08};
    return charts;
}

// Each call appends its rings and legend entries, so a second call on the same charts would double
// them.
void addMeasuredReadings(StageInletCharts& charts, const Measurements& measured) {
    // Both charts get their curves together, so this one test serves for the two.
    if (charts.pressures.series.empty()) return;
    bool anyPressure = false, anyTemperature = false;
    for (int k = 1; k <= measured.stageCount; ++k) {
        // Stages count from 1 here and colours from 0, so the rings of stage 1 take colour 0, as
        // its curve does.
        ChartSeries p = readings("", k - 1);
        ChartSeries t = readings("", k - 1);
        for (const LoadMeasurement& load : measured.loads) {
            // A load without this reading adds no point. Values are plotted as they come, with no
            // conversion of units.
            if (const auto v = reading(load, MeasuredQuantity::InletPressure, k)) {
                p.x.push_back(load.flowRatio);
                p.y.push_back(*v);
            }
            if (const auto v = reading(load, MeasuredQuantity::InletTemperature, k)) {
                t.x.push_back(load.flowRatio);
                t.y.push_back(*v);
            }
        }
        anyPressure = anyPressure || !p.x.empty();
        anyTemperature = anyTemperature || !t.x.empty();
        if (!p.x.empty()) charts.pressures.series.push_back(std::move(p));
        if (!t.x.empty()) charts.temperatures.series.push_back(std::move(t));
    }
    // The readings may lie above the curves' range.
    if (charts.pressures.yRange) {
        for (const ChartSeries& s : charts.pressures.series) {
            for (const double y : s.y) {
                if (std::isfinite(y)) {
                    // Only grows the range. A curve's peak of 60 bar asks for 63, below the 64.8
                    // already set, while a reading of 64 bar raises the top to 67.2.
                    charts.pressures.yRange->max = std::max(charts.pressures.yRange->max, y * 1.05);
                }
            }
        }
    }
    // The legend entry comes only with rings to explain, separately for each chart.
    if (anyPressure) addKeys(charts.pressures);
    if (anyTemperature) addKeys(charts.temperatures);
}

}  // namespace offdesign
