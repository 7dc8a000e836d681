// The flow-path diagnostics of example 1 with stage 3's areas 3 % smaller: the fit to the
// chamber pressures and i0 of one load (G/G0 0.6) and of three (0.6, 0.8, 1.0), on one and on
// two threads; and a machine's history, example 2 over 20 tests of 3 loads each with a
// thermometer before every stage and after the last, one stage fouling and one losing
// efficiency. Timed by the clock on the wall.

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

#include "diagnostics/flow_path_diagnosis.h"
#include "input/examples.h"
#include "tests/support/measured_machine.h"

namespace offdesign {
namespace {

// Example 1 with stage 3's areas 3 % smaller, read at `flows` by p0 of every stage and i0.
Measurements measurementsAt(const std::vector<double>& flows) {
    InputDataSet machine = exampleInputData(1, ',');
    test::scaleAreas(machine, 3, 0.97);
    Measurements m;
    m.stageCount = 6;
    for (const double flow : flows) m.loads.push_back(*test::measuredLoad(machine, flow, {}));
    return m;
}

// Fits `m` against `design` on `threads` for as long as the state asks; the last answer is
// returned, and one that failed ends the benchmark with its message.
Diagnosis diagnoseEach(benchmark::State& state, const InputDataSet& design, const Measurements& m,
                       unsigned threads) {
    DiagnosisOptions options;
    options.threads = threads;
    const std::atomic<bool> never{false};
    Diagnosis d;
    for (auto _ : state) {
        d = diagnoseFlowPath(design, m, options, never);
        benchmark::DoNotOptimize(d);
    }
    if (d.error) state.SkipWithError(d.error->c_str());
    state.counters["runs"] = d.runs;
    return d;
}

void BM_Diagnosis(benchmark::State& state) {
    const Measurements m = measurementsAt(state.range(0) == 1 ? std::vector<double>{0.6}
                                                              : std::vector<double>{0.6, 0.8, 1.0});
    const Diagnosis d =
        diagnoseEach(state, exampleInputData(1, ','), m, static_cast<unsigned>(state.range(1)));
    if (d.error) return;
    state.counters["stage3_change_percent"] = d.stages[2].area->change * 100;
}

// 20 tests a quarter of a year apart at G/G0 0.7, 0.85 and 1.0.
Measurements historyMeasurements() {
    test::HistoryPlan plan;
    const double first = parseTestDate("15.01.2021").date->dayNumber();
    for (int t = 0; t < 20; ++t) plan.dates.push_back(dateOfDayNumber(first + 91.3 * t));
    plan.flows = {0.7, 0.85, 1.0};
    plan.drifts = {{2, 0, -0.015, 0, 0}, {4, 0, 0, 0, -0.01}};
    plan.with.temperatures = true;
    plan.pressureShare = 0.0005;
    plan.temperatureSigma = 0.2;
    return *test::measuredHistory(exampleInputData(2, ','), plan);
}

void BM_History(benchmark::State& state) {
    const Diagnosis d = diagnoseEach(state, exampleInputData(2, ','), historyMeasurements(),
                                     static_cast<unsigned>(state.range(0)));
    if (d.error) return;
    state.counters["stage2_area_rate_percent"] = d.trends[1].area->rate * 100;
    state.counters["stage4_velocity_rate_percent"] = d.trends[3].velocity->rate * 100;
}

BENCHMARK(BM_History)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first argument 1 selects the single load, any other value all three. Real time is used
// because CPU time by default covers only the main thread, not workers.
BENCHMARK(BM_Diagnosis)
    ->ArgNames({"loads", "threads"})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({3, 1})
    ->Args({3, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace offdesign

BENCHMARK_MAIN();
