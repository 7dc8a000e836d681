// The state from enthalpy and entropy.
//
// Turbine states are steam (region 2) or wet steam from regions 1 and 2; each has a direct
// iteration that costs one evaluation of the forward equations per step and converges
// quadratically from the supplementary backward equations:
//   - steam: Newton's method in (ln p, T) on h(p, T) = h, s(p, T) = s, from p(h, s) of SR2 and
//     T(p, h) of R7-97;
//   - wet steam: Newton's method in ln p on the lever rule at Tsat(p), from Tsat(h, s) of SR4.
// Each ends at an evaluated point within tolerance, and only where the (p, h) state definition
// puts that point in the same phase by a clear margin; otherwise (liquid, region 3, states on a
// border, anything that fails) the general search along the isenthalp decides.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "steam/if97_b23.h"
#include "steam/if97_backward.h"
#include "steam/if97_constants.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"
#include "steam/inversion_tolerance.h"
#include "steam/phase_state.h"
#include "steam/saturation.h"
#include "steam/saturation_cache.h"
#include "steam/vapour_line_bounds.h"

namespace steam {
namespace {

using if97::Point;

// Steps of the direct iterations: from the backward equations they need two or three; more
// means a start far off (a state near a border), which the general search handles.
constexpr int kMaxDirectSteps = 8;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Temperature [K] by which a steam state must clear the saturation line, the B23 line and the
// ends of the range before the direct iteration decides it: the enthalpy matched to 1e-10
// relative fixes T to about 2e-7 K, so a state outside this margin lies in region 2 by the
// (p, h) definition too.
constexpr double kBorderMargin = 1e-5;

// No steam state has less entropy [J/(kg K)] (the least is about 5047 on the B23 line at
// 100 MPa), and the Tsat(h, s) equation holds from s''(623.15 K) on.
constexpr double kMinSteamEntropy = 5.0e3;
constexpr double kMinTsatHSEntropy = 5210.887825;

bool isSteamByPH(double p, double T) {
    if (!(T >= if97::kMinTemperature + kBorderMargin &&
          T <= if97::kMaxTemperature - kBorderMargin)) {
        return false;
    }
    if (p < if97::kMinSaturationPressure) return true;
    if (p <= if97::kRegion13SaturationPressure) {
        return T > if97::saturationTemperature(p) + kBorderMargin;
    }
    return T > if97::b23Temperature(p) + kBorderMargin;
}

// A start from the backward equations is off by some 10 mK and 1e-5 in p, which the enthalpy
// shows as a few tens of J/kg; one this far off is not a steam state (a wet state that the
// backward equations extrapolated into the metastable vapour).
constexpr double kSteamStartMismatch = 1e4;  // [J/kg]

// Newton's method in (ln p, T) on the region 2 equation. With ds/dT = cp/T, dh/dT = cp,
// ds/d ln p = -p (dv/dT), dh/d ln p = p (v - T dv/dT), the Jacobian's determinant is p v cp / T.
// The step carries the second-order term in T (the curvature of h and s along the isobar, from
// dcp/dT), which leaves one step from the backward equations' start within the entropy
// tolerance for most states.
//
// It ends at an evaluated point whose entropy at the given enthalpy, s - (h(p, T) - h) / T (the
// (p, h) state's entropy to second order in the enthalpy residual), is within the entropy
// tolerance, and whose own enthalpy agrees with h to 1e-10 relative: the (p, h) state of the
// answer gives s back to the entropy tolerance, and the pressure is the root to about 2e-11.
std::optional<PhaseState> steamFromHS(double h, double s, double startP, double startT) {
    const double toleranceH = 1e-10 * std::fabs(h) + 1e-6;
    const double toleranceS = entropyTolerance(s);
    double lnp = std::log(startP);
    double T = startT;
    for (int step = 0; step < kMaxDirectSteps; ++step) {
        const double p = std::exp(lnp);
        if (!(p >= if97::kMinPressure && p <= if97::kMaxPressure) ||
            !(T >= if97::kMinTemperature && T <= if97::kMaxTemperature)) {
            return std::nullopt;
        }
        const Point point = if97::region2(p, T);
        double residualH = point.h - h;
        double residualS = point.s - s;
        if (std::fabs(residualH) <= toleranceH &&
            std::fabs(residualS - residualH / T) <= toleranceS) {
            if (!isSteamByPH(p, T)) return std::nullopt;
            PhaseState state;
            state.status = StateStatus::Ok;
            state.point = point;
            state.x = 1.0;  // region 2 lies above the critical enthalpy at every pressure
            return state;
        }
        if (step == 0 && !(std::fabs(residualH) <= kSteamStartMismatch)) return std::nullopt;
        const double dhdlnp = p * (point.v - T * point.dvdT);
        const double dsdlnp = -p * point.dvdT;
        const double determinant = p * point.v * point.cp / T;
        if (!(determinant > 0)) return std::nullopt;
        // Newton's step in T, then the step for the residuals less the curvature term it brings.
        const double newtonT = (dhdlnp * residualS - dsdlnp * residualH) / determinant;
        const double halfSquare = 0.5 * newtonT * newtonT;
        residualH += point.dcpdT * halfSquare;
        residualS += (point.dcpdT - point.cp / T) / T * halfSquare;
        lnp -= (residualH * point.cp / T - point.cp * residualS) / determinant;
        T -= (dhdlnp * residualS - dsdlnp * residualH) / determinant;
    }
    return std::nullopt;
}

// What the wet-steam iteration found.
struct WetSolution {
    std::optional<PhaseState> state;  // the wet state, when the answer is wet
    double superheatedAt = kNaN;      // the pressure [Pa] of an answer just outside, as steam
};

// d/dp along the saturation line of a saturated state's enthalpy and entropy.
struct SaturationSlopes {
    double h, s;
};

SaturationSlopes slopesAlongTheLine(const Point& sat, double dTsdp) {
    // (dh/dp)_T = v - T (dv/dT)_p, (ds/dp)_T = -(dv/dT)_p
    return {sat.v - sat.T * sat.dvdT + sat.cp * dTsdp, -sat.dvdT + sat.cp / sat.T * dTsdp};
}

// Newton's method in ln p on f(p) = s'(p) + x(p) (s''(p) - s'(p)) - s with x from h on the lever
// rule: the entropy of the (p, h) state where it is wet, continued smoothly beyond the saturated
// states. The slope is this function's own (through the exact dTsat/dp), so the convergence is
// quadratic even though the equations meet Clausius-Clapeyron only to their consistency.
WetSolution wetFromHS(double h, double s, double startT) {
    const double tolerance = entropyTolerance(s);
    double lnp = std::log(if97::saturationPressure(startT));
    for (int step = 0; step < kMaxDirectSteps; ++step) {
        const double p = std::exp(lnp);
        if (!(p >= if97::kMinSaturationPressure && p <= if97::kRegion13SaturationPressure)) {
            return {};
        }
        // The slope of the saturation line comes with its temperature.
        const if97::SaturationTemperature line = if97::saturationTemperatureWithSlope(p);
        if (!std::isfinite(line.T)) return {};
        const Saturation sat = saturationRegions12(p, line);
        const Point& liquid = sat.liquid;
        const Point& vapour = sat.vapour;
        const double spanH = vapour.h - liquid.h;
        const double spanS = vapour.s - liquid.s;
        const double x = (h - liquid.h) / spanH;
        const double residual = liquid.s + x * spanS - s;
        if (!std::isfinite(residual)) return {};
        if (std::fabs(residual) <= tolerance) {
            // The caller goes on to states at this pressure.
            keepSaturation(sat);
            // The same comparisons as the (p, h) state definition at this pressure.
            if (h >= liquid.h && h <= vapour.h) {
                return {wetSteamFromPH(sat, SaturationModel::Regions12, h), kNaN};
            }
            return {std::nullopt, h > vapour.h ? p : kNaN};
        }
        const SaturationSlopes dLiquid = slopesAlongTheLine(liquid, line.dTdp);
        const SaturationSlopes dVapour = slopesAlongTheLine(vapour, line.dTdp);
        const double dx = -(dLiquid.h + x * (dVapour.h - dLiquid.h)) / spanH;
        const double slope = p * (dLiquid.s + x * (dVapour.s - dLiquid.s) + spanS * dx);
        if (!(slope < 0)) return {};  // entropy falls with pressure at constant enthalpy
        lnp -= residual / slope;
    }
    return {};
}

// The general search: Newton's method on ln p inside a shrinking bracket, each step a full (p, h)
// state. Entropy falls with pressure at constant enthalpy, (ds/dp)_h = -v/T, in one phase and in
// wet steam alike.
PhaseState alongTheIsenthalp(double h, double s) {
    double lo = std::log(if97::kMinPressure);
    double hi = std::log(if97::kMaxPressure);
    double start = if97::region2PressureHS(h, s);
    if (!(start >= if97::kMinPressure && start <= if97::kMaxPressure)) {
        start = if97::region1PressureHS(h, s);
    }
    if (!(start >= if97::kMinPressure && start <= if97::kMaxPressure)) start = 1e5;
    double lnp = std::log(start);
    const double tolerance = entropyTolerance(s);
    bool below = false;  // a state with entropy below s was seen
    bool above = false;
    PhaseState best;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double p = std::exp(lnp);
        const PhaseState state = phaseStateFromPH(p, h);
        double next;
        if (!state.ok()) {
            // Outside the range at this pressure: below 611 Pa only steam exists, so too little
            // enthalpy there means the pressure is too low; otherwise it is too high.
            if (state.status == StateStatus::BelowRange && p < if97::kMinSaturationPressure) {
                lo = lnp;
            } else {
                hi = lnp;
            }
            next = 0.5 * (lo + hi);
        } else {
            const double residual = state.point.s - s;
            if (std::fabs(residual) <= tolerance) return state;
            best = state;
            if (residual > 0) {
                above = true;
                lo = lnp;
            } else {
                below = true;
                hi = lnp;
            }
            const double slope = -p * state.point.v / state.point.T;  // ds / d ln p
            next = lnp - residual / slope;
            if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        }
        if (hi - lo <= 1e-15 * std::max(1.0, std::fabs(hi))) break;
        lnp = next;
    }
    // The bracket closed without meeting the tolerance: at a jump between regions the root is
    // the jump, but only if the entropy was seen on both sides of s.
    if (best.ok() && below && above) return best;
    return PhaseState{};
}

// Wet steam from h and s when the wet iteration finds it, started from SR4's Tsat(h, s).
std::optional<PhaseState> wetStateFromHS(double h, double s) {
    const double startT = if97::saturationTemperatureHS(h, s);
    if (!(startT >= if97::kMinTemperature && startT <= if97::kRegion13Temperature)) {
        return std::nullopt;
    }
    return wetFromHS(h, s, startT).state;
}

}  // namespace

