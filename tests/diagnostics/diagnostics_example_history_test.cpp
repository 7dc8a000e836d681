// The shipped example history, dist/examples/example-2-history.csv: example 2's machine over five
// tests in two years, as its instruments read (made by the program's own calculation with a fixed
// seed): stage 2 fouling, stage 4 losing efficiency, 0,05 % noise on the pressures and 0,2 K on
// the thermometers, rounded as the instruments show them, and one thermometer (t0_3 at the third
// test's second load) reading 12 K high. Fitted with the instruments' own uncertainties. The test
// makes the file again and holds it to the shipped bytes (OFFDESIGN_WRITE_EXAMPLE=1 writes it
// instead), then checks what the program finds in it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "diagnostics/flow_path_diagnosis.h"
#include "files/measurement_file.h"
#include "input/examples.h"
#include "tests/support/measured_machine.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(OFFDESIGN_SOURCE_DIR) / "dist/examples/example-2-history.csv";

TestDate at(const char* text) { return *parseTestDate(text).date; }

// The history's table as the test department writes it: the date with the time of the first
// load, pressures with five digits, temperatures to a tenth of a degree.
std::string historyText() {
    test::HistoryPlan plan;
    plan.dates = {at("14.03.2024 10:00"), at("19.09.2024 09:30"), at("18.03.2025 10:00"),
                  at("24.09.2025 11:00"), at("12.03.2026 09:00")};
    plan.flows = {0.7, 0.85, 1.0};
    plan.drifts = {{2, -0.003, -0.015, 0, 0}, {4, 0, 0, 0, -0.012}};
    plan.with.temperatures = true;
    plan.pressureShare = 0.0005;
    plan.temperatureSigma = 0.2;
    plan.seed = 20260312;
    const InputDataSet design = exampleInputData(2, ',');
    std::optional<Measurements> m = test::measuredHistory(design, plan);
    EXPECT_TRUE(m);
    if (!m) return {};
    *m->loads[7].inletTemperatures[2] += 12;  // the thermometer that read high once
    files::MeasurementTable table;
    table.headings = {"Дата", "G/G0", "Pk", "tk"};
    for (int k = 1; k <= 6; ++k) table.headings.push_back("p0_" + std::to_string(k));
    for (int k = 1; k <= 6; ++k) table.headings.push_back("t0_" + std::to_string(k));
    for (size_t l = 0; l < m->loads.size(); ++l) {
        const LoadMeasurement& load = m->loads[l];
        // The loads of a test an hour and a half apart.
        TestDate taken = *load.date;
        taken.minutes += static_cast<int>(l % plan.flows.size()) * 90;
        std::vector<std::string> row = {testDateText(taken), numberText(load.flowRatio, 6, ','),
                                        numberText(load.exitPressure, 5, ','),
                                        fixedNumberText(*load.exitTemperature, 1, ',')};
        for (const auto& p : load.inletPressures) row.push_back(numberText(*p, 5, ','));
        for (const auto& t : load.inletTemperatures) row.push_back(fixedNumberText(*t, 1, ','));
        table.rows.push_back(std::move(row));
    }
    return files::measurementTableText(table);
}

TEST(ExampleHistory, TheShippedFileIsWhatTheMachineReads) {
    const std::string made = historyText();
    if (std::getenv("OFFDESIGN_WRITE_EXAMPLE")) {
        test::writeFile(kShipped, made);
    }
    EXPECT_EQ(test::readFile(kShipped), made);
}

// What the README says the program finds in it.
TEST(ExampleHistory, FindsTheFoulingTheLostEfficiencyAndTheThermometer) {
    const files::MeasurementTableRead table = files::readMeasurementTable(test::readFile(kShipped));
    ASSERT_TRUE(table.table) << table.error.value_or("");
    const MeasurementsRead read = measurementsOf(*table.table, 6, LoadPlaces::FileLines);
    ASSERT_TRUE(read.measurements) << read.error.value_or("");
    const std::atomic<bool> never{false};
    DiagnosisOptions options;
    options.decimalSeparator = ',';
    options.sigmas.pressureSigmaPercent = 0.05;
    options.sigmas.temperatureSigma = 0.2;
    const Diagnosis d =
        diagnoseFlowPath(exampleInputData(2, ','), *read.measurements, options, never);
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_EQ(d.tests.size(), 5u);
    ASSERT_EQ(d.trends.size(), 6u);
    for (const StageTrend& t : d.trends) {
        SCOPED_TRACE(t.stage);
        EXPECT_EQ(t.flagged, t.stage == 2 || t.stage == 4);
    }
    EXPECT_NEAR(d.trends[1].area->rate, -0.015, 3 * d.trends[1].area->rateSigma());
    EXPECT_NEAR(d.trends[3].velocity->rate, -0.012, 3 * d.trends[3].velocity->rateSigma());
    EXPECT_EQ(d.trends[1].pattern, ChangePattern::Narrowing);
    EXPECT_EQ(d.trends[3].pattern, ChangePattern::ProfileDamage);
    ASSERT_TRUE(d.trends[1].forecast);
    const auto named = [&](const std::string& start) {
        return std::any_of(d.warnings.begin(), d.warnings.end(), [&](const std::string& w) {
            return w.rfind(start, 0) == 0 && w.find("исключено из подбора") != std::string::npos;
        });
    };
    EXPECT_TRUE(named("Испытание 18.03.2025 10:00: Нагрузка 2 (G/G0 = 0,85), t0_3: измерено "));
    const std::string summary = trendSentence(d.trends[1], ',');
    EXPECT_EQ(summary.rfind("Ступень 2: площадь −1,4", 0), 0u) << summary;
    EXPECT_NE(summary.find("−5 % будет достигнуто около "), std::string::npos) << summary;
}

}  // namespace
}  // namespace offdesign
