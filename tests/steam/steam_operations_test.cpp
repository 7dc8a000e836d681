// The seven property operations: round trips over the turbine range, continuity across the
// saturation line and the region borders, the dryness and exponent conventions, and totality
// (NaN outside the range, no hang, no floating-point flag left raised).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "steam/if97_b23.h"
#include "steam/if97_constants.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"
#include "steam/water_state.h"
#include "steam/water_steam.h"
#include "tests/support/platform_skips.h"

namespace {

using namespace steam;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// States of the turbine range: 0.01 bar to 250 bar, 0 to 600 degC in one phase, and wet steam
// from x = 0.7 to 1, as (p, h).
struct PH {
    double p, h;
    bool liquid;
};

std::vector<PH> turbineStates() {
    std::vector<PH> states;
    for (int i = 0; i <= 40; ++i) {
        const double p = 1e3 * std::pow(25e6 / 1e3, i / 40.0);
        for (int j = 0; j <= 60; ++j) {
            const double T = 273.15 + 600.0 * j / 60.0;
            const auto state = stateFromPT(p, T);
            if (state) states.push_back({p, state->h, state->x == 0.0});
        }
        // Wet steam where regions 1 and 2 give the saturated states; region 3 has its own test.
        if (p > if97::kMinSaturationPressure && p <= if97::kRegion13SaturationPressure) {
            const double Ts = if97::saturationTemperature(p);
            const double hl = if97::region1(p, Ts).h;
            const double hv = if97::region2(p, Ts).h;
            for (int k = 0; k <= 6; ++k)
                states.push_back({p, hl + (0.7 + 0.05 * k) * (hv - hl), false});
        }
    }
    return states;
}

TEST(SteamRoundTrip, PressureAndEnthalpyFromEntropyAcrossTheTurbineRange) {
    for (const PH& state : turbineStates()) {
        SCOPED_TRACE(testing::Message() << "p=" << state.p << " h=" << state.h);
        const double s = wspSPH(state.p, state.h);
        ASSERT_TRUE(std::isfinite(s));
        EXPECT_LT(relative(wspHPS(state.p, s), state.h), 1e-9);
        // In the liquid the entropy hardly depends on the pressure, so p(h, s) is only as good
        // as the entropy's last digits; the entropy of the result still matches.
        const double p = wspPHS(state.h, s);
        if (state.liquid) {
            EXPECT_LT(std::fabs(wspSPH(p, state.h) - s), 1e-9 * std::fabs(s) + 1e-9);
        } else {
            EXPECT_LT(relative(p, state.p), 1e-9);
        }
    }
}

TEST(SteamRoundTrip, NearTheCriticalPointAndInRegion3) {
    const PH states[] = {{17e6, 1.7e6, true},  {20e6, 2.3e6, false}, {20e6, 2.5e6, false},
                         {22e6, 2.0e6, false}, {22e6, 2.2e6, false}, {23e6, 2.1e6, false},
                         {25e6, 2.1e6, false}, {25e6, 2.6e6, false}, {40e6, 2.4e6, false},
                         {100e6, 2.2e6, false}};
    for (const PH& state : states) {
        SCOPED_TRACE(testing::Message() << "p=" << state.p << " h=" << state.h);
        const double s = wspSPH(state.p, state.h);
        EXPECT_LT(relative(wspHPS(state.p, s), state.h), 1e-9);
        EXPECT_LT(relative(wspPHS(state.h, s), state.p), 1e-9);
    }
}

// The (h, s) inversion takes shortcuts for steam and for wet steam; beside the borders between
// them, and where a shortcut does not apply, its answer must still be the pressure whose (p, h)
// state has entropy s, with the dryness fraction of the state the (h, s) pair came from.
TEST(SteamRoundTrip, PressureFromEnthalpyAndEntropyBesideTheBorders) {
    std::vector<PH> states;
    const auto steamAt = [&](double p, double T) {
        states.push_back({p, if97::region2(p, T).h, false});
    };
    for (const double p : {700.0, 5e3, 1e5, 3e6, 12e6, 16.5e6}) {
        const double Ts = if97::saturationTemperature(p);
        const double hl = if97::region1(p, Ts).h;
        const double hv = if97::region2(p, Ts).h;
        for (const double superheat : {1e-7, 1e-5, 1e-3, 0.1, 5.0}) steamAt(p, Ts + superheat);
        // Wet from the saturated vapour down to little steam, where s falls below the range of
        // the Tsat(h, s) equation.
        for (const double x : {1.0, 1 - 1e-12, 1 - 1e-6, 0.999, 0.5, 0.2}) {
            states.push_back({p, hl + x * (hv - hl), false});
        }
    }
    steamAt(100.0, 300.0);  // below the triple-point pressure only steam exists
    steamAt(2.0, 1073.0);
    for (const double p : {17e6, 40e6, 100e6}) {
        steamAt(p, if97::b23Temperature(p) + 1e-3);
        steamAt(p, if97::kMaxTemperature - 1e-3);
    }
    for (const PH& state : states) {
        SCOPED_TRACE(testing::Message() << "p=" << state.p << " h=" << state.h);
        const double s = wspSPH(state.p, state.h);
        const double x = wspXPH(state.p, state.h);
        ASSERT_TRUE(std::isfinite(s));
        const double p = wspPHS(state.h, s);
        EXPECT_LT(relative(p, state.p), 1e-9);
        EXPECT_LT(relative(wspSPH(p, state.h), s), 1e-11);
        // On the saturated vapour line itself either side fits s to rounding.
        EXPECT_NEAR(wspXPH(p, state.h), x, 1e-9);
    }
}

TEST(SteamWetSteam, LeverRuleBetweenTheSaturatedStates) {
    const double p = 1e5;
    const double Ts = if97::saturationTemperature(p);
    const if97::Point liquid = if97::region1(p, Ts);
    const if97::Point vapour = if97::region2(p, Ts);
    const double x = 0.9;
    const double h = liquid.h + x * (vapour.h - liquid.h);
    EXPECT_NEAR(wspXPH(p, h), x, 1e-14);
    EXPECT_LT(relative(wspVPH(p, h), liquid.v + x * (vapour.v - liquid.v)), 1e-14);
    EXPECT_LT(relative(wspSPH(p, h), liquid.s + x * (vapour.s - liquid.s)), 1e-14);
    // Both saturated states belong to the wet region and take its exponent.
    EXPECT_DOUBLE_EQ(wspXPH(p, liquid.h), 0.0);
    EXPECT_DOUBLE_EQ(wspXPH(p, vapour.h), 1.0);
    EXPECT_LT(wspKPH(p, vapour.h), 1.2);
    EXPECT_GT(wspKPH(p, vapour.h * (1 + 1e-9)), 1.25);
}

TEST(SteamWetSteam, ExponentMatchesAFinerDifferenceOfTheIsentrope) {
    // -d ln p / d ln v at constant s, by a Richardson-extrapolated difference of wspHPS/wspVPH
    // (inside the wet region: a dry saturated state's isentrope leaves it on one side).
    for (const double p : {5e3, 1e5, 3e6, 15e6, 20e6}) {
        for (const double x : {0.75, 0.9, 0.99}) {
            SCOPED_TRACE(testing::Message() << "p=" << p << " x=" << x);
            const double Ts = if97::saturationTemperature(p);
            const auto liquid = stateFromPT(p, Ts - 1e-7);
            const auto dry = stateFromPS(p, wspSPH(p, stateFromPT(p, Ts + 1e-7)->h));
            ASSERT_TRUE(liquid && dry);
            const double h = liquid->h + x * (dry->h - liquid->h) * (1 - 1e-12);
            const double s = wspSPH(p, h);
            const auto slope = [&](double d) {
                const double vHigh = wspVPH(p * (1 + d), wspHPS(p * (1 + d), s));
                const double vLow = wspVPH(p * (1 - d), wspHPS(p * (1 - d), s));
                return -std::log((1 + d) / (1 - d)) / std::log(vHigh / vLow);
            };
            const double k = (4 * slope(1e-4) - slope(2e-4)) / 3;
            EXPECT_LT(relative(wspKPH(p, h), k), 1e-6);
        }
    }
}

TEST(SteamDryness, ClampedBelowAndAboveTheCriticalPressure) {
    EXPECT_EQ(wspXPH(1e5, 1e5), 0.0);
    EXPECT_EQ(wspXPH(1e5, 3e6), 1.0);
    EXPECT_EQ(wspXPH(500, 2.6e6), 1.0);  // below the triple-point pressure only steam
    EXPECT_EQ(wspXPH(25e6, if97::kCriticalEnthalpy), 1.0);
    EXPECT_EQ(wspXPH(25e6, if97::kCriticalEnthalpy - 1), 0.0);
    EXPECT_EQ(wspXPH(if97::kCriticalPressure, 2.5e6), 1.0);
}

TEST(SteamSinglePhase, ExponentIsSoundSpeedSquaredOverPV) {
    const auto state = stateFromPT(3e6, 700);
    ASSERT_TRUE(state);
    EXPECT_LT(relative(wspKPH(3e6, state->h), state->w * state->w / (3e6 * state->v)), 1e-14);
    EXPECT_LT(relative(wspKINVISPH(3e6, state->h), state->mu * state->v), 1e-12);
}

// A property must not jump where physics has it continuous: across the saturation line (except
// the exponent) and across the borders between regions 1, 3 and 2.
TEST(SteamContinuity, AcrossTheSaturationLineAndTheRegionBorders) {
    // The wet side of a saturated state is steep in v (v''/v' up to 1e5): the step across the
    // line is kept tiny, so that only a jump shows.
    struct Border {
        double p, h;
        double step;       // relative step in h to either side
        double tolerance;  // IF97's own consistency at region borders is about 1e-5
    };
    std::vector<Border> borders;
    for (const double p : {1e3, 1e5, 1e6, 10e6, 16e6}) {
        const double Ts = if97::saturationTemperature(p);
        borders.push_back({p, if97::region1(p, Ts).h, 1e-13, 1e-7});
        borders.push_back({p, if97::region2(p, Ts).h, 1e-13, 1e-7});
    }
    for (const double p : {20e6, 30e6, 60e6}) {
        borders.push_back({p, if97::region1(p, 623.15).h, 1e-9, 5e-4});
    }
    for (const double p : {30e6, 60e6, 100e6}) {
        borders.push_back({p, if97::region2(p, if97::b23Temperature(p)).h, 1e-9, 5e-4});
    }
    for (const Border& border : borders) {
        SCOPED_TRACE(testing::Message() << "p=" << border.p << " h=" << border.h);
        const double below = border.h * (1 - border.step);
        const double above = border.h * (1 + border.step);
        EXPECT_LT(relative(wspSPH(border.p, above), wspSPH(border.p, below)), border.tolerance);
        EXPECT_LT(relative(wspVPH(border.p, above), wspVPH(border.p, below)), border.tolerance);
        EXPECT_LT(std::fabs(wspXPH(border.p, above) - wspXPH(border.p, below)), 1e-6);
        EXPECT_LT(relative(wspKINVISPH(border.p, above), wspKINVISPH(border.p, below)),
                  border.tolerance);
    }
}

TEST(SteamRange, NaNOutsideTheRangeOfValidity) {
    const struct {
        double a, b;
    } ph[] = {{0, 2.5e6},      {-1e5, 2.5e6}, {100.0001e6, 1e6}, {1e5, -1e5},   {1e5, 5e6},
              {kNaN, 2.5e6},   {1e5, kNaN},   {kInf, 2.5e6},     {1e5, kInf},   {1e5, -kInf},
              {1e-300, 2.5e6}, {1e5, 1e300},  {300, 1e5},        {1e5, -1e300}, {0.5, 2.6e6}};
    for (const auto& c : ph) {
        SCOPED_TRACE(testing::Message() << "p=" << c.a << " h=" << c.b);
        EXPECT_TRUE(std::isnan(wspSPH(c.a, c.b)));
        EXPECT_TRUE(std::isnan(wspVPH(c.a, c.b)));
        EXPECT_TRUE(std::isnan(wspXPH(c.a, c.b)));
        EXPECT_TRUE(std::isnan(wspKPH(c.a, c.b)));
        EXPECT_TRUE(std::isnan(wspKINVISPH(c.a, c.b)));
    }
    const struct {
        double a, b;
    } ps[] = {{0, 7e3},    {1e5, -1e5}, {1e5, 2e4},   {kNaN, 7e3},
              {1e5, kInf}, {2e8, 6e3},  {1e5, 1e300}, {-kInf, 6e3}};
    for (const auto& c : ps) {
        SCOPED_TRACE(testing::Message() << "p=" << c.a << " s=" << c.b);
        EXPECT_TRUE(std::isnan(wspHPS(c.a, c.b)));
    }
    const struct {
        double a, b;
    } hs[] = {{kNaN, 7e3}, {2.5e6, kNaN}, {kInf, 7e3},   {2.5e6, -kInf}, {1e300, 7e3},
              {-1e6, 7e3}, {2.5e6, 1e6},  {2.5e6, -1e6}, {5e6, 7e3},     {2.5e6, 3e4}};
    for (const auto& c : hs) {
        SCOPED_TRACE(testing::Message() << "h=" << c.a << " s=" << c.b);
        EXPECT_TRUE(std::isnan(wspPHS(c.a, c.b)));
    }
    EXPECT_FALSE(stateFromPT(1e5, 273.14));
    EXPECT_FALSE(stateFromPT(1e5, 1073.16));
}

TEST(SteamRange, EdgesOfTheRangeAreValid) {
    for (const double p : {1.0, 611.0, 1e5, 100e6}) {
        for (const double T : {273.15, 1073.15}) {
            SCOPED_TRACE(testing::Message() << "p=" << p << " T=" << T);
            const auto state = stateFromPT(p, T);
            ASSERT_TRUE(state);
            EXPECT_TRUE(std::isfinite(wspSPH(p, state->h)));
            EXPECT_TRUE(std::isfinite(wspKPH(p, state->h)));
        }
    }
}

// The calculation reports its own floating-point faults from the flags: a valid state must not
// leave one behind.
TEST(SteamFloatingPoint, NoExceptionFlagLeftForValidStates) {
#if !defined(FE_INVALID)
    GTEST_SKIP() << "WebAssembly has no floating-point exception flags";
#else
    std::vector<PH> states = turbineStates();
    states.push_back({22.0639e6, 2.09e6, false});
    states.push_back({25e6, 2.1e6, false});
    states.push_back({100e6, 2.2e6, false});
    states.push_back({1.0, 2.6e6, false});
    for (const PH& state : states) {
        SCOPED_TRACE(testing::Message() << "p=" << state.p << " h=" << state.h);
        std::feclearexcept(FE_ALL_EXCEPT);
        const double s = wspSPH(state.p, state.h);
        wspVPH(state.p, state.h);
        wspXPH(state.p, state.h);
        wspKPH(state.p, state.h);
        wspKINVISPH(state.p, state.h);
        wspHPS(state.p, s);
        wspPHS(state.h, s);
        EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW), 0);
    }
