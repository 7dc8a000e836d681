#pragma once
// Off-design characteristics: the calculation of one input data set at many operating modes,
// spread over threads, results in mode order.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "calc/cylinder_totals.h"
#include "calc/input_data.h"
#include "calc/iteration_limits.h"

namespace offdesign {

struct OperatingMode {
    double flowRatio = 1;         // G/G0
    std::optional<double> speed;  // n, 1/s; empty: the data set's own n text
};

// The data set of one mode: a copy of `input` with the G/G0 text, and the n text when the mode
// gives a speed, replaced by the number written with 17 significant digits and a decimal point,
// which converts back to the same double.
InputDataSet inputForMode(const InputDataSet& input, const OperatingMode& mode);

struct ModeResult {
    OperatingMode mode;
    bool ran = false;                         // false: cancelled before this mode started
    std::optional<std::string> error;         // the run's or the totals' message; empty on success
    std::optional<CylinderRecords> cylinder;  // the last pass, when the run completed
    std::optional<CylinderTotals> totals;     // when the run completed and the totals exist
};

struct SweepResult {
    std::vector<ModeResult> modes;  // one per requested mode, in the requested order
    bool cancelled = false;         // true when some modes were not run
};

// Called after each finished mode with the number finished so far and the total; from the worker
// threads, one call at a time.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs every mode as an independent calculation. threadCount 0 takes the machine's hardware
// threads; never more threads than modes. Setting `cancel` stops the workers from starting
// further modes (a mode already running finishes). The results do not depend on the thread
// count or timing: each mode's calculation shares nothing with the others.
SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     unsigned threadCount, const std::atomic<bool>& cancel,
                     const SweepProgress& progress = {}, const IterationLimits& limits = {});

// Upper bound on the modes of one sweep: a larger range is surely a typing slip.
inline constexpr std::size_t kMaxSweepModes = 10000;

struct RangeValues {
    std::vector<double> values;
    std::optional<std::string> error;  // in the program's language
};

// from, from + step, ... up to `to` inclusive (a last value within 1e-9 steps of `to` counts as
// `to`). Each value is from + i * step, so no rounding piles up. Refused: a non-finite bound or
// step, bounds whose difference overflows a double, a zero step, a step whose sign leads away
// from `to`, more than kMaxSweepModes values.
RangeValues rangeValues(double from, double to, double step);

// Every flow ratio at every speed: speeds outermost, so that each speed's modes stay together
// in flow order. No speeds: each flow ratio once, at the data set's own n. The caller checks the
// product against kMaxSweepModes.
std::vector<OperatingMode> sweepModes(std::span<const double> flowRatios,
                                      std::span<const double> speeds);

}  // namespace offdesign
