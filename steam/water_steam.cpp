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

// A (p, h) state with its exponent, and its viscosity once asked for.
struct KeptState {
    PhaseState state;
    double k = kNaN;
    double nu = kNaN;  // kinematic viscosity, so that a repeat does no arithmetic
    bool hasK = false;
    bool hasNu = false;
};

// The calculation asks for s, v, x and k of one (p, h) state in a row, and its outer iterations
// come back to states some hundreds of inversions later: each thread keeps its recent states.
// On the heap, made when a thread first asks (some 200 kB).
using RecentStates = RecentAnswers<2, KeptState, 512>;
thread_local std::unique_ptr<RecentStates> recentStates;

RecentStates& madeRecent() {
    recentStates = std::make_unique<RecentStates>();
    return *recentStates;
}

RecentStates& recent() { return recentStates ? *recentStates : madeRecent(); }

// The state at (p, h), kept or worked out in its slot.
KeptState& keptStateAt(double p, double h) {
    RecentStates& states = recent();
    if (KeptState* kept = states.find({p, h})) return *kept;
    const FloatingPointFlagsGuard flags;
    KeptState& kept = states.place({p, h});
    kept.state = phaseStateFromPH(p, h);
    // The exponent costs a few operations (it differentiates along the saturation line by the
    // slope that came with the saturated states), less than keeping the flags a second time when
    // it is asked for; only wet steam above 16.5 MPa, which differentiates by saturated states at
    // neighbouring pressures, waits until then.
    kept.hasK =
        kept.state.ok() && (!kept.state.wet || kept.state.model == SaturationModel::Regions12);
    kept.k = kept.hasK ? isentropicExponent(kept.state) : kNaN;
    kept.hasNu = false;
    return kept;
}

// The last state again costs two comparisons: the look-up and the work of another one stay out of
// the way.
KeptState& stateAt(double p, double h) {
    KeptState* last = recentStates ? recentStates->findLast({p, h}) : nullptr;
    return last != nullptr ? *last : keptStateAt(p, h);
}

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
    const KeptState& last = stateAt(p, h);
    return last.state.ok() ? last.state.point.s : kNaN;
}

double wspVPH(double p, double h) {
    const KeptState& last = stateAt(p, h);
    return last.state.ok() ? last.state.point.v : kNaN;
}

double wspXPH(double p, double h) {
    // A fresh state's dryness mostly needs no more than the saturated enthalpies.
    const KeptState* kept = recent().find({p, h});
    if (kept == nullptr) {
        const FloatingPointFlagsGuard flags;
        if (const std::optional<double> x = drynessFromPH(p, h)) return *x;
    }
    const KeptState& state = kept != nullptr ? *kept : keptStateAt(p, h);
    return state.state.ok() ? state.state.x : kNaN;
}

double wspKPH(double p, double h) {
    KeptState& last = stateAt(p, h);
    if (!last.state.ok()) return kNaN;
    if (!last.hasK) {
        const FloatingPointFlagsGuard flags;
        last.k = isentropicExponent(last.state);
        last.hasK = true;
    }
    return last.k;
}

double wspKINVISPH(double p, double h) {
    KeptState& last = stateAt(p, h);
    if (!last.state.ok()) return kNaN;
    if (!last.hasNu) {
        const FloatingPointFlagsGuard flags;
        last.nu = dynamicViscosity(last.state) * last.state.point.v;
        last.hasNu = true;
    }
    return last.nu;
}

}  // namespace steam
