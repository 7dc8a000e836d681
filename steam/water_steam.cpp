#include "steam/water_steam.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>

#include "steam/floating_point_flags.h"
#include "steam/phase_state.h"
#include "steam/recent_answers.h"

namespace steam {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The calculation asks for s, v, x and k of one (p, h) state in a row: the last state of each
// thread is kept, with its exponent, and its viscosity worked out only when first asked for. Per
// thread, so that calculations may run in parallel without sharing it.
struct LastState {
    double p = kNaN;  // NaN never compares equal, so the first call always computes
    double h = kNaN;
    PhaseState state;
    double k = kNaN;
    double nu = kNaN;  // kinematic viscosity, so that a repeat does no arithmetic
    bool hasK = false;
    bool hasNu = false;
};

thread_local LastState lastState;

bool isLastState(double p, double h) { return p == lastState.p && h == lastState.h; }

// Recent answers of wspPHS and of wspHPS of each thread, the calculation's repeats among them:
// most of its (h, s) and (p, s) states come back within a thousand inversions or not at all.
thread_local RecentAnswers<2, double, 1024> recentPHS;
thread_local RecentAnswers<2, double, 256> recentHPS;

template <std::size_t Slots, class Compute>
double answerOf(RecentAnswers<2, double, Slots>& recent, double a, double b, Compute compute) {
    if (const double* kept = recent.find({a, b})) return *kept;
    const FloatingPointFlagsGuard flags;
    const double answer = compute();
    recent.keep({a, b}, answer);
    return answer;
}

// Recent (p, h) states of each thread beyond the last one: the calculation's outer iterations come
// back to states some hundreds of inversions later. On the heap, made when a thread first needs
// it (some 200 kB).
thread_local std::unique_ptr<RecentAnswers<2, LastState, 512>> recentStates;

// The state at (p, h) when it is not the last one.
LastState& newStateAt(double p, double h) {
    LastState& last = lastState;
    if (!recentStates) recentStates = std::make_unique<RecentAnswers<2, LastState, 512>>();
    if (const LastState* kept = recentStates->find({p, h})) {
        last = *kept;
        return last;
    }
    const FloatingPointFlagsGuard flags;
    last.p = p;
    last.h = h;
    last.state = phaseStateFromPH(p, h);
    // The exponent costs a few operations (it differentiates along the saturation line by the
    // slope that came with the saturated states), less than keeping the flags a second time when
    // it is asked for; only wet steam above 16.5 MPa, which differentiates by saturated states at
    // neighbouring pressures, waits until then.
    last.hasK =
        last.state.ok() && (!last.state.wet || last.state.model == SaturationModel::Regions12);
    if (last.hasK) last.k = isentropicExponent(last.state);
    last.hasNu = false;
    recentStates->keep({p, h}, last);
    return last;
}

// The last state again costs a comparison: the work of a new one stays out of the way.
LastState& stateAt(double p, double h) { return isLastState(p, h) ? lastState : newStateAt(p, h); }

}  // namespace

double wspPHS(double h, double s) {
    return answerOf(recentPHS, h, s, [h, s] {
        const PhaseState state = phaseStateFromHS(h, s);
        return state.ok() ? state.point.p : kNaN;
    });
}

double wspHPS(double p, double s) {
    return answerOf(recentHPS, p, s, [p, s] {
        const PhaseState state = phaseStateFromPS(p, s);
        return state.ok() ? state.point.h : kNaN;
    });
}

double wspSPH(double p, double h) {
    const LastState& last = stateAt(p, h);
    return last.state.ok() ? last.state.point.s : kNaN;
}

double wspVPH(double p, double h) {
    const LastState& last = stateAt(p, h);
    return last.state.ok() ? last.state.point.v : kNaN;
}

double wspXPH(double p, double h) {
    // A fresh state's dryness mostly needs no more than the saturated enthalpies.
    if (!isLastState(p, h)) {
        const FloatingPointFlagsGuard flags;
        if (const std::optional<double> x = drynessFromPH(p, h)) return *x;
    }
    const LastState& last = stateAt(p, h);
    return last.state.ok() ? last.state.x : kNaN;
}

double wspKPH(double p, double h) {
    LastState& last = stateAt(p, h);
    if (!last.state.ok()) return kNaN;
    if (!last.hasK) {
        const FloatingPointFlagsGuard flags;
        last.k = isentropicExponent(last.state);
        last.hasK = true;
    }
    return last.k;
}

double wspKINVISPH(double p, double h) {
    LastState& last = stateAt(p, h);
    if (!last.state.ok()) return kNaN;
    if (!last.hasNu) {
        const FloatingPointFlagsGuard flags;
        last.nu = dynamicViscosity(last.state) * last.state.point.v;
        last.hasNu = true;
    }
    return last.nu;
}

}  // namespace steam
