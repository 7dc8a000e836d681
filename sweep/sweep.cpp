#include "sweep/sweep.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "calc/calculation_inputs.h"
#include "calc/worker_threads.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "steam/water_state.h"
#include "sweep/exit_enthalpy_continuation.h"
#include "sweep/exit_enthalpy_search.h"

namespace offdesign {
namespace {

// What a completed run shows: totals, the inlet state, the first choked row.
void completeMode(ModeResult& result, CylinderRecords cylinder) {
    result.cylinder = std::move(cylinder);
    const CylinderTotalsOutcome totals = cylinderTotals(*result.cylinder);
    result.totals = totals.totals;
    result.error = totals.error;
    if (result.error) result.errorKind = ErrorKind::InvalidOperation;
    result.inlet = inletState(*result.cylinder);
    result.choked = firstChokedRow(*result.cylinder);
    const std::vector<LimitLoad> limits = limitLoads(*result.cylinder);
    if (!limits.empty()) result.limitLoad = limits.back();
}

// The digits after the point of the shortest decimal that reads back as `value`: 1 for 0.1, 0 for
// 50, 5 for 1e-05.
int decimalsOf(double value) {
    const std::string text = exactNumberText(value, '.');
    const size_t point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The double nearest to `value` rounded to `decimals` digits after the point; beyond the 17 that
// fixed notation is written with here, `value` as it is.
double roundedTo(double value, int decimals) {
    if (decimals > 17 || !std::isfinite(value)) return value;
    return parseReal(fixedNumberText(value, decimals)).value_or(value);
}

// A run that failed beyond a row's limit load says so rather than what the arithmetic met.
void failedBeyondLimit(ModeResult& result, const LimitLoad& limit) {
    result.limitLoad = limit;
    result.error = limitLoadText(limit, true) + ": режим за предельным, метод его не рассчитывает";
}

// One run of the data set as it stands, at the ik its text gives (two when a warm run failed and
// was repeated).
void runOnce(ModeResult& result, const InputDataSet& data, RunSequence& runs) {
    const int before = runs.runs();
    result.exitEnthalpy = parseReal(data.flow.ik);
    CylinderRun run = runs.run(data);
    result.runs = runs.runs() - before;
    if (run.error) {
        result.error = run.error;
        result.errorKind = run.errorKind;
        result.errorStage = run.errorStage;
        if (run.beyondLimitLoad) failedBeyondLimit(result, *run.beyondLimitLoad);
        return;
    }
    completeMode(result, std::move(*run.cylinder));
}

// The base mode by the exact method, and where its iterations converged, for the first warm run
// of each work unit to begin from.
ModeResult runBase(const InputDataSet& input, const IterationLimits& limits, RunStart& reached) {
    ModeResult base;
    base.ran = true;
    base.mode.flowRatio = parseReal(input.flow.flowRatio).value_or(NAN);
    base.mode.speed = parseReal(input.flow.n);
    base.mode.exitPressure = parseReal(input.flow.pk);
    RunSequence exact(SweepMethod::Exact, limits);
    runOnce(base, input, exact);
    reached = exact.lastStart();
    return base;
}

std::string baseFailureMessage(const InputDataSet& input, const ModeResult& base) {
    return std::string(kBaseModeNotCalculated) + " (G/G0 = " + input.flow.flowRatio +
           ", Pk = " + input.flow.pk + " бар)" + (base.error ? ": " + *base.error : "") +
           ". Состояние пара перед группой берётся из исходного режима: измените G/G0 или Pk "
           "исходного режима либо держите выход (режим «ik задано»).";
}

// Consecutive modes of one curve, [begin, end), run in order by one worker.
struct WorkUnit {
    size_t begin = 0;
    size_t end = 0;
};

bool sameCurve(const OperatingMode& a, const OperatingMode& b) {
    return a.speed == b.speed && a.exitPressure == b.exitPressure;
}

// Exact modes continue from nothing, so each is a unit of its own.
std::vector<WorkUnit> workUnits(std::span<const OperatingMode> modes, SweepMethod method) {
    const size_t most = method == SweepMethod::Exact ? 1 : kModesPerWorkUnit;
    std::vector<WorkUnit> units;
    for (size_t i = 0; i < modes.size(); ++i) {
        if (units.empty() || !sameCurve(modes[i], modes[units.back().begin]) ||
            units.back().end - units.back().begin == most) {
            units.push_back({i, i});
        }
        units.back().end = i + 1;
    }
    return units;
}

// Runs a work unit's modes in order, each continuing from the one before.
class UnitRunner {
  public:
    UnitRunner(const InputDataSet& input, const SweepOptions& options, const ModeResult& base,
               const RunStart& baseStart)
        : input_(input),
          held_(options.held),
          method_(options.method),
          base_(base),
          decimalSeparator_(options.decimalSeparator),
          runs_(options.method, options.limits),
          continuation_(base.exitEnthalpy.value_or(0)) {
        runs_.beginFrom(baseStart);
    }

    ModeResult run(const OperatingMode& mode) {
        ModeResult result;
        result.mode = mode;
        result.ran = true;
        const InputDataSet modeInput = inputForMode(input_, mode);
        if (held_ == HeldState::Exit) {
            runOnce(result, modeInput, runs_);
            return result;
        }
        // The exact method searches as earlier versions did, from the base mode's ik with a first
        // step on a slope of one, so that its modes are theirs bit for bit.
        const ExitEnthalpyStart start = method_ == SweepMethod::Exact
                                            ? ExitEnthalpyStart{*base_.exitEnthalpy, 1.0, {}}
                                            : continuation_.startAt(mode.flowRatio);
        ExitEnthalpySearch search =
            searchExitEnthalpy(modeInput, base_.inlet->i0torm, start, runs_, decimalSeparator_);
        result.runs = search.runs;
        if (search.error) {
            result.error = "Не удалось подобрать ik: " + *search.error;
            result.errorKind = search.errorKind.value_or(ErrorKind::NotConverged);
            result.errorStage = search.errorStage;
            result.failingBeyond = search.failingBeyond;
            result.failsBelow = search.failsBelow;
            if (search.beyondLimitLoad && !search.failingBeyond) {
                failedBeyondLimit(result, *search.beyondLimitLoad);
            }
            return result;
        }
        continuation_.found(mode.flowRatio, search);
        result.exitEnthalpy = search.exitEnthalpy;
        completeMode(result, std::move(*search.cylinder));
        return result;
    }

  private:
    const InputDataSet& input_;
    HeldState held_;
    SweepMethod method_;
    const ModeResult& base_;
    char decimalSeparator_;
    RunSequence runs_;
    ExitEnthalpyContinuation continuation_;
};

// The result before any mode runs: every mode's slot, the base mode calculated, and why no mode
// can run when the inlet is held and the base mode failed.
SweepResult startSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                       const SweepOptions& options, RunStart& baseStart) {
    SweepResult sweep;
    sweep.held = options.held;
    sweep.method = options.method;
    sweep.modes.resize(modes.size());
    for (size_t i = 0; i < modes.size(); ++i) sweep.modes[i].mode = modes[i];
    if (modes.empty()) return sweep;
    sweep.base = runBase(input, options.limits, baseStart);
    // Without a count of stages no mode has a stage to calculate, whatever is held: the data
    // set's own message, once, with no advice about the base mode.
    const StageCount stageCount = readStageCount(input.flow.z);
    if (!stageCount.valid()) {
        sweep.baseFailure = stageCountMessage(stageCount, input.flow.z);
        sweep.baseFailureKind = stageCountErrorKind(stageCount);
    } else if (options.held == HeldState::Inlet &&
               (!sweep.base.inlet || !sweep.base.exitEnthalpy)) {
        sweep.baseFailure = baseFailureMessage(input, sweep.base);
        sweep.baseFailureKind = sweep.base.errorKind.value_or(ErrorKind::InvalidOperation);
    }
    return sweep;
}

void markBaseMissing(ModeResult& mode, const SweepResult& sweep) {
    mode.ran = true;
    mode.error = kBaseModeNotCalculated;
    mode.errorKind = sweep.baseFailureKind;
}

// What every sweep does once its modes have run. A mode the range shares with the base mode is
// that one mode: the same numbers in every table, not a warm run's neighbour of the exact one
// beside it.
void finishSweep(SweepResult& sweep) {
    for (ModeResult& result : sweep.modes) {
        if (!result.ran || !isBaseMode(result, sweep.base)) continue;
        const OperatingMode requested = result.mode;
        result = sweep.base;
        result.mode = requested;
    }
    sweep.cancelled = std::any_of(sweep.modes.begin(), sweep.modes.end(),
                                  [](const ModeResult& m) { return !m.ran; });
}

}  // namespace

InputDataSet inputForMode(const InputDataSet& input, const OperatingMode& mode) {
    InputDataSet copy = input;
    copy.flow.flowRatio = numberText(mode.flowRatio, 17);
    if (mode.speed) copy.flow.n = numberText(*mode.speed, 17);
    if (mode.exitPressure) copy.flow.pk = numberText(*mode.exitPressure, 17);
    return copy;
}

std::optional<InletState> inletState(const CylinderRecords& cylinder) {
    if (cylinder.stages.empty()) return std::nullopt;
    const StageRecord& first = cylinder.stages.front();
    const auto state = steam::stateFromPH(first.p0, first.i0);
    if (!state) return std::nullopt;
    return InletState{first.p0, state->T, first.i0torm};
}

std::optional<ChokedRow> firstChokedRow(const CylinderRecords& cylinder) {
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        if (r.M1 >= 1) return ChokedRow{k + 1, false};
        if (r.M2 >= 1) return ChokedRow{k + 1, true};
    }
    return std::nullopt;
}