#endif
}

// Whatever flags the caller has raised, and only those, are raised after each operation:
// "inexact" too, which nearly every operation raises on its way, and the flags of the probing
// steps that hostile arguments provoke.
TEST(SteamFloatingPoint, EveryOperationLeavesTheCallersFlagsAsTheyWere) {
#if !defined(FE_INVALID)
    GTEST_SKIP() << "WebAssembly has no floating-point exception flags";
#else
    const int callers[] = {0, FE_INEXACT, FE_INVALID, FE_DIVBYZERO | FE_INEXACT, FE_ALL_EXCEPT};
    const PH states[] = {{1e5, 2.6e6, false},   {1e5, 1.5e6, false}, {5e6, 3.2e6, false},
                         {25e6, 2.1e6, false},  {1e5, -1e6, false},  {-1.0, 2e6, false},
                         {1e300, 1e300, false}, {0.5, 2.5e6, false}, {1e5, kNaN, false}};
    for (const int flags : callers) {
        for (const PH& state : states) {
            SCOPED_TRACE(testing::Message()
                         << "flags=" << flags << " p=" << state.p << " h=" << state.h);
            const auto expectFlagsKept = [flags](double (*operation)(double, double), double a,
                                                 double b) {
                std::feclearexcept(FE_ALL_EXCEPT);
                std::feraiseexcept(flags);
                operation(a, b);
                EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), flags);
            };
            const double s = 7000.0;
            for (const auto operation : {wspSPH, wspVPH, wspXPH, wspKPH, wspKINVISPH}) {
                expectFlagsKept(operation, state.p, state.h);
                expectFlagsKept(operation, state.p, state.h);  // the same state again
            }
            expectFlagsKept(wspHPS, state.p, s);
            expectFlagsKept(wspPHS, state.h, s);
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

TEST(SteamFloatingPoint, HostileArgumentsEndWithAnAnswerOrNaN) {
    const double values[] = {
        kNaN,   kInf,    -kInf, 0.0,    -0.0,
        1e-300, -1e-300, 1e300, -1e300, std::numeric_limits<double>::denorm_min(),
        1.0,    1e5,     2.5e6, 7e3};
    for (const double a : values) {
        for (const double b : values) {
            const double results[] = {wspPHS(a, b), wspHPS(a, b), wspSPH(a, b),     wspVPH(a, b),
                                      wspXPH(a, b), wspKPH(a, b), wspKINVISPH(a, b)};
            for (const double r : results) EXPECT_FALSE(std::isinf(r)) << a << " " << b;
        }
    }
}

TEST(SteamState, AgreesWithTheOperations) {
    const auto state = stateFromPH(2e6, 2.9e6);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->s, wspSPH(2e6, 2.9e6));
    EXPECT_EQ(state->v, wspVPH(2e6, 2.9e6));
    EXPECT_EQ(state->x, wspXPH(2e6, 2.9e6));
    EXPECT_EQ(state->k, wspKPH(2e6, 2.9e6));
    EXPECT_EQ(state->nu, wspKINVISPH(2e6, 2.9e6));
    const auto fromPS = stateFromPS(2e6, state->s);
    const auto fromHS = stateFromHS(2.9e6, state->s);
    const auto fromPT = stateFromPT(2e6, state->T);
    ASSERT_TRUE(fromPS && fromHS && fromPT);
    EXPECT_LT(relative(fromPS->h, 2.9e6), 1e-12);
    EXPECT_LT(relative(fromHS->p, 2e6), 1e-11);
    EXPECT_LT(relative(fromPT->h, 2.9e6), 1e-12);
    // Wet steam: the equilibrium speed of sound goes with the exponent.
    const auto wet = stateFromPH(1e5, 2.4e6);
    ASSERT_TRUE(wet);
    EXPECT_LT(relative(wet->w * wet->w, wet->k * wet->p * wet->v), 1e-14);
}

// The last-state cache is per thread: two threads asking for different states in turns get
// each their own answer.
TEST(SteamState, CacheIsPerThread) {
    OFFDESIGN_SKIP_WITHOUT_THREADS();
    const double expectedA = stateFromPH(1e5, 2.6e6)->v;
    const double expectedB = stateFromPH(5e6, 3.2e6)->v;
    bool okA = true, okB = true;
    std::thread a([&] {
        for (int i = 0; i < 2000; ++i) okA = okA && wspVPH(1e5, 2.6e6) == expectedA;
    });
    std::thread b([&] {
        for (int i = 0; i < 2000; ++i) okB = okB && wspVPH(5e6, 3.2e6) == expectedB;
    });
    a.join();
    b.join();
    EXPECT_TRUE(okA);
    EXPECT_TRUE(okB);
}

}  // namespace
