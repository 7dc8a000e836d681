// Runs exactly one calculation workload, chosen by its arguments, so that a tool counting the
// instructions of a whole process (callgrind, see scripts/count-instructions.sh) counts that
// workload and little else. The workload itself is the function runWorkload, which the script
// counts alone.
//
//   calc_workload exact-run EXAMPLE          one whole run by the exact method
//   calc_workload warm-run EXAMPLE           one warm run, from the converged starts of the
//                                            mode at G/G0 + 0.01 (a sweep's step)
//   calc_workload sweep exit|inlet warm|exact [THREADS]
//                                            example 1, G/G0 0.2 to 1.19 in steps of 0.01
//   calc_workload map [THREADS]              example 1 with the inlet held, warm: G/G0 0.2 to
//                                            1.19 in steps of 0.01 at ten exit pressures from
//                                            0.03 to 0.075 bar, 1,000 modes
//   calc_workload none                       nothing: the process's own cost
//
// It prints what it did: whole runs, runs per mode, failed modes, the wall time.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "sweep/sweep.h"

namespace offdesign::bench {
namespace {

class DiscardingObserver : public CalculationObserver {
  public:
    void stageCalculated(int, int, const StageRecord&) override { ++reports; }
    int reports = 0;
};

}  // namespace

struct Workload {
    std::string kind;  // exact-run, warm-run, sweep, map, none
    int example = 1;
    HeldState held = HeldState::Inlet;
    SweepMethod method = SweepMethod::Warm;
    unsigned threads = 1;
    // Prepared outside the count.
    InputDataSet input;
    RunStart neighbour;
    std::vector<OperatingMode> modes;
};

struct Outcome {
    bool failed = false;
    int runs = 0;
    std::size_t modes = 0;
    std::size_t failedModes = 0;
};

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: calc_workload exact-run|warm-run EXAMPLE\n"
                 "       calc_workload sweep exit|inlet warm|exact [THREADS]\n"
                 "       calc_workload map [THREADS]\n"
                 "       calc_workload none\n");
    return 2;
}

unsigned threadsArgument(int argc, char** argv, int index) {
    return index < argc ? static_cast<unsigned>(std::atoi(argv[index])) : 1u;
}

}  // namespace

// The counted part. Not inlined, so that callgrind can toggle its count on this function alone.
__attribute__((noinline)) void runWorkload(const Workload* w, Outcome* out) {
    const std::atomic<bool> never{false};
    if (w->kind == "exact-run") {
        DiscardingObserver observer;
        out->failed = runCalculation(w->input, observer).error.has_value();
        out->runs = 1;
    } else if (w->kind == "warm-run") {
        DiscardingObserver observer;
        RunStart reached;
        out->failed =
            runWarmCalculation(w->input, observer, &w->neighbour, reached).error.has_value();
        out->runs = 1;
    } else if (w->kind == "sweep" || w->kind == "map") {
        SweepOptions options;
        options.threads = w->threads;
        options.held = w->held;
        options.method = w->method;
        const SweepResult sweep = runSweep(w->input, w->modes, never, options);
        out->runs = sweep.base.runs;
        for (const ModeResult& mode : sweep.modes) {
            out->runs += mode.runs;
            out->failedModes += mode.error.has_value();
        }
        out->modes = sweep.modes.size();
    }
}

}  // namespace offdesign::bench

int main(int argc, char** argv) {
    using namespace offdesign;
    using namespace offdesign::bench;
    if (argc < 2) return usage();
    Workload w;
    w.kind = argv[1];
    if (w.kind == "exact-run" || w.kind == "warm-run") {
        if (argc < 3) return usage();
        w.example = std::atoi(argv[2]);
        if (w.example < 1 || w.example > kExampleCount) return usage();
        w.input = exampleInputData(w.example, ',');
        if (w.kind == "warm-run") {
            // The converged starts of the neighbouring mode, as a sweep's step finds them.
            const double flowRatio = *parseReal(w.input.flow.flowRatio) + 0.01;
            const InputDataSet neighbour = inputForMode(w.input, OperatingMode(flowRatio));
            DiscardingObserver observer;
            if (runCalculation(neighbour, observer, {}, &w.neighbour).error) return 1;
        }
    } else if (w.kind == "sweep") {
        if (argc < 4) return usage();
        const std::string_view held = argv[2];
        const std::string_view method = argv[3];
        if ((held != "exit" && held != "inlet") || (method != "warm" && method != "exact")) {
            return usage();
        }
        w.held = held == "exit" ? HeldState::Exit : HeldState::Inlet;
        w.method = method == "warm" ? SweepMethod::Warm : SweepMethod::Exact;
        w.threads = threadsArgument(argc, argv, 4);
        w.input = exampleInputData(1, ',');
        w.modes = sweepModes(rangeValues(0.2, 1.19, 0.01).values, {});
    } else if (w.kind == "map") {
        w.threads = threadsArgument(argc, argv, 2);
        w.input = exampleInputData(1, ',');
        const RangeValues pressures = rangeValues(0.03, 0.075, 0.005);
        w.modes = sweepModes(rangeValues(0.2, 1.19, 0.01).values, {}, pressures.values);
    } else if (w.kind != "none") {
        return usage();
    }

    Outcome out;
    const auto start = std::chrono::steady_clock::now();
    runWorkload(&w, &out);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("%s: %d whole runs", w.kind.c_str(), out.runs);
    if (out.modes > 0) {
        // The base mode's run is counted above, not in the runs per mode.
        std::printf(", %zu modes, %.2f runs per mode, %zu failed", out.modes,
                    static_cast<double>(out.runs - 1) / static_cast<double>(out.modes),
                    out.failedModes);
    }
    std::printf(", %.3f s wall\n", wall.count());
    return out.failed ? 1 : 0;
}
