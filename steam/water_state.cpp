/*
 * Turns a pair of state variables into a full property set in two steps: a phase-state inversion
 * picked by the input pair, then one shared completion that derives the remaining properties or
 * passes a failure on as nothing.
 */
#include "steam/water_state.h"

#include <cmath>

#include "steam/floating_point_flags.h"
#include "steam/phase_state.h"

namespace steam {
namespace {

std::optional<State> complete(const PhaseState& phase) {
    const FloatingPointFlagsGuard flags;
    // A failed inversion stops here, so the exponent and viscosity are not asked of it.
    if (!phase.ok()) return std::nullopt;
    State state{};
    state.T = phase.point.T;
    state.p = phase.point.p;
    state.h = phase.point.h;
    state.s = phase.point.s;
    state.v = phase.point.v;
    state.x = phase.x;
    state.k = isentropicExponent(phase);
    // Needs k, p and v set above: for wet steam, k = 1.1, p = 1e6 and v = 0.1 give sqrt(1.1e5),
    // about 332 m/s.
    state.w = phase.wet ? std::sqrt(state.k * state.p * state.v) : phase.point.w;
    state.mu = dynamicViscosity(phase);
    state.nu = state.mu * state.v;
    return state;
}

}  // namespace

std::optional<State> stateFromPH(double p, double h) {
    // The inversion runs before complete is entered, so the guard there would not cover it.
    const FloatingPointFlagsGuard flags;
    return complete(phaseStateFromPH(p, h));
}
std::optional<State> stateFromPS(double p, double s) {
    const FloatingPointFlagsGuard flags;
    return complete(phaseStateFromPS(p, s));
}
std::optional<State> stateFromHS(double h, double s) {
    const FloatingPointFlagsGuard flags;
    return complete(phaseStateFromHS(h, s));
}
std::optional<State> stateFromPT(double p, double T) {
    const FloatingPointFlagsGuard flags;
    return complete(phaseStateFromPT(p, T));
}

}  // namespace steam
