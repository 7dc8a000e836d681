// The diagnostics find a changed stage in measurements made by the program itself on a flow path
// whose areas were changed: noise-free to within the fit's own accuracy, with noise within their
// stated uncertainty.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <random>

#include "calc/cylinder_records.h"
#include "diagnostics/flow_path_diagnosis.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "input/stage_row.h"
#include "sheets/diagnosis_tables.h"
#include "tests/support/measured_machine.h"

namespace offdesign {
namespace {

using test::Instruments;
using test::scaleAreas;
using test::scaleStage;
using test::scaleVelocity;

// What instruments on the changed machine read at G/G0 = flowRatio (its exit state the
// input's), by the exact method.
LoadMeasurement measure(const InputDataSet& machine, double flowRatio, const Instruments& with) {
    const std::optional<LoadMeasurement> m = test::measuredLoad(machine, flowRatio, with);
    EXPECT_TRUE(m) << "the machine runs at G/G0 = " << flowRatio;
    return m.value_or(LoadMeasurement{});
}

Measurements measurements(const InputDataSet& machine, std::vector<double> flows,
                          const Instruments& with = {}) {
    Measurements m;
    m.stageCount = static_cast<int>(*parseInteger(machine.flow.z));
    for (const double flow : flows) m.loads.push_back(measure(machine, flow, with));
    return m;
}

Diagnosis diagnose(const InputDataSet& design, const Measurements& m,
                   DiagnosisOptions options = {}) {
    const std::atomic<bool> never{false};
    options.decimalSeparator = ',';
    return diagnoseFlowPath(design, m, options, never);
}

InputDataSet narrowed(int stage, double factor) {
    InputDataSet machine = exampleInputData(1, ',');
    scaleAreas(machine, stage, factor);
    return machine;
}

// Example 1 with stage 3's nozzle and rotor areas 3 % smaller (salt on both rows), one load.
TEST(FlowPathDiagnosis, FindsTheNarrowedStage) {
    const InputDataSet design = exampleInputData(1, ',');
    InputDataSet machine = design;
    scaleAreas(machine, 3, 0.97);
    const Diagnosis d = diagnose(design, measurements(machine, {0.6}));
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_EQ(d.stages.size(), 6u);
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        ASSERT_TRUE(s.area);
        ASSERT_TRUE(s.area->sigma);
        EXPECT_FALSE(s.nozzle);
        EXPECT_NEAR(s.area->change, s.stage == 3 ? -0.03 : 0.0, 0.0005);
        EXPECT_EQ(s.flagged, s.stage == 3);
    }
    ASSERT_EQ(d.loads.size(), 1u);
    EXPECT_EQ(d.loads[0].exitEnthalpySource, ExitEnthalpySource::Fitted);
    EXPECT_NEAR(d.loads[0].exitEnthalpy, 2358.9, 0.5);
    EXPECT_EQ(d.unknownCount, 7);
    EXPECT_EQ(d.measurementCount, 7);
    EXPECT_LT(d.rms, 0.05);
}

// Gap pressures measured at stages 2 and 5 separate their rows: stage 2's nozzle row narrowed,
// stage 5's rotor row.
TEST(FlowPathDiagnosis, GapPressuresSeparateNozzleFromRotor) {
    const InputDataSet design = exampleInputData(1, ',');
    InputDataSet machine = design;
    scaleStage(machine, 2, StageRow::F1, 0.97);
    scaleStage(machine, 5, StageRow::F2, 0.97);
    const Diagnosis d = diagnose(design, measurements(machine, {0.6}, {{2, 5}, true}));
    ASSERT_FALSE(d.error) << *d.error;
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        const bool separated = s.stage == 2 || s.stage == 5;
        EXPECT_EQ(s.nozzle.has_value(), separated);
        EXPECT_EQ(s.rotor.has_value(), separated);
        EXPECT_EQ(s.area.has_value(), !separated);
        if (separated) {
            EXPECT_NEAR(s.nozzle->change, s.stage == 2 ? -0.03 : 0.0, 0.0005);
            EXPECT_NEAR(s.rotor->change, s.stage == 5 ? -0.03 : 0.0, 0.0005);
            ASSERT_TRUE(s.correlation);
            EXPECT_TRUE(s.flagged);
        } else {
            EXPECT_NEAR(s.area->change, 0.0, 0.0005);
            EXPECT_FALSE(s.flagged);
        }
    }
}

