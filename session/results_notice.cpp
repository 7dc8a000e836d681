#include "session/results_notice.h"

#include <string_view>
#include <vector>

#include "input/stage_row.h"
#include "session/calculate_command.h"

namespace offdesign {
namespace {

// "ступень 6" or "ступени 6–5": stages numbered from the first of the cylinder, listed as the
// sheet shows them (the last stage first).
std::string stagesText(int firstStage, int lastStage) {
    if (firstStage == lastStage) return "ступень " + std::to_string(firstStage);
    return "ступени " + std::to_string(firstStage) + "–" + std::to_string(lastStage);
}

// The stage columns of a run that stopped, in sheet order (the last stage first), grouped by
// what wrote them.
struct ColumnGroup {
    int pass;  // of the stopped run; 0: left from an earlier run
    int firstStage, lastStage;
};

std::vector<ColumnGroup> columnGroups(const Document& document, int stageCount) {
    std::vector<ColumnGroup> groups;
    for (int stage = stageCount; stage >= 1; --stage) {
        int pass = document.columnPass(stage);
        // A column no run has written is empty: it is neither this run's nor an earlier one's.
        if (pass == 0 &&
            document.sheets().resultCell(ResultSheet::Main, stage, stageCount, 1).empty()) {
            pass = -1;
        }
        if (!groups.empty() && groups.back().pass == pass) {
            groups.back().lastStage = stage;
        } else {
            groups.push_back({pass, stage, stage});
        }
    }
    return groups;
}

// A run's message continues the notice's sentence: every message names its stage (and the pass,
// where it matters) already, so only its first letter and its end change.
std::string afterColon(std::string message) {
    constexpr std::string_view kStage = "Ступень ";
    if (message.starts_with(kStage)) message.replace(0, kStage.size(), "ступень ");
    if (!message.empty() && message.back() != '.') message += '.';
    return message;
}

std::string failedRunNotice(const Document& document, const LastRun& run) {
    const CalculationOutcome& outcome = run.outcome;
    const std::string message = afterColon(outcome.error.value_or(""));
    const std::string cause = likelyCauseOfFailure(run.warnings);
    // A run that stopped before its first stage did not lay the sheets out for its own count.
    const bool laidOut = sheetStageCount(document.sheets().mainSheet()) == run.stageCount;
    if (!outcome.errorStage || run.stageCount < 1 || !laidOut) {
        return "Расчёт не выполнен: " + message + " Листы показывают предыдущий расчёт; " +
               (cause.empty() ? "исправьте исходные данные и выполните расчёт." : cause);
    }
    const int z = run.stageCount;
    std::string notice = "Расчёт прерван: " + message;
    std::vector<std::string> parts;
    for (const ColumnGroup& group : columnGroups(document, z)) {
        const std::string stages = stagesText(group.firstStage, group.lastStage);
        if (group.pass > 0) {
            parts.push_back(stages + " — из этого расчёта (проход " + std::to_string(group.pass) +
                            ")");
        } else if (group.pass == 0) {
            parts.push_back(stages + " — от предыдущего расчёта");
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) notice += (i == 0 ? " Столбцы: " : "; ") + parts[i];
    notice += parts.empty() ? "" : ".";
    return cause.empty() ? notice : notice + " " + cause;
}

}  // namespace

std::string resultsNotice(const Document& document) {
    switch (document.resultsState()) {
        case ResultsState::None:
        case ResultsState::Current:
            return {};
        case ResultsState::Stale:
            return kStaleResultsMessage;
        case ResultsState::Failed:
            return failedRunNotice(document, *document.lastRun());
    }
    return {};
}

std::string resultsWarningsNotice(const Document& document) {
    if (!document.resultsCurrent()) return {};
    const LastRun& run = *document.lastRun();
    if (run.warnings.empty() && run.resultWarnings.empty()) return {};
    std::string notice = "Результат с предупреждениями:";
    for (const InputWarning& warning : run.warnings) notice += "\n" + warning.message;
    for (const ResultWarning& warning : run.resultWarnings) notice += "\n" + warning.message;
    return notice;
}

std::optional<std::string> resultsRefusal(const Document& document) {
    switch (document.resultsState()) {
        case ResultsState::Current:
            return std::nullopt;
        case ResultsState::None:
            return kNoResultsMessage;
        case ResultsState::Stale:
        case ResultsState::Failed:
            return kStaleResultsMessage;
    }
    return kStaleResultsMessage;
}

std::string diagnosisNotice(const Document& document) {
    const auto& last = document.lastDiagnosis();
    if (!last) return {};
    if (last->inputRevision != document.inputRevision()) return kStaleDiagnosisInputMessage;
    if (last->measurementRevision != document.measurementRevision()) {
        return kStaleDiagnosisMeasurementsMessage;
    }
    return last->result.error.value_or("");
}

std::string sweepNotice(const Document& document) {
    const auto& sweep = document.lastSweep();
    if (!sweep) return {};
    // A cancelled sweep is said above every page, so that its few curves are not taken for the
    // whole range.
    const std::string& cancelled = sweep->charts.cancelled;
    const std::string stopped = cancelled.empty() ? ""
                                                  : "Характеристики не полны: " + cancelled +
                                                        "; кривые и таблица — только по "
                                                        "рассчитанным режимам";
    if (!document.sweepCurrent()) {
        return stopped.empty() ? kStaleSweepMessage
                               : std::string(kStaleSweepMessage) + ". " + stopped;
    }
    return stopped;
}

std::optional<std::string> sweepRefusal(const Document& document) {
    if (!document.lastSweep()) return "Характеристики не рассчитаны";
    if (!document.sweepCurrent()) return kStaleSweepMessage;
    return std::nullopt;
}

}  // namespace offdesign
