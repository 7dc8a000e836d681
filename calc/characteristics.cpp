#include "calc/characteristics.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "calc/number_text.h"

namespace offdesign {
namespace {

ModeResult runMode(const InputDataSet& input, const OperatingMode& mode,
                   const IterationLimits& limits) {
    ModeResult result;
    result.mode = mode;
    result.ran = true;
    CylinderRun run = runCylinder(inputForMode(input, mode), limits);
    if (run.error) {
        result.error = run.error;
        return result;
    }
    result.cylinder = std::move(run.cylinder);
    const CylinderTotalsOutcome totals = cylinderTotals(*result.cylinder);
    result.totals = totals.totals;
    result.error = totals.error;
    return result;
}

}  // namespace

InputDataSet inputForMode(const InputDataSet& input, const OperatingMode& mode) {
    InputDataSet copy = input;
    copy.flow.flowRatio = numberText(mode.flowRatio, 17);
    if (mode.speed) copy.flow.n = numberText(*mode.speed, 17);
    return copy;
}

SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     unsigned threadCount, const std::atomic<bool>& cancel,
                     const SweepProgress& progress, const IterationLimits& limits) {
    SweepResult sweep;
    sweep.modes.resize(modes.size());
    for (size_t i = 0; i < modes.size(); ++i) sweep.modes[i].mode = modes[i];
    if (modes.empty()) return sweep;

    if (threadCount == 0) threadCount = std::max(1u, std::thread::hardware_concurrency());
    threadCount = static_cast<unsigned>(std::min<size_t>(threadCount, modes.size()));

    // Each worker takes the next mode not yet taken and writes only that mode's slot.
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    size_t done = 0;
    auto work = [&] {
        for (;;) {
            if (cancel.load()) return;
            const size_t index = next.fetch_add(1);
            if (index >= modes.size()) return;
            sweep.modes[index] = runMode(input, modes[index], limits);
            const std::lock_guard lock(progressLock);
            ++done;
            if (progress) progress(done, modes.size());
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threadCount; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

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
    if (!(steps > 0)) {
        range.error = "Шаг диапазона ведёт от конечного значения, а не к нему";
        return range;
    }
    // An infinite quotient here comes of a tiny step: uncountably many values indeed.
    if (!std::isfinite(steps) || steps + 1 > static_cast<double>(kMaxSweepModes)) {
        range.error = "В диапазоне больше " + std::to_string(kMaxSweepModes) + " значений";
        return range;
    }
    const auto count = static_cast<size_t>(std::floor(steps + 1e-9)) + 1;
    range.values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double value = from + static_cast<double>(i) * step;
        // The end the user typed, not its neighbour in the last bit; nor the infinity that
        // rounding makes of it next to the largest double.
        const bool atTheEnd = i + 1 == count && (!std::isfinite(value) ||
                                                 std::abs(value - to) <= 1e-9 * std::abs(step));
        range.values.push_back(atTheEnd ? to : value);
    }
    return range;
}

std::vector<OperatingMode> sweepModes(std::span<const double> flowRatios,
                                      std::span<const double> speeds) {
    std::vector<OperatingMode> modes;
    if (speeds.empty()) {
        for (const double g : flowRatios) modes.push_back({g, std::nullopt});
        return modes;
    }
    for (const double n : speeds) {
        for (const double g : flowRatios) modes.push_back({g, n});
    }
    return modes;
}

}  // namespace offdesign
