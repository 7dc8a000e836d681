/*
 * Gathers what a report prints from the document's stored results, or hands back the refusal that
 * resultsRefusal gives. Results that are not current end the work before any content is built.
 * After that the last run supplies the header, flow data and cylinder, while the sweep and the
 * diagnosis are added only where each is still current. Warnings from these sources collect in one
 * list, in the order run input, run results, sweep modes, diagnosis.
 */
#include "session/report_content.h"

#include "calc/result_warnings.h"
#include "input/number_text.h"
#include "session/diagnosis_command.h"
#include "session/results_notice.h"

namespace offdesign {
namespace {

// The warnings of the sweep's modes, one paragraph a mode, numbered as the modes' table numbers
// them. The base mode is the run itself, whose warnings come first (and a mode at the base
// mode's values is that run).
void addModeWarnings(std::vector<std::string>& out, const SweepResult& sweep,
                     char decimalSeparator) {
    // The number printed is the index in sweep.modes plus one, and skipped modes count too: if
    // only the third mode has warnings, its paragraph still says "режим 3".
    for (size_t i = 0; i < sweep.modes.size(); ++i) {
        const ModeResult& mode = sweep.modes[i];
        if (!mode.cylinder || isBaseMode(mode, sweep.base)) continue;
        std::string paragraph;
        for (const ResultWarning& warning : checkResults(*mode.cylinder, decimalSeparator)) {
            paragraph += (paragraph.empty() ? "" : " ") + warning.message;
        }
        if (paragraph.empty()) continue;
        out.push_back("Характеристики, режим " + std::to_string(i + 1) +
                      " (G/G0 = " + significantFixedText(mode.mode.flowRatio, 6, decimalSeparator) +
                      "): " + paragraph);
    }
}

}  // namespace

ReportRequest reportContent(const Document& document, std::string date, ReportTitle title) {
    ReportRequest request;
    if (const auto refusal = resultsRefusal(document)) {
        request.outcome = CommandOutcome::refused(*refusal);
        return request;
    }
    ReportContent content;
    // No refusal means the state is Current, so there is a run to dereference. Header and flow
    // come from that run's own input, the one the cylinder was calculated from.
    const LastRun& run = *document.lastRun();
    content.header = run.input.header;
    content.flow = run.input.flow;
    content.date = std::move(date);
    content.title = std::move(title);
    content.workbook = document.sheets();
    content.cylinder = run.cylinder;
    for (const InputWarning& warning : run.warnings) content.warnings.push_back(warning.message);
    for (const ResultWarning& warning : run.resultWarnings) {
        content.warnings.push_back(warning.message);
    }
    if (document.sweepCurrent()) {
        const LastSweep& sweep = *document.lastSweep();
        content.sweepCharts = sweepChartsWithMeasurements(document);
        content.sweepHeld = sweep.result.held;
        addModeWarnings(content.warnings, sweep.result, document.decimalSeparator());
    }
    // A diagnosis that ended in an error is left out together with its warnings. The currency test
    // comes first because it guards the dereference.
    if (document.diagnosisCurrent() && !document.lastDiagnosis()->result.error) {
        const LastDiagnosis& diagnosis = *document.lastDiagnosis();
        content.diagnosis = diagnosis.result;
        content.diagnosisSigmas = diagnosis.sigmas;
        for (const std::string& warning : diagnosis.result.warnings) {
            content.warnings.push_back("Диагностика: " + warning);
        }
    }
    content.decimalSeparator = document.decimalSeparator();
    request.content = std::move(content);
    return request;
}

}  // namespace offdesign
