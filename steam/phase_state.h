#pragma once
// The equilibrium state of water and steam from two of its properties: the single-phase state of
// the right IF97 region or wet steam on the lever rule. The seven operations and the public state
// type are built on it.

#include <optional>

#include "steam/if97_point.h"
#include "steam/saturation.h"

namespace steam {

// Why a state could not be formed. BelowRange / AboveRange: the given enthalpy or entropy lies
// below the value at 273.15 K (or, below 611.213 Pa, at 273.15 K in steam) or above the value at
// 1073.15 K at this pressure; the (h, s) inversion uses the side to steer its pressure.
enum class StateStatus { Ok, BelowRange, AboveRange, Invalid };

struct PhaseState {
    StateStatus status = StateStatus::Invalid;
    // T, p, v, h, s of the state; cp and w only for a single-phase state.
    if97::Point point{};
    double x = 0;      // dryness fraction, clamped to [0, 1] as the library reports it
    bool wet = false;  // on the lever rule between sat.liquid and sat.vapour
    SaturationModel model = SaturationModel::Regions12;
    Saturation sat{};  // the saturated states when wet

    bool ok() const { return status == StateStatus::Ok; }
};

// From pressure [Pa] and enthalpy [J/kg], or pressure and entropy [J/(kg K)]: the enthalpy or
// entropy of the result agrees with the argument to about 1e-12 relative.
PhaseState phaseStateFromPH(double p, double h);
PhaseState phaseStateFromPS(double p, double s);
// From enthalpy and entropy: the state phaseStateFromPH(p, h) at the pressure p where its entropy
// is s to about 1e-12 relative, so that the (p, h) state of the answer gives s back. A steam
// state may come from its own iteration in (p, T): its enthalpy then agrees with h to 1e-10
// relative. Invalid when no pressure of the range gives s.
PhaseState phaseStateFromHS(double h, double s);
// The wet steam that phaseStateFromPH(sat.p, h) gives when sat.liquid.h <= h <= sat.vapour.h:
// the lever rule between the saturated states sat of the given model, h in [J/kg].
PhaseState wetSteamFromPH(const Saturation& sat, SaturationModel model, double h);
// The dryness fraction x of phaseStateFromPH(p, h), to the bit, from the saturated enthalpies
// alone where they decide it (611.213 Pa <= p <= 16.529 MPa, a state well inside the range);
// empty where the state itself must be formed.
std::optional<double> drynessFromPH(double p, double h);
// From pressure and temperature [K]; a state exactly on the saturation line is the liquid.
PhaseState phaseStateFromPT(double p, double T);

// Isentropic exponent k [-] of an Ok state: w^2 / (p v) in one phase, -(d ln p / d ln v) along the
// equilibrium isentrope for wet steam.
double isentropicExponent(const PhaseState& state);

// Dynamic viscosity [Pa s] of an Ok state; for wet steam 1 / (x / mu'' + (1 - x) / mu').
double dynamicViscosity(const PhaseState& state);

}  // namespace steam
