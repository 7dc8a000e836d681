#pragma once
// The exit enthalpy of a mode whose inlet state is held: the group's steam comes from a boiler or
// the stage before it, and only the exit pressure is imposed from outside, so ik follows from
// the expansion. Found by whole calculation runs on ik until the stagnation enthalpy before the
// first stage (i0торм of stage 1) is that of the base mode.

#include <optional>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "calc/iteration_limits.h"
#include "calc/limit_load.h"
#include "input/input_data.h"
#include "sweep/run_sequence.h"

namespace offdesign {

// Within this of the base mode's i0торм the inlet counts as held: 0.01 kJ/kg.
inline constexpr double kInletEnthalpyTolerance = 10;  // J/kg
// How far a warm run's i0торм of stage 1 may lie from the exact run's at the same ik: its
// iterations stop within their tolerances from another start. Measured: at most 4.8 J/kg over
// 1,118 inlet-held modes of both examples (G/G0 0.1 to 2, other speeds and exit pressures).
inline constexpr double kWarmInletEnthalpyError = 6;  // J/kg
// The tolerance a search with `method`'s runs holds i0торм to: a warm search leaves room for
// its runs' own error, so that the exact run at the ik it finds (a single calculation of the
// mode) holds the inlet within kInletEnthalpyTolerance too.
constexpr double inletEnthalpyTolerance(SweepMethod method) {
    return method == SweepMethod::Warm ? kInletEnthalpyTolerance - kWarmInletEnthalpyError
                                       : kInletEnthalpyTolerance;
}
// Whole calculation runs one search may take.
inline constexpr int kMaxExitEnthalpyRuns = 30;
// Failed runs on the way to the root after which the search takes the root to lie where runs
// fail rather than probe that band further.
inline constexpr int kFailedRunsOfABand = 3;

// Where a search begins.
struct ExitEnthalpyStart {
    double exitEnthalpy = 0;  // kJ/kg: the first trial's ik
    // d i0торм / d ik at this mode, when known (from the mode before on the same curve): the
    // first step takes it. Without it the search measures it with one extra run beside the
    // first trial. It is 1.5 to 2.1 over example 1's range, so no fixed guess fits every mode.
    std::optional<double> slope;
    // kJ/kg: where to go, in this order, while the trials fail from the first on: iks known to
    // run near this mode (the mode before's, the base mode's), since an extrapolated start may
    // land where runs fail.
    std::vector<double> fallbacks;
};

struct ExitEnthalpySearch {
    std::optional<CylinderRecords> cylinder;  // the run at the ik found
    double exitEnthalpy = 0;                  // kJ/kg: the ik of that run (its text's value)
    double residual = 0;  // J/kg: that run's i0торм of stage 1 minus the one held, within tolerance
    int runs = 0;         // whole calculation runs taken, the slope's included
    // d i0торм / d ik from the last two trials that ran, or the slope the search began with;
    // for the next mode of the curve.
    std::optional<double> slope;
    std::optional<std::string> error;  // Russian; then `cylinder` is empty
    // With `error`: the failed run's kind and stage when a run's failure ended the search, else
    // ErrorKind::NotConverged (no ik was found).
    std::optional<ErrorKind> errorKind;
    std::optional<int> errorStage;
    // Set when the root lies where runs fail, beyond the trials that ran: the ik (kJ/kg) of the
    // last trial that ran short of it. Runs fail above it (below it when `failsBelow`), the inlet
    // state cannot be held, and `error` says so with this number written with a decimal point;
    // a caller writing numbers with a decimal comma composes its own message from it.
    std::optional<double> failingBeyond;
    bool failsBelow = false;
    // Set when the last run that failed failed beyond a row's limit load.
    std::optional<LimitLoad> beyondLimitLoad;
};

// Searches ik for the data set `mode` (its G/G0, n and Pk as the mode gives them) with the runs
// of `runs`, from `start`, until i0торм of stage 1 is within inletEnthalpyTolerance of
// `inletEnthalpy` (J/kg). Each trial ik goes into the data set as a text of 17 significant
// digits, so that with the exact method a single run with that text gives the same records bit
// for bit. Newton steps on the slope while no bracket is known, regula falsi (Illinois) once one
// is. Runs that fail are walls: the root is approached from a bracket end whose way to the next
// trial crosses none, keeping a quarter of the way clear of the failure beside it; where every
// way crosses one, the way from the end is halved up to the nearest failure until that failure
// lies within half the way to the next trial, and then, kFailedRunsOfABand failed runs on, the
// search ends: the root lies where runs fail (failingBeyond). The result depends on the
// arguments and the state of `runs` alone.
// Numbers in its messages take `decimalSeparator`.
ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      const ExitEnthalpyStart& start, RunSequence& runs,
                                      char decimalSeparator = '.');

// The same by the exact method from `startExitEnthalpy` (kJ/kg), with the first step on a slope
// of one as earlier versions took it.
ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      double startExitEnthalpy, const IterationLimits& limits = {});

// "расход слишком велик: состояние перед группой не удержать при ik выше 2390.5 кДж/кг", the
// number with `decimalSeparator`; "ниже" and no cause named when the runs fail below the root.
std::string failingBandMessage(double exitEnthalpy, bool below, char decimalSeparator = '.');

}  // namespace offdesign
