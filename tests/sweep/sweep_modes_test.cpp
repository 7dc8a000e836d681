// The characteristics sweep against single runs of the same modes, its order under threads, its
// cancellation and failed modes; the ranges of modes; the cylinder's totals.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

#include "calc/cylinder_totals.h"
#include "input/examples.h"
#include "sweep/sweep.h"
#include "tests/support/same_records.h"

namespace offdesign {
namespace {

void expectSameMode(const ModeResult& a, const ModeResult& b) {
    EXPECT_EQ(a.ran, b.ran);
    EXPECT_EQ(a.error, b.error);
    ASSERT_EQ(a.cylinder.has_value(), b.cylinder.has_value());
    if (a.cylinder) {
        EXPECT_TRUE(sameRecords(*a.cylinder, *b.cylinder));
    }
    ASSERT_EQ(a.totals.has_value(), b.totals.has_value());
    if (a.totals) {
        EXPECT_EQ(a.totals->power, b.totals->power);
        EXPECT_EQ(a.totals->internalEfficiency, b.totals->internalEfficiency);
    }
}

// Modes of example 1 at two speeds, one of them failing (no flow at all).
std::vector<OperatingMode> mixedModes() {
    return {{0.6, 50.0}, {1.0, std::nullopt}, {0.0, 50.0}, {1.2, 45.0}, {0.8, 55.0}, {0.4, 50.0}};
}

TEST(Sweep, EveryModeEqualsASingleRunOfTheSameMode) {
    const InputDataSet input = exampleInputData(1, ',');
    const auto modes = mixedModes();
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, modes, 3, never);
    ASSERT_EQ(sweep.modes.size(), modes.size());
    EXPECT_FALSE(sweep.cancelled);
    for (size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(i);
        const CylinderRun single = runCylinder(inputForMode(input, modes[i]));
        const ModeResult& swept = sweep.modes[i];
        EXPECT_EQ(swept.mode.flowRatio, modes[i].flowRatio);
        EXPECT_EQ(swept.error, single.error);
        ASSERT_EQ(swept.cylinder.has_value(), single.cylinder.has_value());
        if (single.cylinder) {
            EXPECT_TRUE(sameRecords(*swept.cylinder, *single.cylinder));
        }
    }
    // The mode without flow fails with its message and has no values; the others succeed.
    EXPECT_TRUE(sweep.modes[2].error.has_value());
    EXPECT_FALSE(sweep.modes[2].totals.has_value());
    for (const size_t i : {0u, 1u, 3u, 4u, 5u}) {
        EXPECT_TRUE(sweep.modes[i].totals) << i;
    }
}

TEST(Sweep, ModeTextsConvertBackToTheModesNumbers) {
    const InputDataSet input = exampleInputData(1, ',');
    const InputDataSet mode = inputForMode(input, {0.1 + 0.2, 47.123456789012345});
    EXPECT_EQ(mode.flow.flowRatio, "0.30000000000000004");
    EXPECT_EQ(mode.flow.n, "47.123456789012344");
    EXPECT_EQ(inputForMode(input, {0.5, std::nullopt}).flow.n, input.flow.n);
}

TEST(Sweep, ResultsDoNotDependOnTheThreadCount) {
    const InputDataSet input = exampleInputData(2, '.');
    std::vector<OperatingMode> modes;
    for (const double g : rangeValues(0.3, 1.3, 0.1).values) modes.push_back({g, std::nullopt});
    const std::atomic<bool> never{false};
    const SweepResult alone = runSweep(input, modes, 1, never);
    for (const unsigned threads : {2u, 4u, 11u}) {
        SCOPED_TRACE(threads);
        const SweepResult parallel = runSweep(input, modes, threads, never);
        ASSERT_EQ(parallel.modes.size(), alone.modes.size());
        for (size_t i = 0; i < modes.size(); ++i) expectSameMode(parallel.modes[i], alone.modes[i]);
    }
}

TEST(Sweep, ProgressCountsEveryModeOnce) {
    const InputDataSet input = exampleInputData(1, ',');
    const auto modes = mixedModes();
    const std::atomic<bool> never{false};
    std::vector<size_t> reported;
    runSweep(input, modes, 2, never, [&](size_t done, size_t total) {
        EXPECT_EQ(total, modes.size());
        reported.push_back(done);
    });
    ASSERT_EQ(reported.size(), modes.size());
    for (size_t i = 0; i < reported.size(); ++i) EXPECT_EQ(reported[i], i + 1);
}

TEST(Sweep, CancelStopsFurtherModesAndMarksThem) {
    const InputDataSet input = exampleInputData(1, ',');
    const auto modes = mixedModes();
    std::atomic<bool> cancel{false};
    // One thread: the mode that asks to cancel is the last to run.
    const SweepResult sweep =
        runSweep(input, modes, 1, cancel, [&](size_t done, size_t) { cancel = done >= 2; });
    EXPECT_TRUE(sweep.cancelled);
    ASSERT_EQ(sweep.modes.size(), modes.size());
    EXPECT_TRUE(sweep.modes[0].ran);
    EXPECT_TRUE(sweep.modes[1].ran);
    for (size_t i = 2; i < modes.size(); ++i) {
        EXPECT_FALSE(sweep.modes[i].ran) << i;
        EXPECT_FALSE(sweep.modes[i].cylinder) << i;
        EXPECT_EQ(sweep.modes[i].mode.flowRatio, modes[i].flowRatio) << i;
    }
    // A sweep cancelled before it starts runs nothing, on any number of threads.
    const SweepResult none = runSweep(input, modes, 4, cancel);
    EXPECT_TRUE(none.cancelled);
    for (const ModeResult& mode : none.modes) EXPECT_FALSE(mode.ran);
}

TEST(Sweep, NoModesIsAnEmptyResult) {
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(exampleInputData(1, ','), {}, 0, never);
    EXPECT_TRUE(sweep.modes.empty());
    EXPECT_FALSE(sweep.cancelled);
}

struct RangeCase {
    double from, to, step;
    std::vector<double> values;  // empty: refused
};

TEST(SweepRange, InclusiveEndsAndRefusals) {
    const double nan = std::nan("");
    const std::vector<RangeCase> cases = {
        {0.5, 1.0, 0.25, {0.5, 0.75, 1.0}},
        // The decimal values meant, though 0.3 + 3 * 0.1 is 0.6000000000000001 in doubles.
        {0.3, 0.6, 0.1, {0.3, 0.4, 0.5, 0.6}},
        {0.3, 1.2, 0.1, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2}},
        {1.2, 0.3, -0.1, {1.2, 1.1, 1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3}},
        {0.06, 0.03, -0.01, {0.06, 0.05, 0.04, 0.03}},
        {1.2, 0.3, -0.3, {1.2, 0.9, 0.6, 0.3}},
        {0.25, 0.6, 0.1, {0.25, 0.35, 0.45, 0.55}},  // the decimals of the start
        {0.3, 0.42, 0.04, {0.3, 0.34, 0.38, 0.42}},  // and of the step
        {1e-5, 5e-5, 1e-5, {1e-5, 2e-5, 3e-5, 4e-5, 5e-5}},
        {-0.2, 0.2, 0.1, {-0.2, -0.1, 0.0, 0.1, 0.2}},
        {45, 55, 2.5, {45, 47.5, 50, 52.5, 55}},
        {0.3, 1.0, 0.3, {0.3, 0.6, 0.9}},  // the end need not be reached exactly
        {1.0, 1.0, 0.0, {1.0}},
        {1.0, 1.0, -5.0, {1.0}},
        {0.3, 1.2, 0.0, {}},
        {0.3, 1.2, -0.1, {}},
        {1.2, 0.3, 0.1, {}},
        {0.0, 1.0, 1e-6, {}},  // a million modes
        {nan, 1.0, 0.1, {}},
        {0.0, 1.0, nan, {}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ":" << c.to << ":" << c.step);
        const RangeValues range = rangeValues(c.from, c.to, c.step);
        if (c.values.empty()) {
            EXPECT_TRUE(range.error.has_value());
            EXPECT_TRUE(range.values.empty());
            continue;
        }
        EXPECT_FALSE(range.error.has_value());
        ASSERT_EQ(range.values.size(), c.values.size());
        EXPECT_EQ(range.values, c.values);
    }
    EXPECT_EQ(rangeValues(0.3, 0.6, 0.1).values.back(), 0.6);  // the typed end itself
}

