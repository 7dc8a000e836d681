#include "sweep/exit_enthalpy_search.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "input/number_text.h"

namespace offdesign {
namespace {

// The run that measures the slope goes from the first trial toward the root as the usual slope
// puts it, but this far at most: near an ik known to run, and far enough that the runs'
// tolerances (a few J/kg of i0торм) do not blur a difference of some 2,000 J/kg.
constexpr double kSlopeProbe = 1.0;  // kJ/kg
// J/kg of i0торм per J/kg of ik: 1.5 to 2.1 over example 1's range.
constexpr double kUsualSlope = 2.0;

struct Trial {
    double ik = 0;        // kJ/kg, as written into the data set
    double residual = 0;  // J/kg: i0торм of stage 1 minus the target
    std::optional<CylinderRecords> cylinder;
    std::optional<std::string> error;
    std::optional<LimitLoad> beyondLimitLoad;
    std::optional<ErrorKind> errorKind;  // with error
    std::optional<int> errorStage;
};

Trial runAt(const InputDataSet& mode, double ik, double target, RunSequence& runs) {
    InputDataSet copy = mode;
    copy.flow.ik = numberText(ik, 17);
    Trial trial;
    trial.ik = *parseReal(copy.flow.ik);
    CylinderRun run = runs.run(copy);
    trial.error = std::move(run.error);
    trial.errorKind = run.errorKind;
    trial.errorStage = run.errorStage;
    trial.beyondLimitLoad = run.beyondLimitLoad;
    trial.cylinder = std::move(run.cylinder);
    if (trial.cylinder && trial.cylinder->stageCount() > 0) {
        trial.residual = trial.cylinder->stages.front().i0torm - target;
    } else if (!trial.error) {
        trial.error = "нет ступеней";
    }
    return trial;
}

// An end of the bracket: ik and the residual there, halved while the other end stays (Illinois).
struct BracketEnd {
    double ik;
    double residual;
};

// The trial after the step to `proposal`, in view of the runs that failed.
struct Step {
    double next = 0;
    // Set when the root lies where runs fail: the ik of the bracket end it is seen from.
    std::optional<double> bandFrom;
};

// The root is approached from an end of the bracket whose way to the proposal no run has failed
// on, with the proposal kept a quarter of the way clear of the failure beside it. Where every
// way to the proposal crosses a failure, the way from the end is halved up to the nearest
// failure instead, until that failure lies within half the way to the proposal: then, after
// kFailedRunsOfABand failures, the root lies where runs fail.
Step pastFailures(double proposal, const std::optional<BracketEnd>& low,
                  const std::optional<BracketEnd>& high, const std::vector<double>& failed) {
    // The failure nearest to `end` on the way from it to the proposal, the proposal included.
    auto failureOnTheWay = [&](double end) {
        std::optional<double> nearest;
        for (const double ik : failed) {
            const bool between =
                end < proposal ? ik > end && ik <= proposal : ik < end && ik >= proposal;
            if (between && (!nearest || std::abs(ik - end) < std::abs(*nearest - end))) {
                nearest = ik;
            }
        }
        return nearest;
    };
    const std::optional<double> fromLow = low ? failureOnTheWay(low->ik) : std::nullopt;
    const std::optional<double> fromHigh = high ? failureOnTheWay(high->ik) : std::nullopt;
    const bool clearFromLow = low && !fromLow;
    const bool clearFromHigh = high && !fromHigh;
    if ((clearFromLow || !low) && (clearFromHigh || !high) && (clearFromLow || clearFromHigh)) {
        return {proposal, std::nullopt};
    }
    if (clearFromLow || clearFromHigh) {
        // One way is clear, the other crosses a failure: stay off that failure.
        const double end = clearFromLow ? low->ik : high->ik;
        const double failure = (clearFromLow ? fromHigh : fromLow).value_or(end);
        const double margin = (failure - end) / 4;
        const double next = clearFromLow ? std::min(proposal, failure - margin)
                                         : std::max(proposal, failure - margin);
        return {next, std::nullopt};
    }
    // Neither way is clear: the way from the low end (the high end without one) crosses a failure.
    const double end = low ? low->ik : high->ik;
    const double failure = (low ? fromLow : fromHigh).value_or(end);
    if (static_cast<int>(failed.size()) >= kFailedRunsOfABand &&
        std::abs(failure - end) <= std::abs(proposal - end) / 2) {
        return {proposal, end};
    }
    return {(end + failure) / 2, std::nullopt};
}

}  // namespace

std::string failingBandMessage(double exitEnthalpy, bool below, char decimalSeparator) {
    const std::string ik = significantFixedText(exitEnthalpy, 6, decimalSeparator);
    if (below) {
        return "состояние перед группой не удержать: расчёты при ik ниже " + ik +
               " кДж/кг не выполняются";
    }
    return "расход слишком велик: состояние перед группой не удержать при ik выше " + ik +
           " кДж/кг";
}

ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      const ExitEnthalpyStart& start, RunSequence& runs,
                                      char decimalSeparator) {
    ExitEnthalpySearch search;
    std::optional<Trial> last;       // the last trial that ran
    std::optional<BracketEnd> low;   // the ik below the root nearest to it, residual < 0
    std::optional<BracketEnd> high;  // the ik above the root nearest to it, residual > 0
    int lastMoved = 0;               // -1: the low end moved last, +1: the high end
    std::vector<double> failed;      // ik of the trials that failed
    std::optional<double> slope = start.slope;
    std::optional<std::string> lastError;
    double next = start.exitEnthalpy;
    size_t fallbacks = 0;  // of start.fallbacks tried
    const double tolerance = inletEnthalpyTolerance(runs.method());

    for (search.runs = 1; search.runs <= kMaxExitEnthalpyRuns; ++search.runs) {
        Trial trial = runAt(mode, next, inletEnthalpy, runs);
        if (trial.error) {
            failed.push_back(trial.ik);
            search.beyondLimitLoad = trial.beyondLimitLoad;
            while (!last && fallbacks < start.fallbacks.size() &&
                   std::find(failed.begin(), failed.end(), start.fallbacks[fallbacks]) !=
                       failed.end()) {
                ++fallbacks;
            }
            if (!last && fallbacks < start.fallbacks.size()) {
                next = start.fallbacks[fallbacks++];
                continue;
            }
            if (!last) {
                // Nothing has run: the start itself fails, and with it the mode.
                search.error =
                    "расчёт при ik = " + significantFixedText(trial.ik, 6, decimalSeparator) +
                    " кДж/кг не выполнен: " + *trial.error;
                search.errorKind = trial.errorKind;
                search.errorStage = trial.errorStage;
                return search;
            }
            lastError = std::move(trial.error);
        } else {
            if (std::abs(trial.residual) <= tolerance) {
                search.beyondLimitLoad.reset();
                search.exitEnthalpy = trial.ik;
                search.residual = trial.residual;
                search.cylinder = std::move(trial.cylinder);
                search.slope = slope;
                return search;
            }
            const int moved = trial.residual < 0 ? -1 : 1;
            (moved < 0 ? low : high) = BracketEnd{trial.ik, trial.residual};
            if (moved == lastMoved) {
                auto& kept = moved < 0 ? high : low;
                if (kept) kept->residual /= 2;
            }
            lastMoved = moved;
            if (last && last->ik != trial.ik && last->residual != trial.residual) {
                slope = (trial.residual - last->residual) / ((trial.ik - last->ik) * 1000);
            }
            last = std::move(trial);
            if (!slope) {
                // One extra run beside the first trial measures the slope the steps take.
                const double step =
                    std::clamp(-last->residual / (kUsualSlope * 1000), -kSlopeProbe, kSlopeProbe);
                next = last->ik + step;
                continue;
            }
        }

        if (low && high) {
            next =
                low->ik - low->residual * (high->ik - low->ik) / (high->residual - low->residual);
        } else {
            // A slope that has not shown i0торм rising with ik is no guide; the usual one is.
            const double s = slope && *slope > 0 ? *slope : kUsualSlope;
            next = last->ik - last->residual / (s * 1000);
        }
        if (!std::isfinite(next)) {
            search.error = "подбор ik разошёлся";
            return search;
        }

        const Step step = pastFailures(next, low, high, failed);
        if (step.bandFrom) {
            const bool below = !low;
            search.failingBeyond = *step.bandFrom;
            search.failsBelow = below;
            search.error = failingBandMessage(*step.bandFrom, below, decimalSeparator);
            return search;
        }
        next = step.next;
    }
    search.runs = kMaxExitEnthalpyRuns;
    search.error = "ik не подобрана за " + std::to_string(kMaxExitEnthalpyRuns) + " расчётов" +
                   (lastError ? " (последняя ошибка: " + *lastError + ")" : "");
    return search;
}

ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      double startExitEnthalpy, const IterationLimits& limits) {
    RunSequence runs(SweepMethod::Exact, limits);
    return searchExitEnthalpy(mode, inletEnthalpy, {startExitEnthalpy, 1.0, {}}, runs);
}

}  // namespace offdesign