// Readings with 0,1 % noise on the pressures and 1 kJ/kg on i0, three loads: every estimate
// lies within 3 sigma of the truth.
TEST(FlowPathDiagnosis, NoisyReadingsStayWithinTheirUncertainty) {
    const InputDataSet design = exampleInputData(1, ',');
    InputDataSet machine = design;
    scaleAreas(machine, 4, 0.97);
    scaleAreas(machine, 6, 1.02);
    Measurements m = measurements(machine, {0.5, 0.6, 0.7});
    std::mt19937 random(20261216);
    std::normal_distribution<double> unit(0.0, 1.0);
    for (LoadMeasurement& load : m.loads) {
        for (auto& p : load.inletPressures) *p *= 1 + 0.001 * unit(random);
        *load.inletEnthalpy += unit(random);
    }
    const Diagnosis d = diagnose(design, m);
    ASSERT_FALSE(d.error) << *d.error;
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        const double truth = s.stage == 4 ? -0.03 : s.stage == 6 ? 0.02 : 0.0;
        ASSERT_TRUE(s.area && s.area->sigma);
        EXPECT_LT(std::abs(s.area->change - truth), 3 * *s.area->sigma)
            << s.area->change << " ± " << *s.area->sigma;
    }
}

// The answer does not depend on the threads, and the exact method's lies within the fit's
// accuracy of the warm one's.
TEST(FlowPathDiagnosis, ThreadsChangeNothingAndTheExactMethodAgrees) {
    const InputDataSet design = exampleInputData(1, ',');
    const Measurements m = measurements(narrowed(5, 1.03), {0.5, 0.7});
    DiagnosisOptions one, two, exact;
    one.threads = 1;
    two.threads = 2;
    exact.method = SweepMethod::Exact;
    const Diagnosis a = diagnose(design, m, one), b = diagnose(design, m, two),
                    c = diagnose(design, m, exact);
    ASSERT_FALSE(a.error || b.error || c.error);
    for (size_t k = 0; k < a.stages.size(); ++k) {
        EXPECT_EQ(a.stages[k].area->change, b.stages[k].area->change);
        EXPECT_EQ(*a.stages[k].area->sigma, *b.stages[k].area->sigma);
        EXPECT_NEAR(a.stages[k].area->change, c.stages[k].area->change, 1e-4);
    }
    EXPECT_EQ(a.runs, b.runs);
    EXPECT_NEAR(c.stages[4].area->change, 0.03, 0.0005);
}

// A pressure gauge that reads 1 % high at one of five loads stands out.
TEST(FlowPathDiagnosis, AFaultyGaugeIsNamed) {
    const InputDataSet design = exampleInputData(1, ',');
    Measurements m = measurements(design, {0.4, 0.6, 0.8, 1.0, 1.2});
    *m.loads[1].inletPressures[2] *= 1.01;
    const Diagnosis d = diagnose(design, m);
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_FALSE(d.warnings.empty());
    EXPECT_EQ(d.warnings[0].rfind("Нагрузка 2 (G/G0 = 0,6), p0_3: измерено ", 0), 0u)
        << d.warnings[0];
    EXPECT_NE(d.warnings[0].find("исключено из подбора"), std::string::npos) << d.warnings[0];
    EXPECT_GT(std::abs(d.loads[1].comparisons[2].residual), 3);
    EXPECT_TRUE(d.loads[1].comparisons[2].leftOut);
}

