// A whole run (five passes) of each built-in example, with the number of property calls.

#include <benchmark/benchmark.h>

#include "sheets/examples.h"
#include "calc/calculation.h"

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

}  // namespace
}  // namespace offdesign

BENCHMARK_MAIN();
