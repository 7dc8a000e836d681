#pragma once
// How closely an inversion matches the enthalpy or entropy it is given.

#include <cmath>

namespace steam {

// Far inside the 1e-9 the library promises, far outside the rounding of the forward equations;
// an entropy error of 1e-12 relative moves the pressure of a steam state by about 2e-11
// relative. The absolute floors cover h and s near zero (the triple point).
inline double enthalpyTolerance(double h) { return 1e-12 * std::fabs(h) + 1e-6; }  // [J/kg]
inline double entropyTolerance(double s) { return 1e-12 * std::fabs(s) + 1e-9; }   // [J/(kg K)]

}  // namespace steam
