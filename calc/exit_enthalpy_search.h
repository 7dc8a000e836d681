#pragma once
// The exit enthalpy of a mode whose inlet state is held: the group's steam comes from a boiler or
// the stage before it, and only the exit pressure is imposed from outside, so ik follows from
// the expansion. Found by whole calculation runs on ik until the stagnation enthalpy before the
// first stage (i0торм of stage 1) is that of the base mode.

#include <optional>
#include <string>

#include "calc/cylinder_records.h"
#include "calc/iteration_limits.h"
#include "input/input_data.h"

namespace offdesign {

// Within this of the base mode's i0торм the inlet counts as held: 0.01 kJ/kg.
inline constexpr double kInletEnthalpyTolerance = 10;  // J/kg
// Whole calculation runs one search may take.
inline constexpr int kMaxExitEnthalpyRuns = 30;

struct ExitEnthalpySearch {
    std::optional<CylinderRecords> cylinder;  // the run at the ik found
    double exitEnthalpy = 0;                  // kJ/kg: the ik of that run (its text's value)
    int runs = 0;                             // whole calculation runs taken
    std::optional<std::string> error;         // Russian; then `cylinder` is empty
};

// Searches ik for the data set `mode` (its G/G0, n and Pk as the mode gives them), from
// `startExitEnthalpy` (kJ/kg), until i0торм of stage 1 is within kInletEnthalpyTolerance of
// `inletEnthalpy` (J/kg). Each trial ik goes into the data set as a text of 17 significant
// digits, so that a single run with that text gives the same records bit for bit. A secant step
// while no bracket is known, regula falsi (Illinois) once one is; a trial ik whose run fails is
// pulled back halfway toward the last ik that ran. The result depends on the arguments alone.
ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      double startExitEnthalpy, const IterationLimits& limits = {});

}  // namespace offdesign
