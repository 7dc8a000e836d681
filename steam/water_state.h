#pragma once
// A whole state of water and steam after IAPWS-IF97, for callers that need several properties
// of one state at once (the calculation, diagrams). SI units throughout.

#include <optional>

namespace steam {

struct State {
    double T;   // temperature [K]
    double p;   // pressure [Pa]
    double h;   // specific enthalpy [J/kg]
    double s;   // specific entropy [J/(kg K)]
    double v;   // specific volume [m3/kg]
    double x;   // dryness fraction [-], as wspXPH reports it
    double w;   // speed of sound [m/s]; for wet steam the equilibrium value sqrt(k p v)
    double k;   // isentropic exponent [-], as wspKPH reports it
    double mu;  // dynamic viscosity [Pa s], IAPWS 2008 without the critical enhancement
    double nu;  // kinematic viscosity [m2/s], mu v
};

// Each constructor answers the state, or nothing outside the range of validity (p below 1 Pa or
// above 100 MPa, T below 273.15 K or above 1073.15 K, a non-finite argument). From (p, h),
// (p, s) and (h, s) a state between the saturated liquid and vapour below the critical pressure
// is wet steam; from (p, T) a state exactly on the saturation line is the liquid.
std::optional<State> stateFromPH(double p, double h);  // p [Pa], h [J/kg]
std::optional<State> stateFromPS(double p, double s);  // p [Pa], s [J/(kg K)]
std::optional<State> stateFromHS(double h, double s);  // h [J/kg], s [J/(kg K)]
std::optional<State> stateFromPT(double p, double T);  // p [Pa], T [K]

}  // namespace steam
