#pragma once
// IF97 region 1 (compressed liquid): the basic equation, Gibbs free energy g(p, T).

#include "steam/if97_point.h"

namespace steam::if97 {

// The state at p [Pa], T [K]. No range check: callers keep 273.15 K <= T <= 623.15 K and
// psat(T) <= p <= 100 MPa, or evaluate slightly beyond it on purpose.
Point region1(double p, double T);

// region1(p, T).h alone, to the bit, at a fraction of the cost.
double region1Enthalpy(double p, double T);

}  // namespace steam::if97
