#pragma once
// What the report of a calculation shows ("Отчёт PDF...", "Печать...", offdesign-cli report),
// gathered from the document.

#include <optional>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "input/input_data.h"
#include "session/command_outcome.h"
#include "session/document.h"
#include "session/report_title.h"
#include "sheets/sweep_charts.h"
#include "sheets/workbook.h"

namespace offdesign {

struct ReportContent {
    HeaderTexts header;
    FlowTexts flow;
    std::string date;   // as it is to be printed: "16.12.2026"
    ReportTitle title;  // each field shown only when it holds more than blanks
    Workbook workbook;  // the three sheets as the window shows them
    // The last calculation's stages, for the diagrams.
    std::optional<CylinderRecords> cylinder;
    // The characteristics of a sweep of the same input; empty for none.
    std::optional<SweepCharts> sweepCharts;
    HeldState sweepHeld = HeldState::Inlet;  // what the sweep's modes held
    // The last flow-path diagnosis of the same input, when it gave an answer; empty for none.
    std::optional<Diagnosis> diagnosis;
    ModelSettings diagnosisSigmas;  // the instruments' uncertainties it was fitted with
    // What the window's warning box said of the run: its input's impossible values, then its
    // results that cannot describe a working stage.
    std::vector<std::string> warnings;
    char decimalSeparator = ',';
};

struct ReportRequest {
    CommandOutcome outcome;
    std::optional<ReportContent> content;  // when the outcome is done
};

// The report of the document's results, dated `date`, with the title page's own fields. Refused
// unless the results were calculated from the input as it stands; the characteristics go in when
// the last sweep ran on that input, the diagnosis when the last one answered for that input and
// the measurements as they stand (its warnings then join the report's, each after
// "Диагностика: ").
ReportRequest reportContent(const Document& document, std::string date, ReportTitle title = {});

}  // namespace offdesign
