// What a sweep with the inlet held says when it cannot go on: a base mode that cannot be
// calculated is named once as the cause, and an ik search whose root lies where runs fail stops
// after a few runs and says so.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "input/examples.h"
#include "input/number_text.h"
#include "sweep/exit_enthalpy_search.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

SweepResult inletHeld(const InputDataSet& input, const std::vector<OperatingMode>& modes,
                      SweepMethod method) {
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.threads = 2;
    options.method = method;
    return runSweep(input, modes, never, options);
}

struct BaseCase {
    const char* what;
    const char* flowRatio;  // the data set's texts
    const char* pk;
    std::vector<OperatingMode> modes;
    const char* named;  // the part of the message that names the base mode
};

TEST(SweepFailures, ABaseModeThatCannotBeCalculatedIsTheOneCause) {
    const std::vector<BaseCase> cases = {
        {"too large a flow", "2", "0,034", {{0.5}, {1.0}}, "G/G0 = 2, Pk = 0,034 бар"},
        {"Pk not a number, though every mode gives its own",
         "0,6",
         "0,034.",
         {{0.6, std::nullopt, 0.04}, {0.8, std::nullopt, 0.04}},
         "Pk = 0,034. бар"},
    };
    for (const BaseCase& c : cases) {
        for (const SweepMethod method : {SweepMethod::Warm, SweepMethod::Exact}) {
            SCOPED_TRACE(c.what);
            InputDataSet input = exampleInputData(1, ',');
            input.flow.flowRatio = c.flowRatio;
            input.flow.pk = c.pk;
            std::vector<size_t> progress;
            const std::atomic<bool> never{false};
            SweepOptions options;
            options.method = method;
            options.progress = [&](size_t done, size_t) { progress.push_back(done); };
            const SweepResult sweep = runSweep(input, c.modes, never, options);
            ASSERT_TRUE(sweep.baseFailure);
            const std::string& message = *sweep.baseFailure;
            EXPECT_TRUE(contains(message, c.named)) << message;
            EXPECT_TRUE(contains(message, *sweep.base.error)) << message;
            EXPECT_TRUE(contains(message, "измените G/G0 или Pk исходного режима")) << message;
            EXPECT_TRUE(contains(message, "ik задано")) << message;
            EXPECT_FALSE(sweep.cancelled);
            EXPECT_EQ(progress.size(), c.modes.size());
            // Scripts read the base mode's kind of failure in every mode it stops.
            ASSERT_TRUE(sweep.base.errorKind);
            EXPECT_EQ(sweep.baseFailureKind, sweep.base.errorKind);
            for (const ModeResult& mode : sweep.modes) {
                EXPECT_TRUE(mode.ran);
                EXPECT_EQ(mode.runs, 0);
                EXPECT_EQ(mode.error, kBaseModeNotCalculated);
                EXPECT_EQ(mode.errorKind, sweep.base.errorKind);
                EXPECT_FALSE(mode.cylinder);
            }
        }
    }
}

// With the exit held the modes do not depend on the base mode: they run.
TEST(SweepFailures, WithTheExitHeldAFailedBaseModeStopsNoMode) {
    InputDataSet input = exampleInputData(1, ',');
    input.flow.flowRatio = "2";
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.held = HeldState::Exit;
    const std::vector<OperatingMode> modes = {{0.6}};
    const SweepResult sweep = runSweep(input, modes, never, options);
    EXPECT_TRUE(sweep.base.error);
    EXPECT_FALSE(sweep.baseFailure);
    EXPECT_TRUE(sweep.modes[0].cylinder) << sweep.modes[0].error.value_or("");
}

struct BandCase {
    int example;
    std::vector<OperatingMode> modes;  // the last is the one whose root lies among failures
    SweepMethod method;
};