// A flow measured 2 % high reads as every area 2 % larger: the answer says that a flow error
// looks so.
TEST(FlowPathDiagnosis, ACommonOffsetIsNamedAsPerhapsTheFlowMeasurement) {
    const InputDataSet design = exampleInputData(1, ',');
    Measurements m = measurements(design, {0.6});
    m.loads[0].flowRatio *= 1.02;
    const Diagnosis d = diagnose(design, m);
    ASSERT_FALSE(d.error) << *d.error;
    for (const StageDiagnosis& s : d.stages) EXPECT_NEAR(s.area->change, 0.02, 0.003);
    EXPECT_TRUE(std::any_of(d.warnings.begin(), d.warnings.end(), [](const std::string& w) {
        return w.find("погрешность измерения расхода G/G0") != std::string::npos;
    }));
}

// Measurements that cannot answer: fewer readings than unknowns, or a t0 of wet steam.
TEST(FlowPathDiagnosis, RefusesWhatTheMeasurementsCannotTell) {
    const InputDataSet design = exampleInputData(1, ',');
    Measurements m = measurements(design, {0.6});
    m.loads[0].inletPressures[2].reset();
    Diagnosis d = diagnose(design, m);
    EXPECT_EQ(d.errorKind, ErrorKind::Measurements);
    EXPECT_EQ(d.error.value_or("").rfind("Измерений меньше, чем неизвестных: 6 измерений на 7 ", 0),
              0u)
        << d.error.value_or("");
}

// Where several loads cannot be calculated, the one named is the lowest, however many threads
// run them and whichever finishes first.
TEST(FlowPathDiagnosis, AFailingDiagnosisNamesTheLowestFailedLoad) {
    const InputDataSet design = exampleInputData(1, ',');
    Measurements m = measurements(design, {0.6, 0.8, 1.0});
    for (LoadMeasurement& load : m.loads) load.flowRatio = 9;  // far past the limit load
    DiagnosisOptions eight;
    eight.threads = 8;
    for (int attempt = 0; attempt < 30; ++attempt) {
        const Diagnosis d = diagnose(design, m, eight);
        ASSERT_TRUE(d.error);
        EXPECT_EQ(d.error->rfind("Расчёт нагрузки 1 (G/G0 = 9, Pk = 0,034 бар) не выполнен: ", 0),
                  0u)
            << "attempt " << attempt << ": " << *d.error;
    }
}

// Without i0 the load runs at the input's ik, and as many readings as unknowns say so.
TEST(FlowPathDiagnosis, WithoutTheInletEnthalpyTheInputsIkHolds) {
    const InputDataSet design = exampleInputData(1, ',');
    const Measurements m = measurements(narrowed(2, 0.98), {0.6}, {{}, false});
    const Diagnosis d = diagnose(design, m);
    ASSERT_FALSE(d.error) << *d.error;
    EXPECT_EQ(d.loads[0].exitEnthalpySource, ExitEnthalpySource::Input);
    EXPECT_EQ(d.loads[0].exitEnthalpy, 2358.9);
    EXPECT_EQ(d.unknownCount, 6);
    EXPECT_NEAR(d.stages[1].area->change, -0.02, 0.0005);
    ASSERT_FALSE(d.warnings.empty());
    EXPECT_EQ(d.warnings.back().rfind("Измерений ровно столько, сколько неизвестных (6)", 0), 0u);
}

// Example 2 (superheated throughout) with stage 3's velocity coefficients 2 % lower and stage 5's
// areas 3 % smaller, measured at two loads with a thermometer before every stage and after the
// last: both changes come back on their own stages, the others stay at the design.
TEST(FlowPathDiagnosis, TemperaturesTellLostEfficiencyFromNarrowing) {
    const InputDataSet design = exampleInputData(2, ',');
    InputDataSet machine = design;
    scaleVelocity(machine, 3, 0.98);
    scaleAreas(machine, 5, 0.97);
    const Diagnosis d = diagnose(design, measurements(machine, {0.7, 0.9}, {{}, false, true}));
    ASSERT_FALSE(d.error) << *d.error;
    EXPECT_EQ(d.unknownCount, 14);  // six areas, six velocity factors, ik of each load
    EXPECT_EQ(d.measurementCount, 26);
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        ASSERT_TRUE(s.area && s.area->sigma && s.velocity && s.velocity->sigma);
        EXPECT_NEAR(s.area->change, s.stage == 5 ? -0.03 : 0.0, 0.001);
        EXPECT_NEAR(s.velocity->change, s.stage == 3 ? -0.02 : 0.0, 0.001);
        ASSERT_TRUE(s.efficiencyChange);
        EXPECT_EQ(s.flagged, s.stage == 3 || s.stage == 5);
    }
    // Both coefficients 2 % lower cost stage 3 some 3 to 5 points of its internal efficiency.
    EXPECT_LT(*d.stages[2].efficiencyChange, -0.03);
    EXPECT_GT(*d.stages[2].efficiencyChange, -0.05);
    EXPECT_EQ(d.stages[2].pattern, ChangePattern::ProfileDamage);
    EXPECT_EQ(d.stages[4].pattern, ChangePattern::Narrowing);
    EXPECT_EQ(d.loads[0].exitEnthalpySource, ExitEnthalpySource::ExitTemperature);
    EXPECT_NEAR(d.loads[0].exitEnthalpy, *parseReal(design.flow.ik), 0.05);
}

