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
#include "input/number_text.h"
#include "input/stage_row.h"
#include "sheets/examples.h"

namespace offdesign {
namespace {

// Scales a stage's area cell by `factor`.
void scaleArea(InputDataSet& data, int stage, StageRow row, double factor) {
    const int z = static_cast<int>(*parseInteger(data.flow.z));
    const double area = *parseReal(data.stageCell(stage, z, static_cast<int>(row)));
    data.setStageCell(stage, z, static_cast<int>(row), numberText(area * factor, 17));
}

struct Instrumented {
    std::vector<int> gapStages;  // stages whose p1 is measured
    bool enthalpy = true;        // i0 measured
};

// What instruments on the changed machine read at G/G0 = flowRatio (its exit state the
// input's), by the exact method.
LoadMeasurement measure(const InputDataSet& machine, double flowRatio, const Instrumented& with) {
    InputDataSet load = machine;
    load.flow.flowRatio = numberText(flowRatio, 17);
    const CylinderRun run = runCylinder(load);
    EXPECT_TRUE(run.cylinder) << run.error.value_or("");
    LoadMeasurement m;
    m.flowRatio = flowRatio;
    m.exitPressure = *parseReal(machine.flow.pk);
    const size_t z = run.cylinder->stages.size();
    m.inletPressures.resize(z);
    m.gapPressures.resize(z);
    for (size_t k = 0; k < z; ++k) m.inletPressures[k] = run.cylinder->stages[k].p0 / 1e5;
    for (const int k : with.gapStages) {
        m.gapPressures[static_cast<size_t>(k - 1)] = run.cylinder->stages[k - 1].p1 / 1e5;
    }
    if (with.enthalpy) m.inletEnthalpy = run.cylinder->stages[0].i0torm / 1000;
    return m;
}

Measurements measurements(const InputDataSet& machine, std::vector<double> flows,
                          const Instrumented& with = {}) {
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
    scaleArea(machine, stage, StageRow::F1, factor);
    scaleArea(machine, stage, StageRow::F2, factor);
    return machine;
}

// Example 1 with stage 3's nozzle and rotor areas 3 % smaller (salt on both rows), one load.
TEST(FlowPathDiagnosis, FindsTheNarrowedStage) {
    const InputDataSet design = exampleInputData(1, ',');
    InputDataSet machine = design;
    scaleArea(machine, 3, StageRow::F1, 0.97);
    scaleArea(machine, 3, StageRow::F2, 0.97);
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
    EXPECT_TRUE(d.loads[0].exitEnthalpyFitted);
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
    scaleArea(machine, 2, StageRow::F1, 0.97);
    scaleArea(machine, 5, StageRow::F2, 0.97);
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
    scaleArea(machine, 4, StageRow::F1, 0.97);
    scaleArea(machine, 4, StageRow::F2, 0.97);
    scaleArea(machine, 6, StageRow::F1, 1.02);
    scaleArea(machine, 6, StageRow::F2, 1.02);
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
    EXPECT_NE(d.warnings[0].find("проверьте прибор"), std::string::npos);
    EXPECT_GT(std::abs(d.loads[1].comparisons[2].residual), 3);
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

    m = measurements(design, {0.6});
    m.loads[0].inletEnthalpy.reset();
    m.loads[0].inletTemperature = 50;  // at 2,3 bar: water
    d = diagnose(design, m);
    EXPECT_EQ(d.errorKind, ErrorKind::Measurements);
    EXPECT_NE(d.error.value_or("").find("нагрузка 1: при p0_1 = 2,30"), std::string::npos)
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
    EXPECT_FALSE(d.loads[0].exitEnthalpyFitted);
    EXPECT_EQ(d.loads[0].exitEnthalpy, 2358.9);
    EXPECT_EQ(d.unknownCount, 6);
    EXPECT_NEAR(d.stages[1].area->change, -0.02, 0.0005);
    ASSERT_FALSE(d.warnings.empty());
    EXPECT_EQ(d.warnings.back().rfind("Измерений ровно столько, сколько неизвестных (6)", 0), 0u);
}

}  // namespace
}  // namespace offdesign
