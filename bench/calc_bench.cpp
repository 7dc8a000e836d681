// A whole run (five passes) of each built-in example by the exact method and by the warm one,
// with the number of property calls; the characteristics sweep of example 1 over G/G0 0.2 to
// 1.19 in steps of 0.01 (100 modes) on one and two threads, with ik as given and with the inlet
// state held, by the warm and by the exact method; the 1,000-mode map of example 1 with the
// inlet held (those 100 flows at ten exit pressures). Sweeps are timed by the clock on the wall.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "calc/calculation.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

class DiscardingObserver : public CalculationObserver {
  public:
    void stageCalculated(int, int, const StageRecord& record) override {
        benchmark::DoNotOptimize(record.Pi);
    }
};

void BM_WholeRun(benchmark::State& state) {
    const InputDataSet input = exampleInputData(static_cast<int>(state.range(0)), ',');
    DiscardingObserver observer;
    CalculationOutcome outcome;
    for (auto _ : state) {
        outcome = runCalculation(input, observer);
        benchmark::DoNotOptimize(outcome);
    }
    if (outcome.error) state.SkipWithError(outcome.error->c_str());
    state.counters["property_calls"] = static_cast<double>(outcome.propertyCalls);
    state.counters["per_call_ns"] = benchmark::Counter(
        static_cast<double>(outcome.propertyCalls) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_WholeRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A warm run of each example from the converged starts of the mode at G/G0 + 0.01, as a sweep
// takes its step.
void BM_WarmRun(benchmark::State& state) {
    const InputDataSet input = exampleInputData(static_cast<int>(state.range(0)), ',');
    const double neighbourFlow = *parseReal(input.flow.flowRatio) + 0.01;
    RunStart neighbour;
    DiscardingObserver observer;
    if (runCalculation(inputForMode(input, OperatingMode(neighbourFlow)), observer, {}, &neighbour)
            .error) {
        state.SkipWithError("the neighbouring mode did not run");
        return;
    }
    CalculationOutcome outcome;
    for (auto _ : state) {
        RunStart reached;
        outcome = runWarmCalculation(input, observer, &neighbour, reached);
        benchmark::DoNotOptimize(outcome);
    }
    if (outcome.error) state.SkipWithError(outcome.error->c_str());
    state.counters["property_calls"] = static_cast<double>(outcome.propertyCalls);
}

BENCHMARK(BM_WarmRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void runSweepBenchmark(benchmark::State& state, const std::vector<OperatingMode>& modes,
                       const SweepOptions& options) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::atomic<bool> never{false};
    std::size_t failed = 0;
    int runs = 0;
    for (auto _ : state) {
        const SweepResult sweep = runSweep(input, modes, never, options);
        failed = 0;
        runs = 0;
        for (const ModeResult& mode : sweep.modes) {
            failed += mode.error.has_value();
            runs += mode.runs;
        }
        benchmark::DoNotOptimize(sweep);
    }
    state.counters["modes"] = static_cast<double>(modes.size());
    state.counters["failed_modes"] = static_cast<double>(failed);
    state.counters["runs_per_mode"] = runs / static_cast<double>(modes.size());
}

// Arguments: the thread count; 0 for ik as given or 1 for the inlet state held (each mode's ik
// found by whole runs); 1 for the warm method, 0 for the exact one.
void BM_Sweep(benchmark::State& state) {
    const RangeValues flows = rangeValues(0.2, 1.19, 0.01);
    SweepOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    options.held = state.range(1) == 1 ? HeldState::Inlet : HeldState::Exit;
    options.method = state.range(2) == 1 ? SweepMethod::Warm : SweepMethod::Exact;
    runSweepBenchmark(state, sweepModes(flows.values, {}), options);
}

BENCHMARK(BM_Sweep)
    ->ArgsProduct({{1, 2}, {0, 1}, {1, 0}})
    ->ArgNames({"threads", "inlet_held", "warm"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The 1,000-mode map with the inlet held, warm; argument: the thread count.
void BM_Map(benchmark::State& state) {
    const RangeValues flows = rangeValues(0.2, 1.19, 0.01);
    const RangeValues pressures = rangeValues(0.03, 0.075, 0.005);
    SweepOptions options;
    options.threads = static_cast<unsigned>(state.range(0));
    runSweepBenchmark(state, sweepModes(flows.values, {}, pressures.values), options);
}

BENCHMARK(BM_Map)->Arg(1)->Arg(2)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace offdesign

BENCHMARK_MAIN();