// Example 1's last stages expand into wet steam, where a thermometer reads the saturation
// temperature whatever the enthalpy: those readings are left out with a warning, and the
// stages whose exit is wet keep their velocity coefficients ("не определяется").
TEST(FlowPathDiagnosis, AStageWhoseExitIsWetHasNoVelocityChange) {
    const InputDataSet design = exampleInputData(1, ',');
    InputDataSet machine = design;
    scaleVelocity(machine, 2, 0.98);
    const Diagnosis d = diagnose(design, measurements(machine, {0.6, 0.8}, {{}, false, true}));
    ASSERT_FALSE(d.error) << *d.error;
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        EXPECT_EQ(s.velocity.has_value(), s.stage <= 3);
        if (s.velocity) {
            EXPECT_NEAR(s.velocity->change, s.stage == 2 ? -0.02 : 0.0, 0.001);
        }
        EXPECT_NEAR(s.area->change, 0.0, 0.001);
    }
    EXPECT_TRUE(std::any_of(d.warnings.begin(), d.warnings.end(), [](const std::string& w) {
        return w.find("t0_5 = ") != std::string::npos &&
               w.find(
                   "пар не перегрет — температура не определяет энтальпию, t0_5 в подбор не "
                   "входит") != std::string::npos;
    }));
    const TextGrid table = diagnosisStageTable(d, ',');
    EXPECT_EQ(table.cell(8, 0), "Δφ скорости, %");
    EXPECT_EQ(table.cell(8, 5), "не определяется");
    EXPECT_EQ(table.cell(8, 2), "-2,00");
}

// A thermometer that reads 15 K high at one of three loads is named, left out, and the answer
// is the fit without it.
TEST(FlowPathDiagnosis, AFaultyThermometerIsLeftOut) {
    const InputDataSet design = exampleInputData(2, ',');
    InputDataSet machine = design;
    scaleVelocity(machine, 4, 0.98);
    Measurements m = measurements(machine, {0.6, 0.8, 1.0}, {{}, false, true});
    *m.loads[1].inletTemperatures[2] += 15;
    const Diagnosis d = diagnose(design, m);
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_FALSE(d.warnings.empty());
    EXPECT_EQ(d.warnings[0].rfind("Нагрузка 2 (G/G0 = 0,8), t0_3: измерено ", 0), 0u)
        << d.warnings[0];
    EXPECT_NE(d.warnings[0].find(" °C, по расчёту "), std::string::npos) << d.warnings[0];
    EXPECT_NE(d.warnings[0].find("показание исключено из подбора"), std::string::npos);
    EXPECT_NE(d.warnings[0].find("без него ответ изменился"), std::string::npos);
    const auto& comparisons = d.loads[1].comparisons;
    EXPECT_EQ(std::count_if(comparisons.begin(), comparisons.end(),
                            [](const ObservationComparison& c) { return c.leftOut; }),
              1);
    EXPECT_EQ(d.measurementCount, 38);
    for (const StageDiagnosis& s : d.stages) {
        SCOPED_TRACE(s.stage);
        EXPECT_NEAR(s.velocity->change, s.stage == 4 ? -0.02 : 0.0, 0.001);
        EXPECT_NEAR(s.area->change, 0.0, 0.001);
    }
}

