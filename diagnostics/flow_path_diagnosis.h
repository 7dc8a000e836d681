#pragma once
// Flow-path diagnostics: the effective areas and the velocity coefficients of every stage from
// pressures and temperatures measured in the chambers between the stages, by a weighted
// least-squares fit of whole calculation runs (diagnostics/flow_path_model.h) to the
// measurements; over dated tests, the trend of every stage.
//
// What the measurements can tell: from the chamber pressures p0_k and the inlet enthalpy at one
// load, one area factor per stage (nozzle and rotor areas together) is well determined; the two
// rows of a stage separate only when the gap pressure p1 between them is measured. A stage's
// efficiency (its velocity coefficients) shows in the temperatures on both sides of it, never in
// wet steam, where a temperature is that of saturation. An error of the measured flow goes into
// every area alike, so the answer is a change against the design (or a baseline test), as good as
// the flow measurement.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/error_kind.h"
#include "calc/iteration_limits.h"
#include "diagnostics/change_pattern.h"
#include "diagnostics/flow_path_model.h"
#include "diagnostics/measurements.h"
#include "diagnostics/stage_trend.h"
#include "input/input_data.h"
#include "sweep/run_sequence.h"

namespace offdesign {

struct DiagnosisProgress {
    int step = 0;  // the fit's steps so far, of every test
    int runs = 0;  // whole calculation runs so far
    int testsDone = 0, testCount = 1;
};

struct DiagnosisOptions {
    ModelSettings sigmas;
    // Warm: each run begins where the same load converged at the fit's current point (runs
    // within the iterations' tolerances of the exact ones, many times faster). Exact: every run
    // from the method's guesses.
    SweepMethod method = SweepMethod::Warm;
    unsigned threads = 0;  // 0: the machine's hardware threads; the answer does not depend on it
    IterationLimits limits;
    char decimalSeparator = '.';  // of the numbers in the warnings
    double limitPercent = 5;      // the area change whose date a trend forecasts, per cent
    // From the calling thread, or from one of the fit's threads at a time.
    std::function<void(const DiagnosisProgress&)> progress;
};

// A change of a factor against the design, as a fraction (-0.03: 3 % smaller).
struct FactorEstimate {
    double change = 0;
    std::optional<double> sigma;  // its standard deviation; empty when not determined
};

struct StageDiagnosis {
    int stage = 0;                         // 1 = the first stage of the cylinder
    std::optional<FactorEstimate> area;    // one factor for both rows
    std::optional<FactorEstimate> nozzle;  // separate factors, when p1 is measured
    std::optional<FactorEstimate> rotor;
    std::optional<double> correlation;  // of the nozzle and rotor estimates
    // Of both velocity coefficients Fi01 and Psi0; empty where the temperatures do not
    // determine it ("не определяется").
    std::optional<FactorEstimate> velocity;
    // The change of the stage's КПДoi that the velocity change makes at the test's first load,
    // as a fraction (-0.012: 1,2 percentage points lower).
    std::optional<double> efficiencyChange;
    // "отклонение": a change of an area or of the velocity factor beyond both 3 sigma and 0,5 %.
    bool flagged = false;
    std::optional<ChangePattern> pattern;  // of a flagged stage
};

struct ObservationComparison {
    MeasuredQuantity quantity = MeasuredQuantity::InletPressure;
    int stage = 0;
    double measured = 0;    // in the quantity's unit (bar, kJ/kg, °C)
    double calculated = 0;  // at the answer
    double sigma = 0;
    double residual = 0;   // (measured - calculated) / sigma
    bool leftOut = false;  // named a faulty reading and left out of the answer's fit
};

enum class ExitEnthalpySource { Input, Fitted, ExitTemperature };

struct LoadDiagnosis {
    double flowRatio = 0;
    double exitEnthalpy = 0;  // ik of the load's run, kJ/kg
    ExitEnthalpySource exitEnthalpySource = ExitEnthalpySource::Input;
    std::vector<ObservationComparison> comparisons;
};

// The answer for one test; the whole answer also holds every test and the trends.
struct Diagnosis {
    std::optional<TestDate> date;  // of the test, when the measurements are dated
    std::vector<StageDiagnosis> stages;
    std::vector<LoadDiagnosis> loads;
    double condition = 0;  // of the fit's scaled Jacobian (least_squares.h); infinite if singular
    double rms = 0;        // root mean square of the residuals, in sigma
    int steps = 0;
    int runs = 0;
    bool converged = false;  // false: the areas are the best approximation the fit reached
    int measurementCount = 0, unknownCount = 0;
    std::vector<std::string> warnings;  // Russian, whole sentences
    std::optional<std::string> error;   // when there is no answer: Russian, saying why
    std::optional<ErrorKind> errorKind;

    // Of the whole answer only (empty in its tests): when the measurements are dated, every test
    // in the order of their dates, the answer above being the latest's; from two tests on, the
    // trend of every stage. The warnings above then are those of every test, each naming its
    // date, and the trends'.
    std::vector<Diagnosis> tests;
    std::vector<StageTrend> trends;
};

// A change is flagged beyond both of these.
inline constexpr double kFlagSigmas = 3;
inline constexpr double kFlagChange = 0.005;

// Fits the areas and velocity coefficients of `input`'s stages to the measurements, each test on
// its own, then the trends over the tests. A reading beyond 3 sigma is named; the worst of them
// is left out and the test fitted again (at most one reading per load). Setting `cancel` stops
// the fit between runs (error "Диагностика отменена", kind Cancelled).
Diagnosis diagnoseFlowPath(const InputDataSet& input, const Measurements& measurements,
                           const DiagnosisOptions& options, const std::atomic<bool>& cancel);

}  // namespace offdesign
