#pragma once
// A single-phase state of the IF97 forward equations.

namespace steam::if97 {

// Everything the forward equations give at one point, SI units. cp is (dh/dT) at constant p,
// the slope that the inversions for T use; w is the speed of sound.
struct Point {
    double T;   // temperature [K]
    double p;   // pressure [Pa]
    double v;   // specific volume [m3/kg]
    double h;   // specific enthalpy [J/kg]
    double s;   // specific entropy [J/(kg K)]
    double cp;  // isobaric heat capacity [J/(kg K)]
    double w;   // speed of sound [m/s]
};

}  // namespace steam::if97
