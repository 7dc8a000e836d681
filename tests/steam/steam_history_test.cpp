// The operations keep states per thread (the last (p, h) state, the saturated states at recent
// pressures) and take short cuts (the dryness fraction from the saturated enthalpies alone,
// steam without its saturated states). None of it may show: each answer has the bits of the
// first call on a fresh thread, whatever the thread asked before.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "steam/bit_cast.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"
#include "steam/water_state.h"
#include "steam/water_steam.h"
#include "tests/support/platform_skips.h"

namespace {

using namespace steam;

struct PH {
    double p, h;
};

// Steam, wet steam and liquid at a few pressures, several states at each, and states a few
// rounding steps either side of the saturated liquid and vapour.
std::vector<PH> statesAtFewPressures() {
    std::vector<PH> states;
    for (const double p : {3.4e3, 8e3, 1e5, 2.3e6, 9e6, 16e6}) {
        const double Ts = if97::saturationTemperature(p);
        const double hl = if97::region1(p, Ts).h;
        const double hv = if97::region2(p, Ts).h;
        for (const double x : {0.0, 0.5, 0.86, 0.97, 1.0})
            states.push_back({p, hl + x * (hv - hl)});
        for (const double above : {0.05, 0.2, 3.0, 80.0, 300.0}) {
            if (Ts + above < 1073.15) states.push_back({p, if97::region2(p, Ts + above).h});
        }
        if (Ts - 30.0 > 273.15) states.push_back({p, if97::region1(p, Ts - 30.0).h});
        for (const double edge : {hl, hv}) {
            double below = edge, above = edge;
            for (int ulp = 0; ulp < 3; ++ulp) {
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, 1e300);
                states.push_back({p, below});
                states.push_back({p, above});
            }
        }
    }
    return states;
}

// All seven answers about a state: the (p, h) ones, then wspHPS and wspPHS through its entropy.
using Answers = std::array<std::uint64_t, 7>;

Answers answersFor(const PH& state) {
    const double s = wspSPH(state.p, state.h);
    const double answers[] = {s,
                              wspVPH(state.p, state.h),
                              wspXPH(state.p, state.h),
                              wspKPH(state.p, state.h),
                              wspKINVISPH(state.p, state.h),
                              wspHPS(state.p, s),
                              wspPHS(state.h, s)};
    Answers bits{};
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = steam::bitCast<std::uint64_t>(answers[i]);
    return bits;
}

// Each state asked on a thread of its own, with nothing before it.
std::vector<Answers> answersOnFreshThreads(const std::vector<PH>& states) {
    std::vector<Answers> answers(states.size());
    for (size_t i = 0; i < states.size(); ++i) {
        std::thread([&, i] { answers[i] = answersFor(states[i]); }).join();
    }
    return answers;
}

TEST(SteamHistory, AnswersDoNotDependOnWhatTheThreadAskedBefore) {
    OFFDESIGN_SKIP_WITHOUT_THREADS();
    const std::vector<PH> states = statesAtFewPressures();
    const std::vector<Answers> fresh = answersOnFreshThreads(states);
    // On one thread: in order, backwards, and each state twice with its neighbour between.
    std::thread([&] {
        for (size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(answersFor(states[i]), fresh[i]) << "in order, state " << i;
        }
        for (size_t i = states.size(); i-- > 0;) {
            EXPECT_EQ(answersFor(states[i]), fresh[i]) << "backwards, state " << i;
        }
        for (size_t i = 0; i + 1 < states.size(); ++i) {
            answersFor(states[i + 1]);
            EXPECT_EQ(answersFor(states[i]), fresh[i]) << "after its neighbour, state " << i;
        }
    }).join();
}

TEST(SteamHistory, DrynessAloneIsTheDrynessOfTheWholeState) {
    for (const PH& state : statesAtFewPressures()) {
        const auto whole = stateFromPH(state.p, state.h);
        ASSERT_TRUE(whole);
        wspVPH(1e5, 2.5e6);  // another last state, so that wspXPH starts afresh
        EXPECT_EQ(steam::bitCast<std::uint64_t>(wspXPH(state.p, state.h)),
                  steam::bitCast<std::uint64_t>(whole->x))
            << "p=" << state.p << " h=" << state.h;
    }
}

}  // namespace