PhaseState phaseStateFromHS(double h, double s) {
    if (!std::isfinite(h) || !std::isfinite(s)) return PhaseState{};
    // Under the vapour line of the h-s diagram the steam iteration would fail after its backward
    // equations and an evaluation or two: wet steam goes first. A state that the wet iteration
    // finds wet is not steam, so the order does not change an answer.
    if (s >= kMinTsatHSEntropy && h < vapourEnthalpyBelowAtEntropy(s)) {
        if (auto wet = wetStateFromHS(h, s)) return *wet;
    }
    if (s >= kMinSteamEntropy) {
        // Steam first where the backward equations put the state clear of the saturation line:
        // for wet steam they extrapolate into the metastable vapour, below Tsat.
        const double startP = if97::region2PressureHS(h, s);
        bool steamTried = false;
        if (startP >= if97::kMinPressure && startP <= if97::kMaxPressure) {
            const double startT = if97::region2TemperaturePH(startP, h);
            const bool aboveSaturation = startP < if97::kMinSaturationPressure ||
                                         startP > if97::kRegion13SaturationPressure ||
                                         startT > if97::saturationTemperature(startP);
            if (aboveSaturation) {
                steamTried = true;
                if (auto state = steamFromHS(h, s, startP, startT)) return *state;
            }
        }
        if (s >= kMinTsatHSEntropy) {
            const double startT = if97::saturationTemperatureHS(h, s);
            if (startT >= if97::kMinTemperature && startT <= if97::kRegion13Temperature) {
                const WetSolution wet = wetFromHS(h, s, startT);
                if (wet.state) return *wet.state;
                // Just beyond the saturated vapour: the wet iteration's pressure starts the
                // steam one.
                if (!steamTried && std::isfinite(wet.superheatedAt)) {
                    const double p = wet.superheatedAt;
                    if (auto state = steamFromHS(h, s, p, if97::region2TemperaturePH(p, h))) {
                        return *state;
                    }
                }
            }
        }
    }
    return alongTheIsenthalp(h, s);
}

}  // namespace steam
