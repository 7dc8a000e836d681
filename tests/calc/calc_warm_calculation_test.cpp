// The warm run beside the exact one: it reads, reports and fails as the exact run does, it
// depends on nothing but its data set and the starts it is given, and keeping the starts of an
// exact run changes nothing in it.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "input/examples.h"
#include "tests/support/iteration_bounds.h"

namespace offdesign {
namespace {

struct Report {
    int stage;
    int stageCount;
    StageRecord record;
};

class AllReports : public CalculationObserver {
  public:
    void stageCalculated(int stage, int stageCount, const StageRecord& record) override {
        reports.push_back({stage, stageCount, record});
    }
    std::vector<Report> reports;
};

bool sameReports(const std::vector<Report>& a, const std::vector<Report>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].stage != b[i].stage || a[i].stageCount != b[i].stageCount ||
            std::memcmp(&a[i].record, &b[i].record, sizeof(StageRecord)) != 0) {
            return false;
        }
    }
    return true;
}

TEST(WarmCalculation, KeepingTheStartsOfAnExactRunChangesNothingInIt) {
    for (const int example : {1, 2}) {
        SCOPED_TRACE(example);
        const InputDataSet input = exampleInputData(example, ',');
        AllReports plain;
        AllReports keeping;
        RunStart reached;
        const CalculationOutcome a = runCalculation(input, plain);
        const CalculationOutcome b = runCalculation(input, keeping, {}, &reached);
        EXPECT_TRUE(sameReports(plain.reports, keeping.reports));
        EXPECT_EQ(a.propertyCalls, b.propertyCalls);
        // Every pass, every column, every iteration that has a start.
        ASSERT_EQ(reached.passes.size(), static_cast<size_t>(kPassCount));
        for (const std::vector<StageStart>& pass : reached.passes) {
            ASSERT_EQ(pass.size(), 6u);
            for (const StageStart& start : pass) {
                EXPECT_TRUE(start.KPDol && start.SumdH && start.w2);
            }
        }
    }
}

TEST(WarmCalculation, DependsOnTheDataSetAndItsStartsAlone) {
    const InputDataSet input = exampleInputData(1, ',');
    RunStart base;
    AllReports exact;
    ASSERT_FALSE(runCalculation(input, exact, {}, &base).error);
    const RunStart kept = base;
    InputDataSet other = input;
    other.flow.flowRatio = "0,75";
    AllReports first;
    AllReports second;
    RunStart reachedFirst;
    RunStart reachedSecond;
    ASSERT_FALSE(runWarmCalculation(other, first, &base, reachedFirst).error);
    // A warm run in between, from elsewhere, leaves nothing behind.
    AllReports between;
    RunStart reachedBetween;
    ASSERT_FALSE(runWarmCalculation(input, between, nullptr, reachedBetween).error);
    ASSERT_FALSE(runWarmCalculation(other, second, &base, reachedSecond).error);
    EXPECT_TRUE(sameReports(first.reports, second.reports));
    // The starts given are read, not changed.
    ASSERT_EQ(base.passes.size(), kept.passes.size());
    for (size_t p = 0; p < base.passes.size(); ++p) {
        for (size_t j = 0; j < base.passes[p].size(); ++j) {
            EXPECT_EQ(base.passes[p][j].KPDol, kept.passes[p][j].KPDol);
            EXPECT_EQ(base.passes[p][j].w2, kept.passes[p][j].w2);
        }
    }
    // A different mode converges elsewhere.
    EXPECT_FALSE(sameReports(first.reports, exact.reports));
}

struct TextCase {
    const char* what;
    void (*spoil)(InputDataSet&);
};

// A bad text is met by the warm run where the exact run meets it: the same message, the same
// text, the same stage and pass, after the same stages were reported.
TEST(WarmCalculation, MeetsABadTextWhereTheExactRunMeetsIt) {
    const TextCase cases[] = {
        {"SumdH0", [](InputDataSet& d) { d.flow.sumdH0 = "1,2,3"; }},
        {"F1 of the third stage", [](InputDataSet& d) { d.setStageCell(4, 6, 13, "abc"); }},
        {"ik", [](InputDataSet& d) { d.flow.ik = "?"; }},
        {"too many stages", [](InputDataSet& d) { d.flow.z = "101"; }},
        {"a stage column missing", [](InputDataSet& d) { d.flow.z = "7"; }},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        InputDataSet input = exampleInputData(2, ',');
        c.spoil(input);
        AllReports exact;
        AllReports warm;
        RunStart reached;
        const CalculationOutcome a = runCalculation(input, exact);
        const CalculationOutcome b = runWarmCalculation(input, warm, nullptr, reached);
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error, b.error);
        EXPECT_EQ(a.badText, b.badText);
        EXPECT_EQ(a.errorStage, b.errorStage);
        EXPECT_EQ(a.errorPass, b.errorPass);
        EXPECT_EQ(exact.reports.size(), warm.reports.size());
    }
}

// Without starts a warm run meets the method's guesses where the exact run does, so an iteration
// held to one cycle fails in the same place.
TEST(WarmCalculation, KeepsEveryIterationsBound) {
    for (const test::IterationBoundCase& c : test::kIterationBoundCases) {
        SCOPED_TRACE(c.iteration);
        IterationLimits limits;
        c.tighten(limits);
        AllReports exact;
        AllReports warm;
        RunStart reached;
        const InputDataSet input = exampleInputData(1, ',');
        const CalculationOutcome a = runCalculation(input, exact, limits);
        const CalculationOutcome b = runWarmCalculation(input, warm, nullptr, reached, limits);
        ASSERT_TRUE(b.error);
        EXPECT_EQ(a.error, b.error);
        EXPECT_NE(b.error->find(c.iteration), std::string::npos) << *b.error;
    }
}

}  // namespace
}  // namespace offdesign