TestDate dateOn(const char* text) { return *parseTestDate(text).date; }

// Five tests in two years of example 2: stage 2's areas narrowing 1,5 % a year, stage 4's
// velocity coefficients falling 0,8 % a year, 0,05 % noise on the pressures and 0,2 K on the
// thermometers. Each test is fitted on its own; the rates come back within 3 sigma, both stages
// flagged, and stage 2 reaches -5 % some time after the last test.
TEST(FlowPathHistory, ADriftingSeriesComesBackWithinItsRates) {
    const InputDataSet design = exampleInputData(2, ',');
    test::HistoryPlan plan;
    plan.dates = {dateOn("15.03.2024"), dateOn("20.09.2024"), dateOn("18.03.2025"),
                  dateOn("25.09.2025"), dateOn("12.03.2026")};
    plan.flows = {0.7, 1.0};
    plan.drifts = {{2, -0.005, -0.015, 0, 0}, {4, 0, 0, 0, -0.008}};
    plan.with.temperatures = true;
    plan.pressureShare = 0.0005;
    plan.temperatureSigma = 0.2;
    const std::optional<Measurements> m = test::measuredHistory(design, plan);
    ASSERT_TRUE(m);
    DiagnosisOptions options;
    options.sigmas.pressureSigmaPercent = 0.05;
    options.sigmas.temperatureSigma = 0.2;
    const Diagnosis d = diagnose(design, *m, options);
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_EQ(d.tests.size(), 5u);
    EXPECT_EQ(isoDateText(*d.tests[1].date), "2024-09-20");
    EXPECT_EQ(isoDateText(*d.date), "2026-03-12");
    EXPECT_EQ(d.loads.size(), 2u) << "the latest test's answer on top";
    ASSERT_EQ(d.trends.size(), 6u);
    for (const StageTrend& t : d.trends) {
        SCOPED_TRACE(t.stage);
        ASSERT_TRUE(t.area && t.velocity);
        const double areaRate = t.stage == 2 ? -0.015 : 0.0;
        const double velocityRate = t.stage == 4 ? -0.008 : 0.0;
        EXPECT_LT(std::abs(t.area->rate - areaRate), 3 * t.area->rateSigma())
            << t.area->rate << " ± " << t.area->rateSigma();
        EXPECT_LT(std::abs(t.velocity->rate - velocityRate), 3 * t.velocity->rateSigma())
            << t.velocity->rate << " ± " << t.velocity->rateSigma();
        EXPECT_EQ(t.flagged, t.stage == 2 || t.stage == 4);
    }
    EXPECT_EQ(d.trends[1].pattern, ChangePattern::Narrowing);
    EXPECT_EQ(d.trends[3].pattern, ChangePattern::ProfileDamage);
    // -0,5 % - 1,5 % a year reaches -5 % three years after the first test, March 2027.
    ASSERT_TRUE(d.trends[1].forecast);
    EXPECT_NEAR(test::yearsBetween(plan.dates.front(), dateOfDayNumber(d.trends[1].forecast->day)),
                3, 0.3);
    EXPECT_LT(d.trends[1].forecast->earliestDay, d.trends[1].forecast->day);
    EXPECT_FALSE(d.trends[3].forecast) << "no area limit for a stage whose area holds";
}

