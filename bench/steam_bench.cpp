// Time per call of the seven property operations over about 10,000 states of turbine
// expansions: 14 inlet states, each expanded with isentropic efficiencies 0.80 and 0.90 down to
// 2000 Pa along 430 pressures, wet states kept down to x = 0.85. The set is built from the
// forward equations alone (a Newton iteration on region 2 and the lever rule between the
// saturated states), not from the operations being timed.
//
// Two cases for each operation: a fresh state each call, and the same state asked again (s, v, x
// and k of one state, as the calculation asks; the same pressure when an outer iteration comes
// back to an unchanged state).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"
#include "steam/water_steam.h"

namespace {

using namespace steam;

struct BenchState {
    double p, h, s;
};

// Steam (region 2) or wet steam at p with the given entropy or enthalpy, from the forward
// equations: the saturated states, then Newton's method on T in region 2.
struct Forward {
    double h, s, x;
};

Forward forwardAt(double p, double value, bool byEntropy) {
    const double Ts = if97::saturationTemperature(p);
    const if97::Point liquid = if97::region1(p, Ts);
    const if97::Point vapour = if97::region2(p, Ts);
    const double low = byEntropy ? liquid.s : liquid.h;
    const double high = byEntropy ? vapour.s : vapour.h;
    if (value <= high) {
        const double x = (value - low) / (high - low);
        return {liquid.h + x * (vapour.h - liquid.h), liquid.s + x * (vapour.s - liquid.s), x};
    }
    double T = Ts + 50;
    for (int i = 0; i < 50; ++i) {
        const if97::Point point = if97::region2(p, T);
        const double residual = (byEntropy ? point.s : point.h) - value;
        T -= residual / (byEntropy ? point.cp / T : point.cp);
        if (std::fabs(residual) < 1e-9 * std::fabs(value)) break;
    }
    const if97::Point point = if97::region2(p, T);
    return {point.h, point.s, 1.0};
}

std::vector<BenchState> turbineExpansions() {
    struct Inlet {
        double pBar, tCelsius, x;  // x < 0: superheated at tCelsius; else saturated
    };
    const Inlet inlets[] = {{240, 540, -1}, {240, 600, -1}, {165, 540, -1}, {165, 565, -1},
                            {120, 520, -1}, {100, 540, -1}, {60, 480, -1},  {40, 540, -1},
                            {40, 450, -1},  {20, 400, -1},  {10, 300, -1},  {5, 250, -1},
                            {70, 0, 0.995}, {60, 0, 0.998}};
    std::vector<BenchState> states;
    for (const Inlet& inlet : inlets) {
        const double pIn = inlet.pBar * 1e5;
        double hIn, sIn;
        if (inlet.x < 0) {
            const if97::Point point = if97::region2(pIn, inlet.tCelsius + 273.15);
            hIn = point.h;
            sIn = point.s;
        } else {
            const double Ts = if97::saturationTemperature(pIn);
            const if97::Point liquid = if97::region1(pIn, Ts);
            const if97::Point vapour = if97::region2(pIn, Ts);
            hIn = liquid.h + inlet.x * (vapour.h - liquid.h);
            sIn = liquid.s + inlet.x * (vapour.s - liquid.s);
        }
        for (const double efficiency : {0.80, 0.90}) {
            for (int k = 0; k <= 429; ++k) {
                const double p = pIn * std::pow(2000.0 / pIn, k / 429.0);
                const double hIsentropic = forwardAt(p, sIn, true).h;
                const double h = hIn - efficiency * (hIn - hIsentropic);
                const Forward state = forwardAt(p, h, false);
                if (state.x < 0.85) continue;
                states.push_back({p, h, state.s});
            }
        }
    }
    return states;
}

const std::vector<BenchState>& benchStates() {
    static const std::vector<BenchState> states = turbineExpansions();
    return states;
}

using Operation = double (*)(double, double);

// The operation's two arguments taken from a state: (p, h), (h, s) or (p, s).
template <double BenchState::*First, double BenchState::*Second>
double ask(Operation operation, const BenchState& s) {
    return operation(s.*First, s.*Second);
}

// A timed answer that is not a number ends the case with an error: a case that times NaN times
// the operation's refusal of a state, not the operation.
bool refused(benchmark::State& state, double answer) {
    if (!std::isnan(answer)) return false;
    state.SkipWithError("the operation answered NaN: the case times no real answer");
    return true;
}

// A fresh state each call: the states follow each other through the set.
template <double BenchState::*First, double BenchState::*Second>
void fresh(benchmark::State& state, Operation operation) {
    const std::vector<BenchState>& states = benchStates();
    std::size_t i = 0;
    for (auto _ : state) {
        const double answer = ask<First, Second>(operation, states[i]);
        benchmark::DoNotOptimize(answer);
        if (refused(state, answer)) break;
        if (++i == states.size()) i = 0;
    }
    state.counters["states"] = static_cast<double>(states.size());
}

// The same state asked again: every state of the set is asked for once before timing, then each
// timed call repeats the state of the call before. The arguments are read from the state each
// call and only the answer is kept from the optimiser: the call through the pointer cannot be
// hoisted out of the loop, and no argument passes through DoNotOptimize (which, on a double that
// is not const, lets GCC 12 at -O3 reload a zero and time the NaN of the state (0, 0)).
template <double BenchState::*First, double BenchState::*Second>
void same(benchmark::State& state, Operation operation) {
    const std::vector<BenchState>& states = benchStates();
    std::size_t i = 0;
    const BenchState* current = &states[0];
    if (refused(state, ask<First, Second>(operation, *current))) return;
    std::size_t repeat = 0;
    for (auto _ : state) {
        const double answer = ask<First, Second>(operation, *current);
        benchmark::DoNotOptimize(answer);
        if (refused(state, answer)) break;
        // Move on now and then, outside the pattern that matters: seldom, since the timer does not
        // leave out all of the fresh state's cost (for wspPHS at 240 bar some 30 us).
        if (++repeat == 20000) {
            state.PauseTiming();
            repeat = 0;
            if (++i == states.size()) i = 0;
            current = &states[i];
            ask<First, Second>(operation, *current);
            state.ResumeTiming();
        }
    }
}

void freshPH(benchmark::State& state, Operation operation) {
    fresh<&BenchState::p, &BenchState::h>(state, operation);
}
void samePH(benchmark::State& state, Operation operation) {
    same<&BenchState::p, &BenchState::h>(state, operation);
}
void freshPHS(benchmark::State& state) { fresh<&BenchState::h, &BenchState::s>(state, wspPHS); }
void samePHS(benchmark::State& state) { same<&BenchState::h, &BenchState::s>(state, wspPHS); }
void freshHPS(benchmark::State& state) { fresh<&BenchState::p, &BenchState::s>(state, wspHPS); }
void sameHPS(benchmark::State& state) { same<&BenchState::p, &BenchState::s>(state, wspHPS); }

}  // namespace

BENCHMARK_CAPTURE(freshPH, wspSPH, wspSPH);
BENCHMARK_CAPTURE(freshPH, wspVPH, wspVPH);
BENCHMARK_CAPTURE(freshPH, wspXPH, wspXPH);
BENCHMARK_CAPTURE(freshPH, wspKPH, wspKPH);
BENCHMARK_CAPTURE(freshPH, wspKINVISPH, wspKINVISPH);
BENCHMARK(freshPHS);
BENCHMARK(freshHPS);
BENCHMARK_CAPTURE(samePH, wspSPH, wspSPH);
BENCHMARK_CAPTURE(samePH, wspVPH, wspVPH);
BENCHMARK_CAPTURE(samePH, wspXPH, wspXPH);
BENCHMARK_CAPTURE(samePH, wspKPH, wspKPH);
BENCHMARK_CAPTURE(samePH, wspKINVISPH, wspKINVISPH);
BENCHMARK(samePHS);
BENCHMARK(sameHPS);

BENCHMARK_MAIN();
