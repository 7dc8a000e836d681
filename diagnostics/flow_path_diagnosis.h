#pragma once
// Flow-path diagnostics: the effective areas of every stage from pressures measured in the
// chambers between the stages, by a weighted least-squares fit of whole calculation runs
// (diagnostics/flow_path_model.h) to the measurements.
//
// What the measurements can tell: from the chamber pressures p0_k and the inlet enthalpy at one
// load, one factor per stage (nozzle and rotor areas together) is well determined; the two rows
// of a stage separate only when the gap pressure p1 between them is measured. An error of the
// measured flow goes into every area alike, so the answer is a change against the design (or a
// baseline test), as good as the flow measurement.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/error_kind.h"
#include "calc/iteration_limits.h"
#include "calc/run_sequence.h"
#include "diagnostics/flow_path_model.h"
#include "diagnostics/measurements.h"
#include "input/input_data.h"

namespace offdesign {

struct DiagnosisProgress {
    int step = 0;  // the fit's steps so far
    int runs = 0;  // whole calculation runs so far
};

struct DiagnosisOptions {
    ModelSettings sigmas;
    // Warm: each run begins where the same load converged at the fit's current point (runs
    // within the iterations' tolerances of the exact ones, many times faster). Exact: every run
    // from the method's guesses.
    SweepMethod method = SweepMethod::Warm;
    unsigned threads = 0;  // 0: the machine's hardware threads; the answer does not depend on it
    IterationLimits limits;
    char decimalSeparator = '.';                             // of the numbers in the warnings
    std::function<void(const DiagnosisProgress&)> progress;  // from the calling thread
};

// A change of an effective area against the design, as a fraction (-0.03: 3 % smaller).
struct AreaEstimate {
    double change = 0;
    std::optional<double> sigma;  // its standard deviation; empty when not determined
};

struct StageDiagnosis {
    int stage = 0;                       // 1 = the first stage of the cylinder
    std::optional<AreaEstimate> area;    // one factor for both rows
    std::optional<AreaEstimate> nozzle;  // separate factors, when p1 is measured
    std::optional<AreaEstimate> rotor;
    std::optional<double> correlation;  // of the nozzle and rotor estimates
    // "отклонение": a change beyond both 3 sigma and 0,5 %.
    bool flagged = false;
};

struct ObservationComparison {
    MeasuredQuantity quantity = MeasuredQuantity::InletPressure;
    int stage = 0;
    double measured = 0;    // bar, or kJ/kg (i0; for t0 the enthalpy h(p0_1, t0))
    double calculated = 0;  // at the answer
    double sigma = 0;
    double residual = 0;  // (measured - calculated) / sigma
};

struct LoadDiagnosis {
    double flowRatio = 0;
    double exitEnthalpy = 0;  // ik of the load's run, kJ/kg
    bool exitEnthalpyFitted = false;
    std::vector<ObservationComparison> comparisons;
};

struct Diagnosis {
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
};

// A change is flagged beyond both of these.
inline constexpr double kFlagSigmas = 3;
inline constexpr double kFlagChange = 0.005;
// The fit keeps every area factor within these.
inline constexpr double kLowestAreaFactor = 0.5;
inline constexpr double kHighestAreaFactor = 2;

// Fits the areas of `input`'s stages to the measurements. Setting `cancel` stops the fit between
// runs (error "Диагностика отменена", kind Cancelled).
Diagnosis diagnoseFlowPath(const InputDataSet& input, const Measurements& measurements,
                           const DiagnosisOptions& options, const std::atomic<bool>& cancel);

}  // namespace offdesign