// Three values whose span overflows a double were once refused as "more than 10000 values".
TEST(SweepRange, RangeWhoseSpanOverflowsSaysSo) {
    for (const auto& [from, to, step] :
         {std::array{-1e308, 1e308, 1e308}, std::array{1.7e308, -1.7e308, -1e308}}) {
        const RangeValues range = rangeValues(from, to, step);
        ASSERT_TRUE(range.error);
        EXPECT_EQ(*range.error,
                  "Разность границ диапазона больше наибольшего числа с плавающей точкой");
        EXPECT_TRUE(range.values.empty());
    }
    // A span that fits, whose last value 0 + 3 * step rounds beyond the largest double: it is
    // the end itself.
    const double top = std::numeric_limits<double>::max();
    const RangeValues nearTheTop = rangeValues(0, top, top / 3);
    EXPECT_FALSE(nearTheTop.error);
    ASSERT_EQ(nearTheTop.values.size(), 4u);
    EXPECT_EQ(nearTheTop.values.back(), top);
}

// A mode's message was once cut short at a NUL in the text that failed.
TEST(Sweep, MessageOfATextWithANulIsWhole) {
    InputDataSet input = exampleInputData(1, ',');
    input.flow.pk = std::string("0,0\0 34", 7);
    const OperatingMode mode{0.6, std::nullopt};
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, std::span(&mode, 1), 1, never);
    ASSERT_EQ(sweep.modes.size(), 1u);
    EXPECT_EQ(sweep.modes[0].error,
              "«" + input.flow.pk + "» — не число: \"Конечное давление цилиндра\" (Pk)");
}

