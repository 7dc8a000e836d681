// The derivatives that the region 1 and 2 equations return beside the properties (the slopes of
// the inversions and of the saturation line) against differences of the properties themselves,
// and the enthalpy-only evaluations against the full ones, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"

namespace {

using namespace steam;

using Region = if97::Point (*)(double p, double T);
using RegionEnthalpy = double (*)(double p, double T);

struct RegionCase {
    const char* name;
    Region full;
    RegionEnthalpy enthalpy;
    double pressureStep;  // relative; wide for the liquid, whose volume hardly moves with p
    // (p, T) inside the region
    std::vector<std::pair<double, double>> points;
};

std::vector<RegionCase> regionCases() {
    std::vector<RegionCase> cases = {
        {"region 1", if97::region1, if97::region1Enthalpy, 1e-3, {}},
        {"region 2", if97::region2, if97::region2Enthalpy, 1e-5, {}},
    };
    for (const double p : {1e3, 1e4, 1e5, 1e6, 5e6, 16e6}) {
        const double Ts = if97::saturationTemperature(p);
        for (const double below : {1.0, 20.0, 60.0}) {
            if (Ts - below > 273.16) cases[0].points.push_back({p, Ts - below});
        }
        for (const double above : {0.0, 1.0, 30.0, 200.0, 500.0}) {
            if (Ts + above < 1073.15) cases[1].points.push_back({p, Ts + above});
        }
    }
    cases[0].points.push_back({80e6, 400.0});
    return cases;
}

// Central difference of f over x +- relative step, relative to the analytic slope.
template <class F>
double relativeSlopeError(F f, double x, double step, double slope) {
    const double h = step * x;
    const double difference = (f(x + h) - f(x - h)) / (2 * h);
    return std::fabs(difference - slope) / std::fabs(slope);
}

TEST(If97Regions, DerivativesMatchDifferencesOfTheProperties) {
    for (const RegionCase& region : regionCases()) {
        // Named apart from the pair: clang 14 lets no lambda capture a structured binding.
        for (const std::pair<double, double>& state : region.points) {
            const double p = state.first;
            const double T = state.second;
            SCOPED_TRACE(testing::Message() << region.name << " p=" << p << " T=" << T);
            const if97::Point point = region.full(p, T);
            const auto atT = [&](double t) { return region.full(p, t); };
            const auto atP = [&](double q) { return region.full(q, T); };
            EXPECT_LT(relativeSlopeError([&](double t) { return atT(t).h; }, T, 1e-6, point.cp),
                      1e-6);
            EXPECT_LT(relativeSlopeError([&](double t) { return atT(t).cp; }, T, 1e-5, point.dcpdT),
                      1e-4);
            EXPECT_LT(relativeSlopeError([&](double t) { return atT(t).v; }, T, 1e-6, point.dvdT),
                      1e-5);
            EXPECT_LT(relativeSlopeError([&](double q) { return atP(q).v; }, p, region.pressureStep,
                                         point.dvdp),
                      1e-5);
            // Gibbs: (ds/dT)_p = cp / T
            EXPECT_LT(relativeSlopeError([&](double t) { return atT(t).s; }, T, 1e-6, point.cp / T),
                      1e-6);
        }
    }
}

TEST(If97Regions, EnthalpyAloneIsTheFullEvaluationsToTheBit) {
    for (const RegionCase& region : regionCases()) {
        for (const auto& [pressure, temperature] : region.points) {
            // Named again: a lambda may not capture a structured binding before C++20's
            // compilers all allow it.
            const double p = pressure, T = temperature;
            SCOPED_TRACE(testing::Message() << region.name << " p=" << p << " T=" << T);
            EXPECT_EQ(region.enthalpy(p, T), region.full(p, T).h);
        }
        // Saturated states at many pressures, as the dryness fraction compares them.
        for (int k = 0; k <= 200; ++k) {
            const double p = 700.0 * std::pow(16.5e6 / 700.0, k / 200.0);
            const double Ts = if97::saturationTemperature(p);
            EXPECT_EQ(region.enthalpy(p, Ts), region.full(p, Ts).h) << region.name << " " << p;
        }
    }
}

}  // namespace
