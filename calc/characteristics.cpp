/*
 * Calculates one input data set at a list of operating modes on several threads. runSweep first
 * runs the data set as it stands, then lets the workers call runMode, which rewrites the flow
 * texts for its mode and either runs once at the given ik or, with the inlet held, searches for
 * the ik that goes with the base run's i0torm. A run that fails leaves its message in its own
 * ModeResult and the sweep goes on. rangeValues and sweepModes prepare the list of modes
 * beforehand.
 */
#include "calc/characteristics.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "calc/exit_enthalpy_search.h"
#include "input/number_text.h"
#include "steam/water_state.h"

namespace offdesign {
namespace {

// What a completed run shows: totals, the inlet state, the first choked row.
void completeMode(ModeResult& result, CylinderRecords cylinder) {
    // The records move into the result first, and everything below reads them there, since the
    // parameter is empty after the move. When only the totals fail, error is set but the cylinder
    // and the inlet state remain.
    result.cylinder = std::move(cylinder);
    const CylinderTotalsOutcome totals = cylinderTotals(*result.cylinder);
    result.totals = totals.totals;
    result.error = totals.error;
    result.inlet = inletState(*result.cylinder);
    result.choked = firstChokedRow(*result.cylinder);
}

// One run of the data set as it stands, at the ik its text gives.
void runOnce(ModeResult& result, const InputDataSet& data, const IterationLimits& limits) {
    result.runs = 1;
    // Taken before the run, in the unit of the ik text without the factor 1000, so it is there
    // even when the run fails.
    result.exitEnthalpy = parseReal(data.flow.ik);
    CylinderRun run = runCylinder(data, limits);
    if (run.error) {
        result.error = run.error;
        return;
    }
    completeMode(result, std::move(*run.cylinder));
}

ModeResult runMode(const InputDataSet& input, const OperatingMode& mode,
                   const IterationLimits& limits, HeldState held, const ModeResult& base) {
    ModeResult result;
    result.mode = mode;
    result.ran = true;
    const InputDataSet modeInput = inputForMode(input, mode);
    if (held == HeldState::Inlet) {
        // The search needs both values from the base run. The inlet can be missing without a base
        // error, when the steam state could not be found, so the reason is appended only if there
        // is one.
        if (!base.inlet || !base.exitEnthalpy) {
            result.error = "Исходный режим не рассчитан, состояние перед цилиндром не известно" +
                           (base.error ? ": " + *base.error : std::string());
            return result;
        }
        ExitEnthalpySearch search =
            searchExitEnthalpy(modeInput, base.inlet->i0torm, *base.exitEnthalpy, limits);
        // Stored before the error check, so a failed search still tells how many runs it took.
        result.runs = search.runs;
        if (search.error) {
            result.error = "Не удалось подобрать ik: " + *search.error;
            return result;
        }
        result.exitEnthalpy = search.exitEnthalpy;
        completeMode(result, std::move(*search.cylinder));
        return result;
    }
    runOnce(result, modeInput, limits);
    return result;
}

}  // namespace

InputDataSet inputForMode(const InputDataSet& input, const OperatingMode& mode) {
    InputDataSet copy = input;
    copy.flow.flowRatio = numberText(mode.flowRatio, 17);
    // Without a speed or exit pressure in the mode the original text stays, and a bad one then
    // fails in the run itself.
    if (mode.speed) copy.flow.n = numberText(*mode.speed, 17);
    if (mode.exitPressure) copy.flow.pk = numberText(*mode.exitPressure, 17);
    return copy;
}

std::optional<InletState> inletState(const CylinderRecords& cylinder) {
    if (cylinder.stages.empty()) return std::nullopt;
    const StageRecord& first = cylinder.stages.front();
    // The temperature belongs to the static state (p0, i0), while i0torm is passed on from the
    // record as it is.
    const auto state = steam::stateFromPH(first.p0, first.i0);
    if (!state) return std::nullopt;
    return InletState{first.p0, state->T, first.i0torm};
}

std::optional<ChokedRow> firstChokedRow(const CylinderRecords& cylinder) {
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        // The nozzle row is tested before the rotor row, in flow order, and a Mach number of
        // exactly 1 counts as choked. If stage 2 is the first hit with M1 = 0.9 and M2 = 1.02, the
        // result is {2, true}.
        if (r.M1 >= 1) return ChokedRow{k + 1, false};
        if (r.M2 >= 1) return ChokedRow{k + 1, true};
    }
    return std::nullopt;
}

std::string chokedRowText(const ChokedRow& row) {
    return "ступень " + std::to_string(row.stage) +
           (row.rotor ? ", рабочая решётка" : ", сопловая решётка");
}

// The mode's own speed wins, then the one read from the data set for the base mode; NaN means that
// neither is known.
double modeSpeed(const ModeResult& mode, const ModeResult& base) {
    return mode.mode.speed.value_or(base.mode.speed.value_or(NAN));
}

double modeExitPressure(const ModeResult& mode, const ModeResult& base) {
    return mode.mode.exitPressure.value_or(base.mode.exitPressure.value_or(NAN));
}

