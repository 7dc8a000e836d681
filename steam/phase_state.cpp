#include "steam/phase_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "steam/if97_b23.h"
#include "steam/if97_backward.h"
#include "steam/if97_constants.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region3.h"
#include "steam/if97_region4.h"
#include "steam/inversion_tolerance.h"
#include "steam/saturation_cache.h"
#include "steam/vapour_line_bounds.h"
#include "steam/viscosity.h"

namespace steam {
namespace {

using if97::Point;

// The property that an inversion at constant pressure matches. Both rise with temperature, with
// slopes cp and cp / T, and with the dryness fraction.
enum class Matched { Enthalpy, Entropy };

double valueOf(const Point& point, Matched matched) {
    return matched == Matched::Enthalpy ? point.h : point.s;
}

double slopeOf(const Point& point, Matched matched) {
    return matched == Matched::Enthalpy ? point.cp : point.cp / point.T;
}

double curvatureOf(const Point& point, Matched matched) {
    return matched == Matched::Enthalpy ? point.dcpdT
                                        : (point.dcpdT - point.cp / point.T) / point.T;
}

// Halley's step where the curvature is known (cubic convergence: from the backward equations'
// start, one step reaches the tolerance), Newton's otherwise.
double correction(double residual, const Point& point, Matched matched) {
    const double slope = slopeOf(point, matched);
    const double newton = residual / slope;
    const double curvature = curvatureOf(point, matched);
    const double denominator = 1.0 - 0.5 * newton * curvature / slope;
    return denominator > 0.5 ? newton / denominator : newton;
}

double toleranceFor(double target, Matched matched) {
    return matched == Matched::Enthalpy ? enthalpyTolerance(target) : entropyTolerance(target);
}

enum class Limit { None, Low, High };

struct TemperatureSolution {
    std::optional<Point> point;  // empty when the evaluation failed
    Limit beyond = Limit::None;  // the target lies beyond the value at this end of the interval
    bool matched = false;        // the point's value is the target within tolerance
};

// What an evaluation at T is for: a step of the iteration, for which a region may give only the
// matched property and its slopes, or the answer, which needs the whole point.
enum class Use { Step, Answer };

// Temperature in [lowT, highT] at which evaluate(T, use) has the target value of the matched
// property: Newton's method on an increasing function, kept inside a shrinking bracket, with a
// bisection whenever a step would leave it. Ends at the first point within tolerance, so the
// returned point is consistent with the forward equations; a bounded number of steps. The first
// evaluation, at the backward equations' start, is for a step: it is hardly ever the answer.
template <class Evaluate>
TemperatureSolution solveTemperature(Evaluate evaluate, Matched matched, double target, double lowT,
                                     double highT, double startT) {
    const double tolerance = toleranceFor(target, matched);
    double lo = lowT;
    double hi = highT;
    bool lowTried = false;
    bool highTried = false;
    double T = std::isfinite(startT) ? std::clamp(startT, lo, hi) : 0.5 * (lo + hi);
    TemperatureSolution solution;
    // The solution with its whole point, when the last evaluation was for a step only.
    const auto answer = [&](bool stepPoint) {
        if (stepPoint) solution.point = evaluate(T, Use::Answer);
        return solution;
    };
    for (int iteration = 0; iteration < 100; ++iteration) {
        const bool stepPoint = iteration == 0;
        const std::optional<Point> point = evaluate(T, stepPoint ? Use::Step : Use::Answer);
        if (!point) return {};
        solution.point = point;
        const double residual = valueOf(*point, matched) - target;
        if (std::fabs(residual) <= tolerance) {
            solution.matched = true;
            return answer(stepPoint);
        }
        if (residual > 0) {
            if (T <= lowT) {
                solution.beyond = Limit::Low;
                return answer(stepPoint);
            }
            hi = T;
        } else {
            if (T >= highT) {
                solution.beyond = Limit::High;
                return answer(stepPoint);
            }
            lo = T;
        }
        if (hi - lo <= 1e-15 * hi) return answer(stepPoint);  // rounding level: a root at a jump
        double next = T - correction(residual, *point, matched);
        if (!(next > lo && next < hi)) {
            // Try the end of the interval once before bisecting, so that a target beyond it is
            // recognised in one step.
            if (next <= lo && lo == lowT && !lowTried) {
                next = lowT;
                lowTried = true;
            } else if (next >= hi && hi == highT && !highTried) {
                next = highT;
                highTried = true;
            } else {
                next = 0.5 * (lo + hi);
            }
        }
        T = next;
    }
    return solution;
}

std::optional<Point> region1At(double p, double T) { return if97::region1(p, T); }

// Region 2 gives a step only what the step needs, the same bits at less cost.
std::optional<Point> region2At(double p, double T, Use use, Matched matched) {
    if (use == Use::Answer) return if97::region2(p, T);
    const if97::IsobarSlopes slopes = if97::region2AlongIsobar(p, T, matched == Matched::Entropy);
    constexpr double kNotWorkedOut = std::numeric_limits<double>::quiet_NaN();
    Point point{};
    point.v = point.w = point.dvdp = point.dvdT = kNotWorkedOut;
    point.T = T;
    point.p = p;
    point.h = slopes.h;
    point.s = matched == Matched::Entropy ? slopes.s : kNotWorkedOut;
    point.cp = slopes.cp;
    point.dcpdT = slopes.dcpdT;
    return point;
}

// Which density of a region 3 isotherm belongs to (p, T).
if97::Branch region3BranchAt(double p, double T) {
    if (T < if97::kCriticalTemperature) {
        return p >= if97::saturationPressure(T) ? if97::Branch::Liquid : if97::Branch::Vapour;
    }
    return p >= if97::region3(if97::kCriticalDensity, T).point.p ? if97::Branch::Liquid
                                                                 : if97::Branch::Vapour;
}

std::optional<Point> region3At(double p, double T, if97::Branch branch) {
    const double rho = if97::region3Density(p, T, branch);
    if (!std::isfinite(rho)) return std::nullopt;
    Point point = if97::region3(rho, T).point;
    point.p = p;  // equal to rounding; the state carries the pressure it was asked for
    return point;
}

double backwardTemperature(int region, double p, double target, Matched matched) {
    if (region == 1) {
        return matched == Matched::Enthalpy ? if97::region1TemperaturePH(p, target)
                                            : if97::region1TemperaturePS(p, target);
    }
    return matched == Matched::Enthalpy ? if97::region2TemperaturePH(p, target)
                                        : if97::region2TemperaturePS(p, target);
}

PhaseState invalidState() { return PhaseState{}; }

PhaseState singlePhase(const TemperatureSolution& solution, double x, bool lowIsRangeEnd,
                       bool highIsRangeEnd) {
    PhaseState state;
    if (!solution.point) return state;
    if (solution.beyond == Limit::Low && lowIsRangeEnd) {
        state.status = StateStatus::BelowRange;
        return state;
    }
    if (solution.beyond == Limit::High && highIsRangeEnd) {
        state.status = StateStatus::AboveRange;
        return state;
    }
    state.status = StateStatus::Ok;
    state.point = *solution.point;
    state.x = x;
    return state;
}

// Dryness fraction of a single-phase state: below the critical pressure the clamped value of
// the side it lies on; at or above it, by the critical enthalpy.
double singlePhaseDryness(double p, double h, bool vapourSide) {
    if (p >= if97::kCriticalPressure) return h >= if97::kCriticalEnthalpy ? 1.0 : 0.0;
    return vapourSide ? 1.0 : 0.0;
}

// Dryness fraction of a wet state on the lever rule, from the saturated liquid's and vapour's
// values of the matched property.
double leverRule(double low, double high, double target) {
    return high > low ? std::clamp((target - low) / (high - low), 0.0, 1.0) : 0.0;
}

PhaseState wetState(const Saturation& sat, SaturationModel model, double target, Matched matched) {
    const double x = leverRule(valueOf(sat.liquid, matched), valueOf(sat.vapour, matched), target);
    PhaseState state;
    state.status = StateStatus::Ok;
    state.wet = true;
    state.model = model;
    state.sat = sat;
    state.x = x;
    Point& point = state.point;
    point.T = sat.T;
    point.p = sat.p;
    point.v = sat.liquid.v + x * (sat.vapour.v - sat.liquid.v);
    point.h = sat.liquid.h + x * (sat.vapour.h - sat.liquid.h);
    point.s = sat.liquid.s + x * (sat.vapour.s - sat.liquid.s);
    // The matched property is the argument itself, not its lever-rule reconstruction.
    (matched == Matched::Enthalpy ? point.h : point.s) = target;
    point.cp = std::numeric_limits<double>::quiet_NaN();
    point.w = std::numeric_limits<double>::quiet_NaN();
    return state;
}

// A backward equation puts most steam states this far [K] or farther above the saturation line;
// closer to it the saturated states are worked out first.
constexpr double kLikelySteamMargin = 0.1;

// How far [K] above the saturation temperature a solution must lie to be steam by the comparison
// with the saturated vapour: its enthalpy then exceeds h''(p) by at least cp times this, some
// 0.2 J/kg, its entropy s''(p) by some 3e-4 J/(kg K), both far beyond the tolerance of the match.
constexpr double kSteamClearance = 1e-4;

// The steam state at p (611.213 Pa <= p <= 16.529 MPa) whose enthalpy or entropy is target, when
// it lies clear of the saturation line; then it is exactly the state that the comparison with
// the saturated vapour would have led to, without the saturated states being evaluated. Empty
// when the state is not clearly steam (wet steam, liquid, a state at the line).
std::optional<PhaseState> steamClearOfSaturation(double p, double Ts, double target,
                                                 Matched matched) {
    // Below the saturated vapour for sure: wet steam or liquid, whatever the backward equation,
    // which extrapolates many wet states far above the line, may say.
    const double vapourBelow =
        matched == Matched::Enthalpy ? vapourEnthalpyBelow(Ts) : vapourEntropyBelow(Ts);
    if (target < vapourBelow) return std::nullopt;
    const double startT = backwardTemperature(2, p, target, matched);
    if (!(startT > Ts + kLikelySteamMargin)) return std::nullopt;
    const auto in2 = [p, matched](double T, Use use) { return region2At(p, T, use, matched); };
    const TemperatureSolution solution =
        solveTemperature(in2, matched, target, Ts, if97::kMaxTemperature, startT);
    const bool clear = solution.point && (solution.beyond == Limit::High ||
                                          (solution.beyond == Limit::None && solution.matched &&
                                           solution.point->T > Ts + kSteamClearance));
    if (!clear) return std::nullopt;
    return singlePhase(solution, 1.0, false, true);
}

// The saturated states of regions 1 and 2 at p, kept for the next state at the same pressure.
std::optional<Saturation> saturationRegions12Kept(double p,
                                                  const if97::SaturationTemperature& line) {
    if (!std::isfinite(line.T)) return std::nullopt;
    const Saturation sat = saturationRegions12(p, line);
    keepSaturation(sat);
    return sat;
}

// The state at pressure p whose enthalpy or entropy is target.
PhaseState solveAtPressure(double p, double target, Matched matched) {
    using if97::kMaxTemperature;
    using if97::kMinTemperature;
    if (!(p >= if97::kMinPressure && p <= if97::kMaxPressure) || !std::isfinite(target)) {
        return invalidState();
    }
    const auto in1 = [p](double T, Use) { return region1At(p, T); };
    const auto in2 = [p, matched](double T, Use use) { return region2At(p, T, use, matched); };

    if (p < if97::kMinSaturationPressure) {  // only steam
        const auto solution =
            solveTemperature(in2, matched, target, kMinTemperature, kMaxTemperature,
                             backwardTemperature(2, p, target, matched));
        return singlePhase(solution, 1.0, true, true);
    }

    if (p <= if97::kRegion13SaturationPressure) {
        std::optional<Saturation> sat = keptSaturation(p);
        if (!sat) {
            // The slope too, for the exponent of wet steam at this pressure.
            const if97::SaturationTemperature line = if97::saturationTemperatureWithSlope(p);
            if (auto steam = steamClearOfSaturation(p, line.T, target, matched)) return *steam;
            sat = saturationRegions12Kept(p, line);
        }
        if (!sat) return invalidState();
        if (target < valueOf(sat->liquid, matched)) {
            const auto solution = solveTemperature(in1, matched, target, kMinTemperature, sat->T,
                                                   backwardTemperature(1, p, target, matched));
            return singlePhase(solution, 0.0, true, false);
        }
        if (target > valueOf(sat->vapour, matched)) {
            const auto solution = solveTemperature(in2, matched, target, sat->T, kMaxTemperature,
                                                   backwardTemperature(2, p, target, matched));
            return singlePhase(solution, 1.0, false, true);
        }
        return wetState(*sat, SaturationModel::Regions12, target, matched);
    }

    // Above 16.529 MPa the borders at this pressure are found by comparing with the states on
    // them: region 1 up to 623.15 K, region 2 from the B23 temperature on, region 3 between.
    const Point border13 = if97::region1(p, if97::kRegion13Temperature);
    if (target <= valueOf(border13, matched)) {
        const auto solution =
            solveTemperature(in1, matched, target, kMinTemperature, if97::kRegion13Temperature,
                             backwardTemperature(1, p, target, matched));
        PhaseState state = singlePhase(solution, 0.0, true, false);
        if (state.ok()) state.x = singlePhaseDryness(p, state.point.h, false);
        return state;
    }
    const double T23 = if97::b23Temperature(p);
    const Point border23 = if97::region2(p, T23);
    if (target >= valueOf(border23, matched)) {
        const auto solution = solveTemperature(in2, matched, target, T23, kMaxTemperature,
                                               backwardTemperature(2, p, target, matched));
        PhaseState state = singlePhase(solution, 1.0, false, true);
        if (state.ok()) state.x = singlePhaseDryness(p, state.point.h, true);
        return state;
    }

    // Region 3. Start from the straight line between the known ends of the interval.
    const auto solve3 = [&](double lowT, const Point& low, double highT, const Point& high,
                            auto branchAt) {
        const double span = valueOf(high, matched) - valueOf(low, matched);
        const double start = span > 0
                                 ? lowT + (highT - lowT) * (target - valueOf(low, matched)) / span
                                 : 0.5 * (lowT + highT);
        const auto in3 = [p, branchAt](double T, Use) { return region3At(p, T, branchAt(T)); };
        return solveTemperature(in3, matched, target, lowT, highT, start);
    };
    if (p < if97::kCriticalPressure) {
        const std::optional<Saturation> sat = saturationAt(p, SaturationModel::Region3);
        if (!sat) return invalidState();
        if (target < valueOf(sat->liquid, matched)) {
            const auto solution = solve3(if97::kRegion13Temperature, border13, sat->T, sat->liquid,
                                         [](double) { return if97::Branch::Liquid; });
            return singlePhase(solution, 0.0, false, false);
        }
        if (target > valueOf(sat->vapour, matched)) {
            const auto solution = solve3(sat->T, sat->vapour, T23, border23,
                                         [](double) { return if97::Branch::Vapour; });
            return singlePhase(solution, 1.0, false, false);
        }
        return wetState(*sat, SaturationModel::Region3, target, matched);
    }
    const auto solution = solve3(if97::kRegion13Temperature, border13, T23, border23,
                                 [p](double T) { return region3BranchAt(p, T); });
    PhaseState state = singlePhase(solution, 0.0, false, false);
    if (state.ok()) state.x = singlePhaseDryness(p, state.point.h, true);
    return state;
}

}  // namespace

PhaseState phaseStateFromPH(double p, double h) { return solveAtPressure(p, h, Matched::Enthalpy); }

PhaseState phaseStateFromPS(double p, double s) { return solveAtPressure(p, s, Matched::Entropy); }

PhaseState wetSteamFromPH(const Saturation& sat, SaturationModel model, double h) {
    return wetState(sat, model, h, Matched::Enthalpy);
}

namespace {

// Every steam state below 16.529 MPa up to this enthalpy [J/kg] lies below 1073.15 K (the least
// enthalpy there is 4.084e6, at the highest pressure), every liquid one from this enthalpy on
// above 273.15 K (the most there is 16.6e3): in between, the state is in range.
constexpr double kSteamInRangeBelow = 4.0e6;
constexpr double kLiquidInRangeAbove = 20e3;

}  // namespace

std::optional<double> drynessFromPH(double p, double h) {
    if (!(p >= if97::kMinSaturationPressure && p <= if97::kRegion13SaturationPressure) ||
        !std::isfinite(h)) {
        return std::nullopt;
    }
    double liquidH, vapourH;
    if (const std::optional<Saturation> sat = keptSaturation(p)) {
        liquidH = sat->liquid.h;
        vapourH = sat->vapour.h;
    } else {
        const double Ts = if97::saturationTemperature(p);
        vapourH = if97::region2Enthalpy(p, Ts);
        // Steam, the common case, needs no liquid.
        liquidH = h > vapourH ? vapourH : if97::region1Enthalpy(p, Ts);
    }
    if (h > vapourH) return h < kSteamInRangeBelow ? std::optional(1.0) : std::nullopt;
    if (h < liquidH) return h > kLiquidInRangeAbove ? std::optional(0.0) : std::nullopt;
    return leverRule(liquidH, vapourH, h);
}

PhaseState phaseStateFromPT(double p, double T) {
    if (!(p >= if97::kMinPressure && p <= if97::kMaxPressure) ||
        !(T >= if97::kMinTemperature && T <= if97::kMaxTemperature)) {
        return invalidState();
    }
    PhaseState state;
    state.status = StateStatus::Ok;
    if (T <= if97::kRegion13Temperature) {
        const bool liquid = p >= if97::saturationPressure(T);
        state.point = liquid ? if97::region1(p, T) : if97::region2(p, T);
        state.x = singlePhaseDryness(p, state.point.h, !liquid);
        return state;
    }
    if (p > if97::b23Pressure(T)) {
        const if97::Branch branch = region3BranchAt(p, T);
        const std::optional<Point> point = region3At(p, T, branch);
        if (!point) return invalidState();
        state.point = *point;
        state.x = singlePhaseDryness(p, point->h, branch == if97::Branch::Vapour);
        return state;
    }
    state.point = if97::region2(p, T);
    state.x = singlePhaseDryness(p, state.point.h, true);
    return state;
}

namespace {

// -d ln p / d ln v along the isentrope of wet steam from regions 1 and 2, analytically: the
// saturated states move along the saturation line, d/dp = d/dp|T + dTs/dp d/dT|p, and the dryness
// fraction moves so that s stays, dTs/dp the exact derivative of the saturation-temperature
// equation that came with the saturated states. This is the limit of the lever rule at the
// neighbouring pressures, so a saturated state gets the wet value.
double wetExponentRegions12(const PhaseState& state) {
    const Point& point = state.point;
    const Point& liquid = state.sat.liquid;
    const Point& vapour = state.sat.vapour;
    const double p = point.p;
    const double dTsdp = state.sat.dTdp;
    const auto alongLine = [dTsdp](const Point& sat, double& dv, double& ds) {
        dv = sat.dvdp + sat.dvdT * dTsdp;
        ds = -sat.dvdT + sat.cp / sat.T * dTsdp;  // (ds/dp)_T = -(dv/dT)_p
    };
    double dvLiquid, dsLiquid, dvVapour, dsVapour;
    alongLine(liquid, dvLiquid, dsLiquid);
    alongLine(vapour, dvVapour, dsVapour);
    const double x = (point.s - liquid.s) / (vapour.s - liquid.s);
    const double dxdp = -(dsLiquid + x * (dsVapour - dsLiquid)) / (vapour.s - liquid.s);
    const double dvdp = dvLiquid + x * (dvVapour - dvLiquid) + (vapour.v - liquid.v) * dxdp;
    return -point.v / (p * dvdp);
}

// The same derivative for region 3 saturation by a central difference over the neighbouring
// pressures, each state on the lever rule of its own saturation line (its dryness fraction may
// step just outside [0, 1]). Truncation error about 1e-9 relative with this step.
double wetExponentRegion3(const PhaseState& state) {
    const Point& point = state.point;
    constexpr double kStep = 1e-4;
    double pHigh = point.p * (1.0 + kStep);
    double pLow = point.p * (1.0 - kStep);
    if (pHigh >= if97::kCriticalPressure) {  // one-sided just below the critical point
        pHigh = point.p;
        pLow = point.p * (1.0 - 2.0 * kStep);
    }
    const auto volumeAt = [&](double p) {
        const std::optional<Saturation> sat = saturationAt(p, state.model);
        if (!sat) return std::numeric_limits<double>::quiet_NaN();
        const double x = (point.s - sat->liquid.s) / (sat->vapour.s - sat->liquid.s);
        return sat->liquid.v + x * (sat->vapour.v - sat->liquid.v);
    };
    const double vHigh = volumeAt(pHigh);
    const double vLow = volumeAt(pLow);
    return -std::log(pHigh / pLow) / std::log(vHigh / vLow);
}

}  // namespace

double isentropicExponent(const PhaseState& state) {
    const Point& point = state.point;
    if (!state.wet) return point.w * point.w / (point.p * point.v);
    return state.model == SaturationModel::Regions12 ? wetExponentRegions12(state)
                                                     : wetExponentRegion3(state);
}

double dynamicViscosity(const PhaseState& state) {
    if (!state.wet) return viscosity(1.0 / state.point.v, state.point.T);
    const double liquid = viscosity(1.0 / state.sat.liquid.v, state.sat.T);
    const double vapour = viscosity(1.0 / state.sat.vapour.v, state.sat.T);
    return 1.0 / (state.x / vapour + (1.0 - state.x) / liquid);
}

}  // namespace steam
