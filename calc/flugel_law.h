#pragma once
// Flügel's law of a stage group's flow, G/Gb = sqrt((p0² − pk²) / (p0b² − pkb²)) · sqrt(T0b / T0),
// through a base mode b: the classic swallowing line that the stage-by-stage result is held
// against.

namespace offdesign {

struct FlugelBase {
    double flowRatio = 0;  // G/G0 of the base mode
    double p0 = 0;         // Pa: the pressure before the group
    double pk = 0;         // Pa: the pressure behind it
    double T0 = 0;         // K: the temperature before it
};

// The pressure before the group [Pa] that the law gives at G/G0 = flowRatio, exit pressure pk
// [Pa] and inlet temperature T0 [K]; at the base mode's own values exactly the base p0. NaN for
// a base whose p0 does not exceed pk, a non-positive flow ratio or temperature.
double flugelInletPressure(const FlugelBase& base, double flowRatio, double pk, double T0);

}  // namespace offdesign