ModeResult runBaseMode(const InputDataSet& input, const IterationLimits& limits) {
    ModeResult base;
    base.ran = true;
    // These values only describe the mode. The run below reads the unchanged texts, so an
    // unreadable one leaves NaN or an empty value here and the run reports the error.
    base.mode.flowRatio = parseReal(input.flow.flowRatio).value_or(NAN);
    base.mode.speed = parseReal(input.flow.n);
    base.mode.exitPressure = parseReal(input.flow.pk);
    runOnce(base, input, limits);
    return base;
}

SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     unsigned threadCount, const std::atomic<bool>& cancel,
                     const SweepProgress& progress, const IterationLimits& limits, HeldState held) {
    SweepResult sweep;
    sweep.held = held;
    // All slots exist before a thread starts, so workers can write to different elements without a
    // lock; the vector must not change size while they run. The modes are filled in now so that
    // one never started still shows what it was.
    sweep.modes.resize(modes.size());
    for (size_t i = 0; i < modes.size(); ++i) sweep.modes[i].mode = modes[i];
    if (modes.empty()) return sweep;
    // Finished on the calling thread before the workers start, which lets them read sweep.base
    // without a lock. It is not counted in the progress.
    sweep.base = runBaseMode(input, limits);

    // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
    if (threadCount == 0) threadCount = std::max(1u, std::thread::hardware_concurrency());
    threadCount = static_cast<unsigned>(std::min<size_t>(threadCount, modes.size()));

    // Each worker takes the next mode not yet taken and writes only that mode's slot.
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    size_t done = 0;
    auto work = [&] {
        for (;;) {
            if (cancel.load()) return;
            // fetch_add gives every worker a different index; one past the end means that the list
            // is used up.
            const size_t index = next.fetch_add(1);
            if (index >= modes.size()) return;
            sweep.modes[index] = runMode(input, modes[index], limits, held, sweep.base);
            // Guards done and the callback together, so the reported numbers rise one by one. A
            // slow callback holds up the other workers as they finish a mode.
            const std::lock_guard lock(progressLock);
            ++done;
            if (progress) progress(done, modes.size());
        }
    };
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread does a share of the work itself.
    for (unsigned t = 1; t < threadCount; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    // Judged by the modes left out and not by the flag: a cancel that comes after the last mode
    // has started changes nothing.
    sweep.cancelled = std::any_of(sweep.modes.begin(), sweep.modes.end(),
                                  [](const ModeResult& m) { return !m.ran; });
    return sweep;
}

RangeValues rangeValues(double from, double to, double step) {
    RangeValues range;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step)) {
        range.error = "Границы и шаг диапазона должны быть числами";
        return range;
    }
    // Comes before the checks of the step, so a single point is accepted with a step of zero or of
    // either sign.
    if (from == to) {
        range.values.push_back(from);
        return range;
    }
    if (step == 0) {
        range.error = "Шаг диапазона не может быть нулевым";
        return range;
    }
    // Bounds of opposite signs near the largest double have a span that is no double: that,
    // and not the count of values, is what is wrong with them.
    if (!std::isfinite(to - from)) {
        range.error = "Разность границ диапазона больше наибольшего числа с плавающей точкой";
        return range;
    }
    const double steps = (to - from) / step;
    // Going from 1 to 0 with step 0.1 gives -10 and is refused; step -0.1 gives 10.
    if (!(steps > 0)) {
        range.error = "Шаг диапазона ведёт от конечного значения, а не к нему";
        return range;
    }
    // An infinite quotient here comes of a tiny step: uncountably many values indeed.
    if (!std::isfinite(steps) || steps + 1 > static_cast<double>(kMaxSweepModes)) {
        range.error = "В диапазоне больше " + std::to_string(kMaxSweepModes) + " значений";
        return range;
    }
    // The small allowance saves an end lost to rounding. From 0.1 to 0.3 by 0.1 the quotient is
    // just under 2 and would floor to 1; with it the count is 3, and the last value,
    // 0.30000000000000004, is then replaced by 0.3.
    const auto count = static_cast<size_t>(std::floor(steps + 1e-9)) + 1;
    range.values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double value = from + static_cast<double>(i) * step;
        // The end the user typed, not its neighbour in the last bit; nor the infinity that
        // rounding makes of it next to the largest double.
        const bool atTheEnd = i + 1 == count && (!std::isfinite(value) ||
                                                 std::abs(value - to) <= 1e-9 * std::abs(step));
        // An end that the steps do not hit is not added: 0 to 1 by 0.3 gives 0, 0.3, 0.6 and 0.9.
        range.values.push_back(atTheEnd ? to : value);
    }
    return range;
}

std::vector<OperatingMode> sweepModes(std::span<const double> flowRatios,
                                      std::span<const double> speeds,
                                      std::span<const double> exitPressures) {
    std::vector<std::optional<double>> ns(speeds.begin(), speeds.end());
    std::vector<std::optional<double>> pks(exitPressures.begin(), exitPressures.end());
    if (ns.empty()) ns.push_back(std::nullopt);
    if (pks.empty()) pks.push_back(std::nullopt);
    std::vector<OperatingMode> modes;
    // Flow ratios change fastest, then pressures, then speeds: 2 speeds, 3 pressures and 5 flow
    // ratios make 30 modes in runs of 5.
    for (const auto& n : ns) {
        for (const auto& pk : pks) {
            for (const double g : flowRatios) modes.push_back({g, n, pk});
        }
    }
    return modes;
}

}  // namespace offdesign
