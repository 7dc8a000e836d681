// The warm sweep against the exact method, mode by mode and quantity by quantity, over the
// benchmark's range of both examples: every number the sheets show and the totals within 5e-5,
// each against the larger of itself and the size of what it is made of. With the inlet held each
// warm mode is compared with the exact run at the ik the warm search found, since two searches
// may stop anywhere within the inlet tolerance and so at different ik.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "input/examples.h"
#include "input/number_text.h"
#include "results/result_sheets.h"
#include "sweep/exit_enthalpy_search.h"
#include "sweep/sweep.h"
#include "tests/support/same_records.h"

namespace offdesign {
namespace {

constexpr double kLargestDifference = 5e-5;

// What a shown quantity's difference is measured against besides its own value, in the unit
// the sheet shows it in; 0 for none.
double scaleOf(const ResultRow& row, const StageRecord& exact) {
    const std::string_view symbol = row.symbol;
    const double heatDrop = std::abs(exact.h0torm) / 1000;  // kJ/kg
    // Heat drops and losses are parts of the stage's heat drop h0торм.
    if (symbol.starts_with("dH") || symbol.starts_with("h0") || symbol == "hi") return heatDrop;
    // The efficiencies and the reaction are such parts divided by h0торм.
    if (symbol == "КПДол" || symbol == "КПДoi" || symbol == "ro") return 1;
    // Power is G hi: against G h0торм, kW.
    if (symbol == "Pi" && exact.hi != 0) return std::abs(exact.Pi / exact.hi) * heatDrop;
    return 0;
}

// p1крит...x2крит: the throat state of a choked row.
bool isThroatState(const ResultRow& row) {
    return std::string_view(row.symbol).find("крит") != std::string_view::npos;
}

bool rowChoked(const ResultRow& row, const StageRecord& r) {
    return row.symbol[1] == '1' ? r.M1 > 1 : r.M2 > 1;
}

double relative(double exact, double warm, double scale) {
    if (exact == warm) return 0;
    return std::abs(warm - exact) / std::max(std::abs(exact), scale);
}

// The largest difference seen, and where.
struct Largest {
    double value = 0;
    std::string where;
    void see(double difference, const std::string& place) {
        if (difference > value) {
            value = difference;
            where = place;
        }
    }
};

void compareModes(const ModeResult& exact, const ModeResult& warm, Largest& largest,
                  const std::string& tag) {
    ASSERT_TRUE(exact.cylinder) << tag << ": " << exact.error.value_or("");
    ASSERT_TRUE(warm.cylinder) << tag << ": " << warm.error.value_or("");
    ASSERT_EQ(exact.cylinder->stageCount(), warm.cylinder->stageCount());
    for (int k = 0; k < exact.cylinder->stageCount(); ++k) {
        const StageRecord& a = exact.cylinder->stages[static_cast<size_t>(k)];
        const StageRecord& b = warm.cylinder->stages[static_cast<size_t>(k)];
        for (const ResultSheet sheet : {ResultSheet::Main, ResultSheet::Additional}) {
            for (const ResultRow& row : resultRows(sheet)) {
                // Outside choking a throat state is whatever an earlier iteration left.
                if (isThroatState(row) && !(rowChoked(row, a) && rowChoked(row, b))) continue;
                largest.see(relative(shownValue(row, a), shownValue(row, b), scaleOf(row, a)),
                            tag + ", stage " + std::to_string(k + 1) + ", " + row.symbol);
            }
        }
    }
    ASSERT_TRUE(exact.totals && warm.totals && exact.inlet && warm.inlet) << tag;
    const std::pair<double, double> totals[] = {
        {exact.totals->power, warm.totals->power},
        {exact.totals->internalEfficiency, warm.totals->internalEfficiency},
        {exact.totals->usedHeatDrop, warm.totals->usedHeatDrop},
        {exact.totals->isentropicHeatDrop, warm.totals->isentropicHeatDrop},
        {exact.inlet->p0, warm.inlet->p0},
        {exact.inlet->T0, warm.inlet->T0},
        {exact.inlet->i0torm, warm.inlet->i0torm},
    };
    for (const auto& [a, b] : totals) largest.see(relative(a, b, 0), tag + ", totals");
}

std::vector<OperatingMode> benchmarkModes() {
    const RangeValues flows = rangeValues(0.2, 1.19, 0.01);
    return sweepModes(flows.values, {});
}

SweepResult sweep(int example, HeldState held, SweepMethod method) {
    const std::atomic<bool> never{false};
    const std::vector<OperatingMode> modes = benchmarkModes();
    SweepOptions options;
    options.threads = 2;
    options.held = held;
    options.method = method;
    return runSweep(exampleInputData(example, ','), modes, never, options);
}

TEST(WarmSweep, ExitHeldModesLieWithinTheToleranceOfTheExactOnes) {
    for (const int example : {1, 2}) {
        const SweepResult exact = sweep(example, HeldState::Exit, SweepMethod::Exact);
        const SweepResult warm = sweep(example, HeldState::Exit, SweepMethod::Warm);
        ASSERT_EQ(exact.modes.size(), warm.modes.size());
        Largest largest;
        for (size_t i = 0; i < exact.modes.size(); ++i) {
            compareModes(exact.modes[i], warm.modes[i], largest,
                         "example " + std::to_string(example) + ", G/G0 " +
                             numberText(exact.modes[i].mode.flowRatio, 3));
            EXPECT_EQ(warm.modes[i].runs, 1);
        }
        EXPECT_LE(largest.value, kLargestDifference) << largest.where;
    }
}

TEST(WarmSweep, InletHeldModesLieWithinTheToleranceOfTheExactRunAtTheirIk) {
    for (const int example : {1, 2}) {
        const InputDataSet input = exampleInputData(example, ',');
        const SweepResult warm = sweep(example, HeldState::Inlet, SweepMethod::Warm);
        ASSERT_TRUE(warm.base.inlet);
        Largest largest;
        int runs = 0;
        for (const ModeResult& mode : warm.modes) {
            const std::string tag = "example " + std::to_string(example) + ", G/G0 " +
                                    numberText(mode.mode.flowRatio, 3);
            ASSERT_TRUE(mode.cylinder) << tag << ": " << mode.error.value_or("");
            EXPECT_LE(std::abs(mode.inlet->i0torm - warm.base.inlet->i0torm),
                      kInletEnthalpyTolerance)
                << tag;
            runs += mode.runs;
            const ModeResult exact = runBaseMode(singleRunInput(input, mode));
            compareModes(exact, mode, largest, tag);
            // The help's promise, as a user checks it: the mode calculated on its own with the
            // sweep's ik holds the inlet too.
            ASSERT_TRUE(exact.inlet) << tag;
            EXPECT_LE(std::abs(exact.inlet->i0torm - warm.base.inlet->i0torm),
                      kInletEnthalpyTolerance)
                << tag;
        }
        EXPECT_LE(largest.value, kLargestDifference) << largest.where;
        // The slope runs included: continuation finds most modes with their first trial.
        EXPECT_LE(runs, 2 * static_cast<int>(warm.modes.size()));
    }
}

// Work units are fixed by the modes alone, so the thread count changes nothing, to the bit, and
// neither do steps mode by mode on the caller's thread.
TEST(WarmSweep, TheSameBitsOnOneTwoAndEightThreadsAndInSteps) {
    const InputDataSet input = exampleInputData(1, ',');
    // 48 modes of one curve make two work units, the second pressure two more.
    const RangeValues flows = rangeValues(0.25, 1.2, 0.02);
    const std::vector<double> pressures = {0.03, 0.05};
    const std::vector<OperatingMode> modes = sweepModes(flows.values, {}, pressures);
    const std::atomic<bool> never{false};
    for (const HeldState held : {HeldState::Inlet, HeldState::Exit}) {
        SweepOptions options;
        options.held = held;
        options.threads = 1;
        const SweepResult one = runSweep(input, modes, never, options);
        std::vector<SweepResult> others;
        for (const unsigned threads : {2u, 8u}) {
            options.threads = threads;
            others.push_back(runSweep(input, modes, never, options));
        }
        size_t reported = 0;
        options.progress = [&reported](size_t, size_t) { ++reported; };
        SweepSteps steps(input, modes, options);
        while (!steps.done()) steps.runNext();
        EXPECT_EQ(reported, modes.size());
        others.push_back(std::move(steps).result());
        for (size_t k = 0; k < others.size(); ++k) {
            const SweepResult& many = others[k];
            EXPECT_FALSE(many.cancelled);
            ASSERT_EQ(many.modes.size(), one.modes.size());
            for (size_t i = 0; i < modes.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "run " << k << ", mode " << i);
                const ModeResult& a = one.modes[i];
                const ModeResult& b = many.modes[i];
                ASSERT_TRUE(a.cylinder && b.cylinder);
                EXPECT_TRUE(sameRecords(*a.cylinder, *b.cylinder));
                EXPECT_EQ(a.exitEnthalpy, b.exitEnthalpy);
                EXPECT_EQ(a.runs, b.runs);
                EXPECT_EQ(a.totals->power, b.totals->power);
            }
        }
    }
}

// Steps stopped between modes leave the rest not run, as a cancel does.
TEST(WarmSweep, StepsStoppedEarlyAreACancelledSweep) {
    const std::vector<OperatingMode> modes = {{0.6}, {0.7}, {0.8}, {0.9}};
    SweepSteps steps(exampleInputData(1, ','), modes, {});
    EXPECT_TRUE(steps.base().cylinder);
    for (int i = 0; i < 3; ++i) steps.runNext();
    EXPECT_EQ(steps.finished(), 3u);
    const SweepResult partial = std::move(steps).result();
    EXPECT_TRUE(partial.cancelled);
    EXPECT_TRUE(partial.modes[2].ran && partial.modes[2].cylinder);
    EXPECT_FALSE(partial.modes[3].ran);
}

// The options' exact method is the earlier sweep: each mode a single run of its data set, bit
// for bit, with the ik it found.
TEST(WarmSweep, TheExactMethodGivesSingleRuns) {
    const InputDataSet input = exampleInputData(2, ',');
    const std::vector<OperatingMode> modes = {{0.5}, {0.9, 80.0}, {1.1}};
    const std::atomic<bool> never{false};
    for (const HeldState held : {HeldState::Inlet, HeldState::Exit}) {
        SweepOptions options;
        options.held = held;
        options.method = SweepMethod::Exact;
        const SweepResult sweep = runSweep(input, modes, never, options);
        EXPECT_EQ(sweep.method, SweepMethod::Exact);
        for (size_t i = 0; i < modes.size(); ++i) {
            SCOPED_TRACE(i);
            const ModeResult& mode = sweep.modes[i];
            ASSERT_TRUE(mode.cylinder) << mode.error.value_or("");
            const CylinderRun run = runCylinder(singleRunInput(input, mode));
            ASSERT_TRUE(run.cylinder);
            EXPECT_TRUE(sameRecords(*mode.cylinder, *run.cylinder));
        }
    }
}

}  // namespace
}  // namespace offdesign