std::string chokedRowText(const ChokedRow& row) {
    return "ступень " + std::to_string(row.stage) +
           (row.rotor ? ", рабочая решётка" : ", сопловая решётка");
}

double modeSpeed(const ModeResult& mode, const ModeResult& base) {
    return mode.mode.speed.value_or(base.mode.speed.value_or(NAN));
}

double modeExitPressure(const ModeResult& mode, const ModeResult& base) {
    return mode.mode.exitPressure.value_or(base.mode.exitPressure.value_or(NAN));
}

bool isBaseMode(const ModeResult& mode, const ModeResult& base) {
    return mode.mode.flowRatio == base.mode.flowRatio &&
           modeSpeed(mode, base) == modeSpeed(base, base) &&
           modeExitPressure(mode, base) == modeExitPressure(base, base);
}

ModeResult runBaseMode(const InputDataSet& input, const IterationLimits& limits) {
    RunStart reached;
    return runBase(input, limits, reached);
}

SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     const std::atomic<bool>& cancel, const SweepOptions& options) {
    RunStart baseStart;
    SweepResult sweep = startSweep(input, modes, options, baseStart);
    if (modes.empty()) return sweep;
    const bool baseMissing = sweep.baseFailure.has_value();

    const std::vector<WorkUnit> units = workUnits(modes, options.method);
    unsigned threadCount = options.threads;
    threadCount = workerThreads(threadCount);
    threadCount = static_cast<unsigned>(std::min<size_t>(threadCount, units.size()));

    // Each worker takes the next unit not yet taken and writes only its modes' slots.
    std::atomic<size_t> next{0};
    std::mutex progressLock;
    size_t done = 0;
    auto finished = [&] {
        const std::lock_guard lock(progressLock);
        ++done;
        if (options.progress) options.progress(done, modes.size());
    };
    auto work = [&] {
        for (;;) {
            if (cancel.load()) return;
            const size_t index = next.fetch_add(1);
            if (index >= units.size()) return;
            const WorkUnit unit = units[index];
            if (baseMissing) {
                for (size_t i = unit.begin; i < unit.end; ++i) {
                    markBaseMissing(sweep.modes[i], sweep);
                    finished();
                }
                continue;
            }
            UnitRunner runner(input, options, sweep.base, baseStart);
            for (size_t i = unit.begin; i < unit.end; ++i) {
                if (cancel.load()) return;
                sweep.modes[i] = runner.run(modes[i]);
                finished();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threadCount; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();

    finishSweep(sweep);
    return sweep;
}

struct SweepSteps::State {
    State(const InputDataSet& input_, std::vector<OperatingMode> modes_, SweepOptions options_)
        : input(input_), modes(std::move(modes_)), options(std::move(options_)) {
        sweep = startSweep(input, modes, options, baseStart);
        units = workUnits(modes, options.method);
    }

    InputDataSet input;
    std::vector<OperatingMode> modes;
    SweepOptions options;
    RunStart baseStart;
    SweepResult sweep;
    std::vector<WorkUnit> units;
    size_t unit = 0;  // the unit of the next mode
    size_t next = 0;  // the next mode
    std::optional<UnitRunner> runner;
};

SweepSteps::SweepSteps(const InputDataSet& input, std::vector<OperatingMode> modes,
                       SweepOptions options)
    : state_(std::make_unique<State>(input, std::move(modes), std::move(options))) {}

SweepSteps::SweepSteps(SweepSteps&&) noexcept = default;
SweepSteps& SweepSteps::operator=(SweepSteps&&) noexcept = default;
SweepSteps::~SweepSteps() = default;

std::size_t SweepSteps::total() const { return state_->modes.size(); }

std::size_t SweepSteps::finished() const { return state_->next; }

const ModeResult& SweepSteps::base() const { return state_->sweep.base; }

void SweepSteps::runNext() {
    State& s = *state_;
    if (s.next >= s.modes.size()) return;
    // Each unit starts afresh from the base mode, as a thread of runSweep starts it.
    if (s.next == s.units[s.unit].end) {
        ++s.unit;
        s.runner.reset();
    }
    ModeResult& slot = s.sweep.modes[s.next];
    if (s.sweep.baseFailure) {
        markBaseMissing(slot, s.sweep);
    } else {
        if (!s.runner) s.runner.emplace(s.input, s.options, s.sweep.base, s.baseStart);
        slot = s.runner->run(s.modes[s.next]);
    }
    ++s.next;
    if (s.options.progress) s.options.progress(s.next, s.modes.size());
}

SweepResult SweepSteps::result() && {
    SweepResult sweep = std::move(state_->sweep);
    finishSweep(sweep);
    return sweep;
}

SweepResult runSweep(const InputDataSet& input, std::span<const OperatingMode> modes,
                     unsigned threadCount, const std::atomic<bool>& cancel,
                     const SweepProgress& progress, const IterationLimits& limits, HeldState held) {
    return runSweep(input, modes, cancel,
                    {threadCount, held, SweepMethod::Exact, limits, progress});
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
    // The user means decimal values: 0.3 + 3 * 0.1 is 0.6, not the 0.6000000000000001 that
    // binary arithmetic makes of it. Every value of the range has at most the decimals of the
    // start and the step, so rounding to them undoes the arithmetic's error and nothing else.
    const int decimals = std::max(decimalsOf(from), decimalsOf(step));
    range.values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const double value = roundedTo(from + static_cast<double>(i) * step, decimals);
        // The end the user typed, not its neighbour in the last bit; nor the infinity that
        // rounding makes of it next to the largest double.
        const bool atTheEnd = i + 1 == count && (!std::isfinite(value) ||
                                                 std::abs(value - to) <= 1e-9 * std::abs(step));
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
    for (const auto& n : ns) {
        for (const auto& pk : pks) {
            for (const double g : flowRatios) modes.push_back({g, n, pk});
        }
    }
    return modes;
}

}  // namespace offdesign
