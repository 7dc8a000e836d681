// A whole run (five passes) of each built-in example, with the number of property calls; the
// characteristics sweep of example 1 over G/G0 0.2 to 1.19 in steps of 0.01 (100 modes) on one
// and two threads, with ik as given and with the inlet state held, timed by the clock on the
// wall.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <vector>

#include "calc/calculation.h"
#include "calc/characteristics.h"
#include "sheets/examples.h"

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

// Arguments: the thread count, and 0 for ik as given or 1 for the inlet state held (each mode's
// ik found by several whole runs).
void BM_Sweep(benchmark::State& state) {
    const InputDataSet input = exampleInputData(1, ',');
    const RangeValues flows = rangeValues(0.2, 1.19, 0.01);
    const std::vector<OperatingMode> modes = sweepModes(flows.values, {});
    const std::atomic<bool> never{false};
    const auto threads = static_cast<unsigned>(state.range(0));
    const HeldState held = state.range(1) == 1 ? HeldState::Inlet : HeldState::Exit;
    std::size_t failed = 0;
    for (auto _ : state) {
        const SweepResult sweep = runSweep(input, modes, threads, never, {}, {}, held);
        failed = 0;
        for (const ModeResult& mode : sweep.modes) failed += mode.error.has_value();
        benchmark::DoNotOptimize(sweep);
    }
    state.counters["modes"] = static_cast<double>(modes.size());
    state.counters["failed_modes"] = static_cast<double>(failed);
}

BENCHMARK(BM_Sweep)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"threads", "inlet_held"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace offdesign

BENCHMARK_MAIN();
