#include "session/report_content.h"

#include "session/results_notice.h"

namespace offdesign {

ReportRequest reportContent(const Document& document, std::string date) {
    ReportRequest request;
    if (const auto refusal = resultsRefusal(document)) {
        request.outcome = CommandOutcome::refused(*refusal);
        return request;
    }
    ReportContent content;
    const LastRun& run = *document.lastRun();
    content.header = run.input.header;
    content.flow = run.input.flow;
    content.date = std::move(date);
    content.workbook = document.sheets();
    content.cylinder = run.cylinder;
    if (document.sweepCurrent()) {
        content.characteristics = document.lastSweep()->charts;
        content.characteristicsHeld = document.lastSweep()->result.held;
    }
    content.decimalSeparator = document.decimalSeparator();
    request.content = std::move(content);
    return request;
}

}  // namespace offdesign