TEST(SweepRange, ModesTakeEveryFlowAtEverySpeed) {
    const std::vector<double> flows = {0.5, 1.0};
    const std::vector<double> speeds = {45.0, 50.0, 55.0};
    const auto modes = sweepModes(flows, speeds);
    ASSERT_EQ(modes.size(), 6u);
    EXPECT_EQ(modes[0].speed, 45.0);
    EXPECT_EQ(modes[1].flowRatio, 1.0);
    EXPECT_EQ(modes[2].speed, 50.0);
    EXPECT_EQ(modes[5].flowRatio, 1.0);
    const auto own = sweepModes(flows, {});
    ASSERT_EQ(own.size(), 2u);
    EXPECT_FALSE(own[0].speed.has_value());
}

// The group's heat drop telescopes over the stages: i0торм of the first stage minus ik is the
// first stage's inlet velocity energy plus the sum of the stages' hi = i0 - iexit.
TEST(CylinderTotals, UsedHeatDropIsTheSumOfTheStagesInternalHeatDrops) {
    for (const int example : {1, 2}) {
        SCOPED_TRACE(example);
        const CylinderRun run = runCylinder(exampleInputData(example, ','));
        ASSERT_TRUE(run.cylinder) << run.error.value_or("");
        const CylinderTotalsOutcome outcome = cylinderTotals(*run.cylinder);
        ASSERT_TRUE(outcome.totals) << outcome.error.value_or("");
        const CylinderTotals& t = *outcome.totals;
        double sumHi = run.cylinder->stages.front().dHvhs;
        double sumPi = 0;
        for (const StageRecord& r : run.cylinder->stages) {
            sumHi += r.hi;
            sumPi += r.Pi;
        }
        EXPECT_NEAR(t.usedHeatDrop, sumHi, 1e-6);
        EXPECT_DOUBLE_EQ(t.power, sumPi);
        EXPECT_GT(t.isentropicHeatDrop, t.usedHeatDrop);
        EXPECT_GT(t.internalEfficiency, 0.5);
        EXPECT_LT(t.internalEfficiency, 1.0);
    }
}

TEST(CylinderTotals, RefusedWithoutStagesOrOutsideTheSteamRange) {
    EXPECT_TRUE(cylinderTotals(CylinderRecords{}).error.has_value());
    CylinderRun run = runCylinder(exampleInputData(1, ','));
    ASSERT_TRUE(run.cylinder);
    CylinderRecords broken = *run.cylinder;
    broken.exitPressure = 0.5;  // below the property library's range
    const CylinderTotalsOutcome outcome = cylinderTotals(broken);
    EXPECT_FALSE(outcome.totals.has_value());
    EXPECT_TRUE(outcome.error.has_value());
}

TEST(CylinderRecords, ExitOfEachStageIsTheInletOfTheStageBehindIt) {
    const InputDataSet input = exampleInputData(1, ',');
    const CylinderRun run = runCylinder(input);
    ASSERT_TRUE(run.cylinder);
    const CylinderRecords& c = *run.cylinder;
    ASSERT_EQ(c.stageCount(), kExampleStageCount);
    EXPECT_EQ(c.exitPressure, 0.034 * 100000);  // Pk of example 1, as the calculation reads it
    EXPECT_EQ(c.stageExitPressure(c.stageCount() - 1), c.exitPressure);
    EXPECT_EQ(c.stageExitEnthalpy(c.stageCount() - 1), c.exitEnthalpy);
    EXPECT_EQ(c.stageExitPressure(0), c.stages[1].p0);
    // hi = i0 - iexit of every stage, so the exit state the records imply is the one used.
    for (int k = 0; k < c.stageCount(); ++k) {
        EXPECT_NEAR(c.stages[static_cast<size_t>(k)].hi,
                    c.stages[static_cast<size_t>(k)].i0 - c.stageExitEnthalpy(k), 1e-6);
    }
    // A broken run gives its message and no cylinder.
    InputDataSet bad = input;
    bad.flow.flowRatio = "x";
    const CylinderRun failed = runCylinder(bad);
    EXPECT_FALSE(failed.cylinder.has_value());
    EXPECT_EQ(failed.error,
              "«x» — не число: \"Расход пара в переменном режиме в долях от G0\" (G/G0)");
}

}  // namespace
}  // namespace offdesign
