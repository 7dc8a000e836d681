#include "calc/exit_enthalpy_search.h"

#include <cmath>

#include "input/number_text.h"

namespace offdesign {
namespace {

struct Trial {
    double ik = 0;        // kJ/kg, as written into the data set
    double residual = 0;  // J/kg: i0торм of stage 1 minus the target
    std::optional<CylinderRecords> cylinder;
    std::optional<std::string> error;
};

Trial runAt(const InputDataSet& mode, double ik, double target, const IterationLimits& limits) {
    InputDataSet copy = mode;
    copy.flow.ik = numberText(ik, 17);
    Trial trial;
    trial.ik = *parseReal(copy.flow.ik);
    CylinderRun run = runCylinder(copy, limits);
    trial.error = std::move(run.error);
    trial.cylinder = std::move(run.cylinder);
    if (trial.cylinder && trial.cylinder->stageCount() > 0) {
        trial.residual = trial.cylinder->stages.front().i0torm - target;
    } else if (!trial.error) {
        trial.error = "нет ступеней";
    }
    return trial;
}

}  // namespace

ExitEnthalpySearch searchExitEnthalpy(const InputDataSet& mode, double inletEnthalpy,
                                      double startExitEnthalpy, const IterationLimits& limits) {
    ExitEnthalpySearch search;
    std::optional<Trial> last;    // the last trial that ran
    std::optional<Trial> before;  // the one before it, for the secant
    // A bracket once the residual has had both signs: ik and the residual at each end, the
    // residual halved at an end kept twice running (Illinois), so that the steps do not stall.
    std::optional<std::pair<double, double>> low, high;
    int lastMoved = 0;  // -1: the low end moved last, +1: the high end
    double next = startExitEnthalpy;
    std::optional<std::string> lastError;

    for (search.runs = 1; search.runs <= kMaxExitEnthalpyRuns; ++search.runs) {
        Trial trial = runAt(mode, next, inletEnthalpy, limits);
        if (trial.error) {
            lastError = trial.error;
            if (!last) {
                // Nothing has run: the start itself fails, and with it the mode.
                search.error = "расчёт при ik = " + numberText(trial.ik, 6) +
                               " кДж/кг не выполнен: " + *trial.error;
                return search;
            }
            next = (last->ik + trial.ik) / 2;  // back toward the ik that ran
            continue;
        }
        if (std::abs(trial.residual) <= kInletEnthalpyTolerance) {
            search.exitEnthalpy = trial.ik;
            search.cylinder = std::move(trial.cylinder);
            return search;
        }
        const int moved = trial.residual < 0 ? -1 : 1;
        (moved < 0 ? low : high) = std::pair(trial.ik, trial.residual);
        if (moved == lastMoved) {
            auto& kept = moved < 0 ? high : low;
            if (kept) kept->second /= 2;
        }
        lastMoved = moved;
        before = std::move(last);
        last = std::move(trial);

        if (low && high) {
            next = low->first -
                   low->second * (high->first - low->first) / (high->second - low->second);
        } else if (before && before->residual != last->residual) {
            next = last->ik -
                   last->residual * (last->ik - before->ik) / (last->residual - before->residual);
        } else {
            // i0торм rises with ik by about as much: the first step takes a slope of one.
            next = last->ik - last->residual / 1000;
        }
        if (!std::isfinite(next)) {
            search.error = "подбор ik разошёлся";
            return search;
        }
    }
    search.runs = kMaxExitEnthalpyRuns;
    search.error = "ik не подобрана за " + std::to_string(kMaxExitEnthalpyRuns) + " расчётов" +
                   (lastError ? " (последняя ошибка: " + *lastError + ")" : "");
    return search;
}

}  // namespace offdesign
