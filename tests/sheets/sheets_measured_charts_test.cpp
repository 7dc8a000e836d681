// The pictures of measurements against the calculation: the stages' inlet states over a sweep with
// the readings as rings, and a machine's history ("Динамика") with its whiskers and trend lines.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "diagnostics/flow_path_diagnosis.h"
#include "input/examples.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/stage_inlet_charts.h"
#include "tests/support/measured_machine.h"

namespace offdesign {
namespace {

// Readings of the design itself at two of the sweep's flows, its exit state held, fall on its
// curves.
TEST(StageInletCharts, ReadingsOfTheDesignLieOnItsCurves) {
    const InputDataSet design = exampleInputData(2, ',');
    const std::atomic<bool> never{false};
    const std::vector<OperatingMode> modes = {{0.6}, {0.8}, {1.0}};
    SweepOptions exitHeld;  // the readings are taken at the data set's ik
    exitHeld.held = HeldState::Exit;
    const SweepResult sweep = runSweep(design, modes, never, exitHeld);
    StageInletCharts charts = stageInletCharts(sweep, ',');
    ASSERT_EQ(charts.pressures.series.size(), 6u);
    EXPECT_EQ(charts.pressures.series[2].name, "p0_3");
    EXPECT_EQ(charts.temperatures.series[0].name, "t0_1");
    Measurements m;
    m.stageCount = 6;
    test::Instruments with;
    with.temperatures = true;
    for (const double flow : {0.6, 1.0}) m.loads.push_back(*test::measuredLoad(design, flow, with));
    addMeasuredReadings(charts, m);
    // Six curves, a series of rings per stage, the key of the rings.
    ASSERT_EQ(charts.pressures.series.size(), 13u);
    ASSERT_EQ(charts.temperatures.series.size(), 13u);
    for (size_t k = 0; k < 6; ++k) {
        const ChartSeries& curve = charts.temperatures.series[k];
        const ChartSeries& rings = charts.temperatures.series[6 + k];
        EXPECT_EQ(rings.marker, MarkerShape::Ring);
        EXPECT_EQ(rings.colour, curve.colour);
        ASSERT_EQ(rings.x.size(), 2u);
        // The sweep's mode at 1.0 is run warm, within its tolerances of the exact reading.
        EXPECT_NEAR(rings.y[1], curve.y[2], 0.05) << "t0_" << k + 1;
        EXPECT_NEAR(charts.pressures.series[6 + k].y[1], charts.pressures.series[k].y[2], 1e-3);
    }
}

TEST(StageInletCharts, ASweepNotAlongTheFlowHasOnlyItsMessage) {
    const InputDataSet design = exampleInputData(2, ',');
    const std::atomic<bool> never{false};
    const std::vector<OperatingMode> modes = {{0.6, 80.0}, {0.6, 90.0}};
    const SweepResult sweep = runSweep(design, modes, never);
    const StageInletCharts charts = stageInletCharts(sweep, ',');
    EXPECT_TRUE(charts.pressures.series.empty());
    EXPECT_FALSE(charts.pressures.emptyMessage.empty());
}

// Three dated tests of a stage narrowing: its points, ±2σ whiskers and trend line in red and
// named, the other stages grey.
TEST(HistoryCharts, FlaggedStagesAreRedWithWhiskersAndTheirLine) {
    const InputDataSet design = exampleInputData(2, ',');
    test::HistoryPlan plan;
    plan.dates = {*parseTestDate("15.03.2024").date, *parseTestDate("15.03.2025").date,
                  *parseTestDate("15.03.2026").date};
    plan.flows = {0.7, 1.0};
    plan.drifts = {{3, 0, -0.02, 0, 0}};
    const std::optional<Measurements> m = test::measuredHistory(design, plan);
    ASSERT_TRUE(m);
    const std::atomic<bool> never{false};
    const Diagnosis d = diagnoseFlowPath(design, *m, {}, never);
    ASSERT_FALSE(d.error) << *d.error;
    const HistoryCharts charts = historyCharts(d, ',');
    EXPECT_TRUE(charts.velocity.series.empty()) << "no thermometers, no velocity changes";
    ASSERT_EQ(charts.area.labels.size(), 1u);
    EXPECT_EQ(charts.area.labels[0].text, "Ступень 3");
    size_t red = 0, whiskers = 0;
    for (const ChartSeries& s : charts.area.series) {
        if (s.colour == 3 && s.markers && s.name.empty()) {
            ++red;
            ASSERT_EQ(s.x.size(), 3u);
            EXPECT_NEAR(s.x[0], 2024.2, 0.01);
            EXPECT_NEAR(s.y[2], -4, 0.01);
        }
        if (s.x.size() == 2 && s.x[0] == s.x[1]) ++whiskers;
    }
    EXPECT_EQ(red, 1u);
    EXPECT_EQ(whiskers, 18u);  // six stages, three tests
}

}  // namespace
}  // namespace offdesign
