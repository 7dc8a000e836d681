// Results that cannot describe a working stage are warned about, though the run completed: what
// a student would otherwise hand in as an ordinary result.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "calc/limit_load.h"
#include "calc/result_warnings.h"
#include "input/examples.h"
#include "input/stage_row.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

// The cylinder of example 1 as changed, with the inlet state held as in the base mode (the
// modes an engineer looks at): its ik found by a sweep of one mode.
CylinderRecords inletHeld(double flowRatio, std::optional<double> exitPressure = std::nullopt) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<OperatingMode> modes = {{flowRatio, std::nullopt, exitPressure}};
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.threads = 1;
    options.method = SweepMethod::Exact;
    options.decimalSeparator = ',';
    const SweepResult sweep = runSweep(input, modes, never, options);
    EXPECT_TRUE(sweep.modes[0].cylinder) << sweep.modes[0].error.value_or("");
    return sweep.modes[0].cylinder.value_or(CylinderRecords{});
}

CylinderRecords changedExample(const std::function<void(InputDataSet&)>& change) {
    InputDataSet input = exampleInputData(1, ',');
    change(input);
    const CylinderRun run = runCylinder(input);
    EXPECT_TRUE(run.cylinder) << run.error.value_or("");
    return run.cylinder.value_or(CylinderRecords{});
}

struct WarningCase {
    const char* what;
    std::function<CylinderRecords()> cylinder;
    std::vector<std::string> beginnings;  // of the warnings, in order
    int stage;                            // of the first
};

const WarningCase kCases[] = {
    {"a nozzle velocity coefficient of 1,5 at stage 3",
     [] {
         return changedExample([](InputDataSet& d) {
             d.setStageCell(3, 6, static_cast<int>(StageRow::Fi01), "1,5");
         });
     },
     {"Ступень 3: потеря в сопловой решётке dHc = -", "Ступень 3: КПДол = 1,",
      "Ступень 3: КПДoi = 1,"},
     3},
    {"example 1 at G/G0 = 0,3 with the inlet held",
     [] { return inletHeld(0.3); },
     {"Ступень 6 работает в вентиляционном режиме: Pi = -"},
     6},
    {"example 1 at G/G0 = 1 and Pk = 0,03 bar, the inlet held",
     [] { return inletHeld(1.0, 0.03); },
     {"Ступень 6 за предельным режимом: расширение в косом срезе рабочей решётки исчерпано: "
      "осевая составляющая скорости на выходе достигла скорости звука (осевое число Маха 1,1"},
     6},
};

TEST(ResultWarnings, NameTheStageAndWhatItsResultsCannotBe) {
    for (const WarningCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<ResultWarning> warnings = checkResults(c.cylinder(), ',');
        ASSERT_EQ(warnings.size(), c.beginnings.size());
        for (size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_EQ(warnings[i].message.rfind(c.beginnings[i], 0), 0u) << warnings[i].message;
        }
        EXPECT_EQ(warnings.front().stage, c.stage);
        EXPECT_FALSE(warnings.front().rows.empty());
    }
}

// A warning is a sentence: its numbers keep four significant digits but never take an exponent,
// however small or large they are.
TEST(ResultWarnings, NumbersAreWrittenWithoutAnExponent) {
    CylinderRecords cylinder = changedExample([](InputDataSet&) {});
    StageRecord& last = cylinder.stages.back();
    last.h0 = -0.013;  // J/kg
    last.Pi = -12345678;
    last.hi = -1.3e-2;
    std::vector<std::string> messages;
    for (const ResultWarning& w : checkResults(cylinder, ',')) messages.push_back(w.message);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Pi = -12346 кВт, hi = -0,000013 кДж/кг"), std::string::npos)
        << messages[0];
    EXPECT_NE(messages[1].find("h0 = -0,000013 кДж/кг"), std::string::npos) << messages[1];
    for (const std::string& m : messages) EXPECT_EQ(m.find("e-0"), std::string::npos) << m;
}

TEST(ResultWarnings, BothExamplesAsTheyComeAreQuiet) {
    for (const int example : {1, 2}) {
        const CylinderRun run = runCylinder(exampleInputData(example, ','));
        ASSERT_TRUE(run.cylinder);
        EXPECT_TRUE(checkResults(*run.cylinder, ',').empty()) << "example " << example;
    }
}

// The power of example 1 at the full flow peaks where its last rotor row reaches its limit load:
// the axial component of its exit velocity reaches the speed of sound between 0,035 and 0,03 bar.
TEST(LimitLoad, IsWhereTheLastStagesAxialExitVelocityIsSonic) {
    const CylinderRecords above = inletHeld(1.0, 0.04);
    const CylinderRecords below = inletHeld(1.0, 0.03);
    EXPECT_TRUE(limitLoads(above).empty());
    const std::vector<LimitLoad> limits = limitLoads(below);
    ASSERT_EQ(limits.size(), 1u);
    EXPECT_EQ(limits[0].stage, 6);
    EXPECT_TRUE(limits[0].rotor);
    EXPECT_LT(axialExitMach(above, 5, true), 1);
    EXPECT_GT(axialExitMach(below, 5, true), 1);
}

}  // namespace
}  // namespace offdesign
