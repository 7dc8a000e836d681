/*
 * Writes a calculation as one JSON object, built front to back in a single string. The rows of
 * both result sheets are described first, then comes one object per stage record of the document's
 * last run, then what the command outcome says of warnings and errors. The columns come from the
 * document and the error fields from the outcome, so the two arguments have to belong to the same
 * run. Texts and floating-point numbers go through the jsonString and jsonNumber helpers; keys and
 * plain integers are written directly.
 */
#include "api/calculation_json.h"

#include <optional>
#include <vector>

#include "api/json_views.h"
#include "calc/error_kind.h"
#include "results/json_text.h"
#include "results/result_sheets.h"
#include "results/sheet_numbering.h"

namespace offdesign {
namespace {

// The JSON's layout: raised when a key changes its meaning or goes, not when one is added.
constexpr int kJsonFormatVersion = 2;

// What the numbers of a column's "main" or "additional" array are, in their order: the sheet's
// rows, each once.
std::string jsonRows(ResultSheet sheet) {
    // Rows are numbered from 1, as in the resultCell calls below, so entry i of a column's array
    // belongs to the row numbered i + 1 here.
    std::string out = "[";
    const auto rows = resultRows(sheet);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) out += ", ";
        out += "{\"row\": " + std::to_string(i + 1) +
               ", \"symbol\": " + jsonString(rows[i].symbol) +
               ", \"unit\": " + jsonString(rows[i].unit) +
               ", \"name\": " + jsonString(rows[i].name) + "}";
    }
    return out + "]";
}

}  // namespace

std::string calculationJson(const Document& document, const CommandOutcome& outcome) {
    // An empty run stands in where the document has none, so the column loop runs zero times. The
    // stage count still asks the document itself, since it has to be null in that case and not the
    // empty run's number.
    static const LastRun kNoRun;
    const LastRun& run = document.lastRun() ? *document.lastRun() : kNoRun;
    const Workbook& sheets = document.sheets();
    std::string out =
        "{\"format_version\": " + std::to_string(kJsonFormatVersion) + ", \"stages\": " +
        (document.lastRun() ? std::to_string(run.stageCount) : std::string("null")) +
        ", \"main_rows\": " + jsonRows(ResultSheet::Main) +
        ", \"additional_rows\": " + jsonRows(ResultSheet::Additional) + ", \"columns\": [";
    bool firstColumn = true;
    // In the sheets' order, the last stage first; "column" is the stage's grid column there.
    for (auto it = run.records.rbegin(); it != run.records.rend(); ++it) {
        const auto& [stage, record] = *it;
        if (!firstColumn) out += ", ";
        firstColumn = false;
        out += "{\"stage\": " + std::to_string(stage) +
               ", \"column\": " + std::to_string(gridColumnOfStage(stage, run.stageCount));
        for (const ResultSheet sheet : {ResultSheet::Main, ResultSheet::Additional}) {
            const bool isMain = sheet == ResultSheet::Main;
            const auto rows = resultRows(sheet);
            std::string numbers;
            std::string texts;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) {
                    numbers += ", ";
                    texts += ", ";
                }
                // A row without a value for this record gives null among the numbers but still
                // gets its text, so both arrays keep the length of the row list and can be read
                // side by side.
                numbers += hasValue(rows[i], record) ? jsonNumber(shownValue(rows[i], record))
                                                     : std::string("null");
                texts += jsonString(
                    sheets.resultCell(sheet, stage, run.stageCount, static_cast<int>(i) + 1));
            }
            const std::string name = isMain ? "main" : "additional";
            out += ", \"" + name + "\": [" + numbers + "], \"" + name + "_text\": [" + texts + "]";
        }
        out += "}";
    }
    const std::vector<std::string> warnings = warningMessages(outcome);
    // The outcome's message is an error only if the outcome is not done; otherwise "error" is
    // null. The pass is written only together with a stage: without a stage both are null, even if
    // the outcome holds a pass.
    out += "], \"warnings\": " + jsonStringArray(warnings) +
           ", \"error\": " + (outcome.done() ? std::string("null") : jsonString(outcome.message)) +
           ", \"error_kind\": " +
           (outcome.errorKind ? jsonString(errorKindName(*outcome.errorKind)) : "null") +
           ", \"error_stage\": " + jsonInteger(outcome.stage) +
           ", \"error_pass\": " + jsonInteger(outcome.stage ? outcome.pass : std::nullopt) + "}\n";
    return out;
}

}  // namespace offdesign
