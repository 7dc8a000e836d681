// Characteristics with the inlet state held: each mode's ik is found so that the steam before
// the first stage is the base mode's; the exit pressure as a second axis; Flügel's swallowing
// line and the choked rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "calc/flugel_law.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "sweep/exit_enthalpy_search.h"
#include "sweep/sweep.h"
#include "tests/support/same_records.h"

namespace offdesign {
namespace {

SweepResult inletHeldSweep(int example, const std::vector<OperatingMode>& modes,
                           unsigned threads = 2) {
    const std::atomic<bool> never{false};
    return runSweep(exampleInputData(example, ','), modes, threads, never, {}, {},
                    HeldState::Inlet);
}

std::vector<OperatingMode> flowModes(double from, double to, double step) {
    std::vector<OperatingMode> modes;
    for (const double g : rangeValues(from, to, step).values) modes.emplace_back(g);
    return modes;
}

// At its own G/G0 and n the base mode needs no search: its ik is the typed one, and the run is
// the base run itself.
TEST(InletHeldSweep, ReproducesTheBaseModeAtItsOwnFlowAndSpeed) {
    for (const int example : {1, 2}) {
        SCOPED_TRACE(example);
        const InputDataSet input = exampleInputData(example, ',');
        const double g = *parseReal(input.flow.flowRatio);
        const SweepResult sweep = inletHeldSweep(example, {OperatingMode(g)});
        ASSERT_TRUE(sweep.base.cylinder) << sweep.base.error.value_or("");
        const ModeResult& mode = sweep.modes[0];
        ASSERT_TRUE(mode.cylinder) << mode.error.value_or("");
        EXPECT_NEAR(*mode.exitEnthalpy, *parseReal(input.flow.ik), 0.01);
        EXPECT_EQ(mode.runs, 1);
        EXPECT_TRUE(sameRecords(*mode.cylinder, *sweep.base.cylinder));
    }
}

// Every mode's i0торм of stage 1 is the base mode's within 0.01 kJ/kg; the exit enthalpy moves
// instead.
TEST(InletHeldSweep, EveryModeHoldsTheBaseInletEnthalpy) {
    for (const int example : {1, 2}) {
        SCOPED_TRACE(example);
        const SweepResult sweep = inletHeldSweep(example, flowModes(0.3, 1.2, 0.1));
        ASSERT_TRUE(sweep.base.inlet);
        const double target = sweep.base.inlet->i0torm;
        std::vector<double> exitEnthalpies;
        for (const ModeResult& mode : sweep.modes) {
            SCOPED_TRACE(mode.mode.flowRatio);
            ASSERT_TRUE(mode.cylinder) << mode.error.value_or("");
            EXPECT_LE(std::abs(mode.cylinder->stages.front().i0torm - target),
                      kInletEnthalpyTolerance);
            EXPECT_LE(mode.runs, 10);
            exitEnthalpies.push_back(*mode.exitEnthalpy);
        }
        // The expansion changes with the flow, so the exit enthalpy that holds the inlet does.
        EXPECT_GT(*std::max_element(exitEnthalpies.begin(), exitEnthalpies.end()) -
                      *std::min_element(exitEnthalpies.begin(), exitEnthalpies.end()),
                  1.0);
    }
}

// A mode of the sweep is a single run of the data set with the ik that the sweep found, bit for
// bit, whatever the thread count.
TEST(InletHeldSweep, AModeIsASingleRunWithTheIkFound) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<OperatingMode> modes = {OperatingMode(0.45), OperatingMode(1.1, 47.0),
                                              OperatingMode(0.8, std::nullopt, 0.05)};
    const SweepResult one = inletHeldSweep(1, modes, 1);
    const SweepResult two = inletHeldSweep(1, modes, 2);
    for (size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(i);
        const ModeResult& mode = one.modes[i];
        ASSERT_TRUE(mode.cylinder) << mode.error.value_or("");
        const CylinderRun run = runCylinder(singleRunInput(input, mode));
        ASSERT_TRUE(run.cylinder);
        EXPECT_TRUE(sameRecords(*mode.cylinder, *run.cylinder));
        ASSERT_TRUE(two.modes[i].cylinder);
        EXPECT_TRUE(sameRecords(*mode.cylinder, *two.modes[i].cylinder));
    }
}

TEST(InletHeldSweep, AModeThatCannotBeSolvedIsAGapWithItsMessage) {
    const SweepResult sweep = inletHeldSweep(1, {OperatingMode(0.0), OperatingMode(0.6)});
    EXPECT_FALSE(sweep.modes[0].cylinder);
    ASSERT_TRUE(sweep.modes[0].error);
    EXPECT_NE(sweep.modes[0].error->find("ik"), std::string::npos) << *sweep.modes[0].error;
    EXPECT_TRUE(sweep.modes[1].cylinder);
}

TEST(InletHeldSweep, WithoutABaseModeEveryModeSaysWhy) {
    InputDataSet input = exampleInputData(1, ',');
    input.flow.flowRatio = "x";
    const std::atomic<bool> never{false};
    const std::vector<OperatingMode> modes = {OperatingMode(0.6)};
    const SweepResult sweep = runSweep(input, modes, 1, never, {}, {}, HeldState::Inlet);
    EXPECT_FALSE(sweep.base.cylinder);
    ASSERT_TRUE(sweep.modes[0].error);
    EXPECT_NE(sweep.modes[0].error->find("Исходный режим не рассчитан"), std::string::npos);
}

// The exit pressure as a second axis: each pressure's modes together, the Pk text replaced.
TEST(ExitPressureAxis, ModesTakeEveryFlowAtEveryPressure) {
    const std::vector<double> flows = {0.5, 1.0};
    const std::vector<double> pressures = {0.04, 0.06};
    const auto modes = sweepModes(flows, {}, pressures);
    ASSERT_EQ(modes.size(), 4u);
    EXPECT_EQ(modes[0].exitPressure, 0.04);
    EXPECT_EQ(modes[1].flowRatio, 1.0);
    EXPECT_EQ(modes[2].exitPressure, 0.06);
    EXPECT_FALSE(modes[2].speed);
    const InputDataSet input = exampleInputData(1, ',');
    EXPECT_EQ(parseReal(inputForMode(input, modes[3]).flow.pk), 0.06);

    // A higher condenser pressure leaves the held inlet less heat drop: less power.
    const SweepResult sweep = inletHeldSweep(1, modes);
    for (const ModeResult& mode : sweep.modes) ASSERT_TRUE(mode.totals) << mode.error.value_or("");
    EXPECT_GT(sweep.modes[1].totals->power, sweep.modes[3].totals->power);
}

TEST(FlugelLaw, PassesThroughTheBaseModeExactly) {
    const SweepResult sweep = inletHeldSweep(1, {OperatingMode(0.6)});
    ASSERT_TRUE(sweep.base.inlet);
    const FlugelBase base{sweep.base.mode.flowRatio, sweep.base.inlet->p0,
                          *sweep.base.mode.exitPressure * 1e5, sweep.base.inlet->T0};
    EXPECT_EQ(flugelInletPressure(base, base.flowRatio, base.pk, base.T0), base.p0);
    // Twice the flow at the same temperature, against a negligible back pressure: about twice
    // the pressure.
    const FlugelBase open{1.0, 2e5, 0.0, 400};
    EXPECT_DOUBLE_EQ(flugelInletPressure(open, 2.0, 0.0, 400), 4e5);
    EXPECT_TRUE(std::isnan(flugelInletPressure({1.0, 1e5, 2e5, 400}, 1.0, 0, 400)));
}

TEST(ChokedRows, TheFirstAlongTheFlowIsNamed) {
    CylinderRecords cylinder;
    cylinder.stages.resize(3);
    EXPECT_FALSE(firstChokedRow(cylinder));
    cylinder.stages[2].M1 = 1.0;  // stage 3's nozzle row
    cylinder.stages[1].M2 = 1.2;  // stage 2's rotor row
    const auto row = firstChokedRow(cylinder);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->stage, 2);
    EXPECT_TRUE(row->rotor);
    EXPECT_EQ(chokedRowText(*row), "ступень 2, рабочая решётка");
}

}  // namespace
}  // namespace offdesign
