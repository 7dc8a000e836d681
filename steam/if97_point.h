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
    // d(cp)/dT at constant p [J/(kg K2)], for a third-order step of the T inversions; 0 where
    // not worked out (region 3, wet steam), which leaves Newton's step.
    double dcpdT = 0;
    // Partial derivatives of v: at constant T [m3/(kg Pa)] and at constant p [m3/(kg K)], for the
    // slope of the saturated states along the saturation line; 0 where not worked out.
    double dvdp = 0;
    double dvdT = 0;
};

}  // namespace steam::if97