// The answer does not depend on the threads, however the tests are shared among them.
TEST(FlowPathHistory, ThreadsChangeNothing) {
    const InputDataSet design = exampleInputData(2, ',');
    test::HistoryPlan plan;
    plan.dates = {dateOn("15.03.2024"), dateOn("20.09.2024"), dateOn("18.03.2025")};
    plan.flows = {0.8};
    plan.drifts = {{3, 0, -0.02, 0, 0}};
    plan.pressureShare = 0.0005;
    const std::optional<Measurements> m = test::measuredHistory(design, plan);
    ASSERT_TRUE(m);
    DiagnosisOptions one, two, five;
    one.threads = 1;
    two.threads = 2;
    five.threads = 5;
    const Diagnosis a = diagnose(design, *m, one), b = diagnose(design, *m, two),
                    c = diagnose(design, *m, five);
    ASSERT_FALSE(a.error || b.error || c.error);
    for (const Diagnosis* other : {&b, &c}) {
        ASSERT_EQ(other->tests.size(), 3u);
        for (size_t t = 0; t < 3; ++t) {
            for (size_t k = 0; k < 6; ++k) {
                EXPECT_EQ(a.tests[t].stages[k].area->change,
                          other->tests[t].stages[k].area->change);
            }
        }
        EXPECT_EQ(a.trends[2].area->rate, other->trends[2].area->rate);
        EXPECT_EQ(a.runs, other->runs);
        EXPECT_EQ(a.warnings, other->warnings);
    }
}

// A test of one load measures exactly as much as it has unknowns: its answer checks nothing, and
// the warning says which test; a test whose readings cannot answer at all is named and left out
// of the trends while the others give them.
TEST(FlowPathHistory, ATestOfOneLoadOrOneThatCannotAnswerIsNamed) {
    const InputDataSet design = exampleInputData(2, ',');
    test::HistoryPlan plan;
    plan.dates = {dateOn("15.03.2024"), dateOn("20.09.2024"), dateOn("18.03.2025"),
                  dateOn("25.09.2025")};
    plan.flows = {0.7, 1.0};
    plan.with.temperatures = true;
    std::optional<Measurements> m = test::measuredHistory(design, plan);
    ASSERT_TRUE(m);
    m->loads.erase(m->loads.begin() + 3);  // 20.09.2024: one load
    for (const size_t l : {3, 4}) {        // 18.03.2025: pressures before stages 1 and 2 alone
        LoadMeasurement& load = m->loads[l];
        for (auto& t : load.inletTemperatures) t.reset();
        load.exitTemperature.reset();
        for (size_t k = 2; k < 6; ++k) load.inletPressures[k].reset();
    }
    const Diagnosis d = diagnose(design, *m);
    ASSERT_FALSE(d.error) << *d.error;
    ASSERT_EQ(d.tests.size(), 4u);
    EXPECT_FALSE(d.tests[1].error);
    EXPECT_TRUE(d.tests[2].error);
    const auto warned = [&](const std::string& start) {
        return std::any_of(d.warnings.begin(), d.warnings.end(),
                           [&](const std::string& w) { return w.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(warned("Испытание 20.09.2024: Измерений ровно столько, сколько неизвестных (13)"));
    EXPECT_TRUE(warned("Испытание 18.03.2025: Измерений меньше, чем неизвестных: "));
    ASSERT_EQ(d.trends.size(), 6u);
    EXPECT_EQ(d.trends[0].area->points, 3) << "the test without an answer is left out";
}

// What the thermometers add: without them example 2's stage 3 losing 2 % of its velocity
// coefficients reads as that stage narrowed by about half a per cent (beyond 3 sigma: a false
// "отклонение"); with them the loss is found on its own and the areas stay at the design.
TEST(FlowPathDiagnosis, PressuresAloneReadALostEfficiencyAsANarrowing) {
    const InputDataSet design = exampleInputData(2, ',');
    InputDataSet machine = design;
    scaleVelocity(machine, 3, 0.98);
    const Diagnosis pressures = diagnose(design, measurements(machine, {0.7, 0.9}));
    ASSERT_FALSE(pressures.error) << *pressures.error;
    EXPECT_LT(pressures.stages[2].area->change, -0.004);
    EXPECT_GT(pressures.stages[2].area->change, -0.007);
    EXPECT_FALSE(pressures.stages[2].velocity);
    const Diagnosis thermometers =
        diagnose(design, measurements(machine, {0.7, 0.9}, {{}, false, true}));
    ASSERT_FALSE(thermometers.error) << *thermometers.error;
    EXPECT_NEAR(thermometers.stages[2].area->change, 0, 0.0002);
    EXPECT_NEAR(thermometers.stages[2].velocity->change, -0.02, 0.0002);
}

}  // namespace
}  // namespace offdesign
