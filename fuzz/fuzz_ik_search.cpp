// The sweeps of modes with arbitrary G/G0, n and Pk, holding the inlet state (ik searched) or
// ik, by the warm and the exact method, and the ik search itself from arbitrary starts: every
// mode ends with totals or a message; a mode with totals holds the base mode's i0торм when the
// inlet is held, within a bounded number of runs; a failed base mode is said once and runs no
// mode; every number of the sweep's CSV reads back exactly. Few stages and few modes keep an
// input cheap.

#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "sheets/mode_row.h"
#include "sheets/sweep_csv.h"
#include "sweep/exit_enthalpy_search.h"
#include "sweep/sweep.h"

namespace {

using namespace offdesign;
using fuzz::require;

// Mostly near the data set's own value, sometimes at the edges of what a user may type.
double modeValue(FuzzedDataProvider& in, double typical) {
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return 0;
        case 1:
            return -typical * in.ConsumeFloatingPointInRange<double>(0, 2);
        case 2:
            return typical * std::pow(10.0, in.ConsumeFloatingPointInRange<double>(-6, 6));
        default:
            return typical * in.ConsumeFloatingPointInRange<double>(0.05, 3);
    }
}

void checkMode(const ModeResult& mode, const SweepResult& sweep) {
    require(mode.ran, "every mode runs");
    require(mode.runs >= 0 && mode.runs <= 2 * kMaxExitEnthalpyRuns + 2, "runs are bounded");
    if (sweep.baseFailure) {
        require(mode.error == std::string(kBaseModeNotCalculated),
                "a failed base mode is the one cause of every gap");
        return;
    }
    if (!mode.totals) {
        require(mode.error && !mode.error->empty(), "a mode without totals says why");
        return;
    }
    require(mode.cylinder && mode.inlet && mode.exitEnthalpy, "a mode with totals has its state");
    require(std::isfinite(mode.totals->power) && std::isfinite(mode.totals->internalEfficiency),
            "totals are finite");
    if (sweep.held == HeldState::Inlet && sweep.base.inlet) {
        require(std::abs(mode.inlet->i0torm - sweep.base.inlet->i0torm) <=
                    kInletEnthalpyTolerance * (1 + 1e-9),
                "the inlet state is held");
    }
}

// The CSV's numbers are the rows' numbers, whole.
void checkCsv(const SweepResult& sweep) {
    const int z = sweepStageCount(sweep);
    const TextGrid table = sweepTable(sweep, z, ',');
    for (std::size_t m = 0; m < sweep.modes.size(); ++m) {
        const ModeRow r = modeRow(sweep.modes[m], sweep.base, z);
        const int row = static_cast<int>(m) + 2;
        const double values[] = {r.flowRatio,        r.speed,
                                 r.exitPressureBar,  r.exitEnthalpyKj,
                                 r.inletPressureBar, r.inletTemperatureC};
        for (int column = 1; column <= 6; ++column) {
            const double value = values[column - 1];
            const std::string& text = table.cell(column, row);
            if (!std::isfinite(value)) {
                require(text.empty(), "a gap for a value that is not finite");
                continue;
            }
            require(parseReal(text) == value, "a number of the CSV reads back exactly");
        }
    }
    require(!sweepCsv(sweep, z, ',').empty(), "the CSV is written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    InputDataSet input = exampleInputData(in.ConsumeBool() ? 1 : 2, ',');
    // One to three stages keep a run, and so a search of up to kMaxExitEnthalpyRuns runs, cheap.
    input.flow.z = std::to_string(in.ConsumeIntegralInRange<int>(1, 3));
    const double n0 = parseReal(input.flow.n0).value_or(50);
    const double pk = parseReal(input.flow.pk).value_or(0.034);

    std::vector<OperatingMode> modes;
    const int count = in.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < count; ++i) {
        OperatingMode mode(modeValue(in, 0.8));
        if (in.ConsumeBool()) mode.speed = modeValue(in, n0);
        if (in.ConsumeBool()) mode.exitPressure = modeValue(in, pk);
        modes.push_back(mode);
    }
    SweepOptions options;
    options.threads = 1;
    options.held = in.ConsumeBool() ? HeldState::Inlet : HeldState::Exit;
    options.method = in.ConsumeBool() ? SweepMethod::Warm : SweepMethod::Exact;
    // A tighter bound on a stage's work than the program's keeps a failing input quick.
    options.limits.nozzleCyclesPerStage = 4000;

    if (in.ConsumeBool()) {
        // The search itself, from any start the sweep might hand it.
        const ModeResult base = runBaseMode(input, options.limits);
        if (!base.inlet) return 0;
        ExitEnthalpyStart start;
        start.exitEnthalpy = in.ConsumeFloatingPointInRange<double>(1000, 4000);
        if (in.ConsumeBool()) start.slope = in.ConsumeFloatingPointInRange<double>(-5, 5);
        for (int i = in.ConsumeIntegralInRange<int>(0, 2); i > 0; --i) {
            start.fallbacks.push_back(in.ConsumeFloatingPointInRange<double>(1000, 4000));
        }
        RunSequence runs(options.method, options.limits);
        const ExitEnthalpySearch search =
            searchExitEnthalpy(inputForMode(input, modes.front()), base.inlet->i0torm, start, runs);
        require(search.runs >= 1 && search.runs <= kMaxExitEnthalpyRuns, "runs are bounded");
        require(search.cylinder.has_value() != search.error.has_value(), "a run or a message");
        if (search.cylinder) {
            require(std::abs(search.residual) <= inletEnthalpyTolerance(options.method),
                    "i0торм is held");
        } else {
            require(!search.error->empty(), "a failed search says why");
        }
        return 0;
    }

    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, modes, never, options);
    require(sweep.modes.size() == modes.size(), "one result per mode");
    require(sweep.held == options.held && sweep.method == options.method, "as asked");
    if (sweep.baseFailure) {
        require(options.held == HeldState::Inlet, "only a held inlet needs the base mode");
        require(!sweep.baseFailure->empty(), "a failed base mode is said");
    }
    for (const ModeResult& mode : sweep.modes) checkMode(mode, sweep);
    checkCsv(sweep);
    return 0;
}
