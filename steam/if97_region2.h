#pragma once
// IF97 region 2 (steam): the basic equation, Gibbs free energy g(p, T) as ideal-gas and
// residual parts.

#include "steam/if97_point.h"

namespace steam::if97 {

// The state at p [Pa], T [K]. No range check: callers keep 273.15 K <= T <= 1073.15 K and
// 0 < p <= psat(T) (below 623.15 K) or p <= pB23(T) (above), or evaluate slightly beyond it on
// purpose (the saturated vapour at a neighbouring pressure).
Point region2(double p, double T);

// What a Newton or Halley step in T along an isobar needs, the same bits as region2(p, T) gives
// them, at some four fifths of its cost: enthalpy [J/kg], entropy [J/(kg K)] (only when asked
// for: it costs a logarithm; 0 otherwise), cp [J/(kg K)] and d(cp)/dT [J/(kg K2)].
struct IsobarSlopes {
    double h, s, cp, dcpdT;
};
IsobarSlopes region2AlongIsobar(double p, double T, bool withEntropy);

// region2(p, T).h alone, to the bit, at a fraction of the cost: what the comparison of an
// enthalpy with the saturated vapour's needs.
double region2Enthalpy(double p, double T);

}  // namespace steam::if97
