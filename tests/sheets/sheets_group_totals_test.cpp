// The group's totals of a single calculation are the quantities the characteristics' table gives
// its base mode, in the report's fixed notation and units.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "sheets/group_totals.h"
#include "sheets/mode_row.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

// The same data set goes two ways: through one cylinder run into groupTotals, and through a sweep
// whose base mode modeRow turns into numbers. Both must end in the same texts, so rounding,
// decimal comma and units are held as well as the quantities.
TEST(GroupTotals, AreTheBaseModesOfTheCharacteristics) {
    const InputDataSet input = exampleInputData(1, ',');
    const CylinderRun run = runCylinder(input);
    ASSERT_TRUE(run.cylinder) << run.error.value_or("");
    const std::vector<GroupTotalsLine> lines = groupTotals(*run.cylinder, ',');

    const std::atomic<bool> never{false};
    SweepOptions options;
    options.threads = 1;
    options.method = SweepMethod::Exact;
    // This mode plays no part in the comparison, which reads sweep.base alone.
    const std::vector<OperatingMode> modes = {{0.6, std::nullopt, std::nullopt}};
    const SweepResult sweep = runSweep(input, modes, never, options);
    const ModeRow base = modeRow(sweep.base, sweep.base, 6);
    struct Expected {
        const char* symbol;
        std::string value;
        const char* unit;
    };
    // Lines are matched by position, so the order here is part of what is tested. Only p0 is
    // rounded to significant digits; the others have a fixed number of decimals.
    const std::vector<Expected> expected = {
        {"ΣPi", fixedNumberText(base.powerKw, 1, ','), "кВт"},
        {"КПДoi", fixedNumberText(base.efficiency, 4, ','), "-"},
        {"Hi", fixedNumberText(base.usedHeatDropKj, 2, ','), "кДж/кг"},
        {"H0", fixedNumberText(base.isentropicHeatDropKj, 2, ','), "кДж/кг"},
        {"p0", significantFixedText(base.inletPressureBar, 5, ','), "бар"},
        {"t0", fixedNumberText(base.inletTemperatureC, 1, ','), "°C"},
        {"i0торм", fixedNumberText(base.inletEnthalpyKj, 2, ','), "кДж/кг"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].symbol, expected[i].symbol);
        EXPECT_EQ(lines[i].value, expected[i].value) << lines[i].symbol;
        EXPECT_EQ(lines[i].unit, expected[i].unit) << lines[i].symbol;
    }
    // Literal values catch a change that would shift both ways alike and so pass the loop above.
    EXPECT_EQ(lines[0].value, "31565,3");
    EXPECT_EQ(lines[1].value, "0,8458");
}

TEST(GroupTotals, WhatCannotBeHadSaysWhy) {
    // Empty records still give all seven lines: a dash stands for each value, and the unit's place
    // is never left empty, the first line using it for the reason.
    const std::vector<GroupTotalsLine> lines = groupTotals(CylinderRecords{}, ',');
    ASSERT_EQ(lines.size(), 7u);
    for (const GroupTotalsLine& line : lines) {
        EXPECT_EQ(line.value, "—") << line.symbol;
        EXPECT_FALSE(line.unit.empty()) << line.symbol;
    }
    EXPECT_EQ(lines[0].unit, "Нет ни одной рассчитанной ступени");
}

}  // namespace
}  // namespace offdesign