// Runs fail over the whole way from the last ik that ran short of the root: example 1 at these
// flows fails in pass 1 above 2417, 2390 and 2360 kJ/kg by the exact method, and at G/G0 1.9 by
// the warm one too (which reaches 1.85 from the modes before); example 2 at G/G0 8 fails by the
// exact method from about 2745.7 to 2750 kJ/kg, where the root is. The earlier search went back
// and forth for all its 30 runs.
TEST(SweepFailures, ARootWhereRunsFailIsNamedAfterAFewRuns) {
    const std::vector<BandCase> cases = {
        {1, {{1.78}}, SweepMethod::Exact},
        {1, {{1.79}}, SweepMethod::Exact},
        {1, {{1.80}}, SweepMethod::Exact},
        {2, {{8.0}}, SweepMethod::Exact},
        {1, {{1.8}, {1.85}, {1.9}}, SweepMethod::Warm},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "example " << c.example << ", G/G0 " << c.modes.back().flowRatio
                     << (c.method == SweepMethod::Warm ? ", warm" : ""));
        const InputDataSet input = exampleInputData(c.example, ',');
        const SweepResult sweep = inletHeld(input, c.modes, c.method);
        const ModeResult& mode = sweep.modes.back();
        ASSERT_TRUE(mode.error);
        ASSERT_TRUE(mode.failingBeyond) << *mode.error;
        EXPECT_FALSE(mode.failsBelow);
        EXPECT_EQ(*mode.error,
                  "Не удалось подобрать ik: расход слишком велик: состояние перед группой не "
                  "удержать при ik выше " +
                      numberText(*mode.failingBeyond, 6) + " кДж/кг");
        EXPECT_LE(mode.runs, 12);
        EXPECT_EQ(mode.errorKind, ErrorKind::NotConverged);  // no ik, though runs ran
        // The ik named ran, short of the inlet state held.
        InputDataSet single = inputForMode(input, mode.mode);
        single.flow.ik = numberText(*mode.failingBeyond, 17);
        const ModeResult atTheEdge = runBaseMode(single);
        if (c.method == SweepMethod::Exact) {
            ASSERT_TRUE(atTheEdge.inlet) << atTheEdge.error.value_or("");
            EXPECT_LT(atTheEdge.inlet->i0torm, sweep.base.inlet->i0torm - kInletEnthalpyTolerance);
        }
    }
}

TEST(SweepFailures, TheFailingBandMessageTakesTheCallersSeparator) {
    EXPECT_EQ(failingBandMessage(2390.5, false, ','),
              "расход слишком велик: состояние перед группой не удержать при ik выше 2390,5 "
              "кДж/кг");
    EXPECT_EQ(failingBandMessage(2745.25, true),
              "состояние перед группой не удержать: расчёты при ik ниже 2745.25 кДж/кг не "
              "выполняются");
}

// A search that never gets a run going still says which ik failed, as before.
TEST(SweepFailures, AStartThatFailsIsNamed) {
    const InputDataSet input = exampleInputData(1, ',');
    for (const SweepMethod method : {SweepMethod::Warm, SweepMethod::Exact}) {
        const SweepResult sweep = inletHeld(input, {OperatingMode(0.0)}, method);
        ASSERT_TRUE(sweep.modes[0].error);
        EXPECT_TRUE(contains(*sweep.modes[0].error, "расчёт при ik = 2358.9 кДж/кг не выполнен"))
            << *sweep.modes[0].error;
        EXPECT_FALSE(sweep.modes[0].failingBeyond);
        // What the failed run met, and where.
        EXPECT_TRUE(sweep.modes[0].errorKind);
        EXPECT_NE(sweep.modes[0].errorKind, ErrorKind::NotConverged);
        EXPECT_EQ(sweep.modes[0].errorStage, 6);
    }
}

// With the exit held a failed mode is its run's failure: its kind and stage, as calc gives them.
TEST(SweepFailures, AFailedRunGivesItsKindAndStage) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.held = HeldState::Exit;
    const std::vector<OperatingMode> modes = {{0.0}, {0.6}};
    const SweepResult sweep = runSweep(input, modes, never, options);
    ASSERT_TRUE(sweep.modes[0].error);
    EXPECT_TRUE(sweep.modes[0].errorKind);
    EXPECT_EQ(sweep.modes[0].errorStage, 6);
    EXPECT_FALSE(sweep.modes[1].errorKind);
    EXPECT_FALSE(sweep.modes[1].errorStage);
}

// Without a count of stages, the stage count's kind.
TEST(SweepFailures, AStageCountThatIsNoneGivesItsKind) {
    for (const auto& [z, kind] :
         {std::pair{"шесть", ErrorKind::NotAnInteger}, std::pair{"0", ErrorKind::NoStages},
          std::pair{"1000", ErrorKind::TooManyStages}}) {
        SCOPED_TRACE(z);
        InputDataSet input = exampleInputData(1, ',');
        input.flow.z = z;
        const SweepResult sweep = inletHeld(input, {OperatingMode(0.6)}, SweepMethod::Warm);
        ASSERT_TRUE(sweep.baseFailure);
        EXPECT_EQ(sweep.baseFailureKind, kind);
        EXPECT_EQ(sweep.modes[0].errorKind, kind);
    }
}

}  // namespace
}  // namespace offdesign
