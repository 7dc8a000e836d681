#pragma once
// The cylinder as a whole: its power and the internal efficiency of the stage group.

#include <optional>
#include <string>

#include "calc/cylinder_records.h"

namespace offdesign {

struct CylinderTotals {
    double power = 0;  // W: the sum of Pi over the stages of the last pass
    // J/kg: i0торм of the first stage minus the exit enthalpy of the last stage (ik).
    double usedHeatDrop = 0;
    // J/kg: i0торм of the first stage minus the enthalpy at the last stage's exit pressure (Pk)
    // on the entropy of the first stage's stagnation state.
    double isentropicHeatDrop = 0;
    double internalEfficiency = 0;  // usedHeatDrop / isentropicHeatDrop
};

struct CylinderTotalsOutcome {
    std::optional<CylinderTotals> totals;
    std::optional<std::string> error;  // why there are none, in the program's language
};

// The group's efficiency runs from the stagnation state before the first stage to the exit
// state of the last one. The calculation puts that stagnation state on the entropy s1 of the
// first stage (p0торм is found from i0торм and s1), so s1 is the state's entropy, without a
// second inversion. The exit state is the cylinder's (Pk, ik) from the flow data: the records
// themselves hold the march state already moved on to each stage's inlet.
// Fails, with a message, for a cylinder without stages, an isentropic end state outside the
// property range, or an isentropic heat drop that is not positive.
CylinderTotalsOutcome cylinderTotals(const CylinderRecords& cylinder);

}  // namespace offdesign
