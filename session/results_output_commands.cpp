/*
 * Writes a document's calculated results to disk, either as one results file or as three CSV
 * tables. Both commands ask resultsRefusal first and return its reason before anything is written.
 * From there on, the first error met ends the command as a failed outcome, so a caller can tell a
 * refusal from a failure.
 */
#include "session/results_output_commands.h"

#include <string>

#include "files/text_file_io.h"
#include "results/results_file.h"
#include "session/input_file_commands.h"
#include "session/results_notice.h"
#include "sheets/sheet_csv.h"

namespace offdesign {

CommandOutcome saveResultsFile(const Document& document, const std::filesystem::path& chosen) {
    if (const auto refusal = resultsRefusal(document)) return CommandOutcome::refused(*refusal);
    const StageCountForSaving z = stageCountForSaving(document);
    if (z.error) return CommandOutcome::failed(*z.error);
    // Has to stay below the refusal check, since lastRun() is dereferenced here without a test.
    // The header and flow data come from the input kept with that run.
    const InputDataSet& input = document.lastRun()->input;
    const files::SaveOutcome saved =
        saveResultsFile(chosen, input.header, input.flow, z.z, document.sheets().mainSheet());
    return saved.error ? CommandOutcome::failed(*saved.error) : CommandOutcome{};
}

CommandOutcome exportSheetTables(const Document& document, const std::filesystem::path& base) {
    if (const auto refusal = resultsRefusal(document)) return CommandOutcome::refused(*refusal);
    const Workbook& sheets = document.sheets();
    const struct {
        const char* suffix;
        const TextGrid& sheet;
    } tables[] = {{"_исходные_данные.csv", sheets.inputSheet()},
                  {"_основные_результаты.csv", sheets.mainSheet()},
                  {"_дополнительные_результаты.csv", sheets.additionalSheet()}};
    const std::filesystem::path stem = files::withForcedExtension(base, "");
    for (const auto& table : tables) {
        std::filesystem::path path = stem;
        // += appends to the last path component without a separator, so "out" becomes
        // "out_основные_результаты.csv". The char8_t cast makes the path read the suffix bytes as
        // UTF-8 whatever the platform's narrow encoding is.
        path +=
            std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(table.suffix)));
        // Tables written before a failing one stay on disk.
        if (const auto error = files::writeFileAtomically(path, sheetCsv(table.sheet))) {
            return CommandOutcome::failed(*error);
        }
    }
    return {};
}

}  // namespace offdesign
