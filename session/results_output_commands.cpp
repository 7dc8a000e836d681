/*
 * Puts the document's results on disk as a results file, three CSV files or one workbook, and
 * hands out the bytes of the first two for callers that write them themselves. Each saving command
 * asks resultsRefusal first, composes everything in memory and only then calls
 * writeFileAtomically, so a refusal or a composing error comes before any write. Refusals and
 * failures stay distinct outcomes, and a default CommandOutcome stands for success.
 */
#include "session/results_output_commands.h"

#include <string>
#include <vector>

#include "files/text_file_io.h"
#include "results/results_file.h"
#include "session/input_file_commands.h"
#include "session/results_notice.h"
#include "sheets/sheet_csv.h"
#include "sheets/table_workbooks.h"

namespace offdesign {

namespace {

// The three sheets' files: the sheet and what follows the base of the name.
struct SheetTable {
    const char* suffix;
    // A reference, not a copy: the grid must outlive the list that sheetTables returns.
    const TextGrid& sheet;
};

std::vector<SheetTable> sheetTables(const Workbook& sheets) {
    return {{"_исходные_данные.csv", sheets.inputSheet()},
            {"_основные_результаты.csv", sheets.mainSheet()},
            {"_дополнительные_результаты.csv", sheets.additionalSheet()}};
}

std::filesystem::path withSuffix(const std::filesystem::path& base, const char* suffix) {
    std::filesystem::path path = files::withForcedExtension(base, "");
    // The suffixes hold Cyrillic, and the char8_t cast makes the path read their bytes as UTF-8
    // instead of the platform's narrow encoding. += joins without a separator, so a base of
    // "run.rqx" gives "run_исходные_данные.csv".
    path += std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(suffix)));
    return path;
}

}  // namespace

OutputFileMade resultsFileData(const Document& document) {
    OutputFileMade made;
    if (const auto refusal = resultsRefusal(document)) {
        made.outcome = CommandOutcome::refused(*refusal);
        return made;
    }
    const StageCountForSaving z = stageCountForSaving(document);
    if (z.error) {
        made.outcome = CommandOutcome::failed(*z.error);
        return made;
    }
    // Taken from the last run and not from document.input(), so the header and flow are those the
    // sheet's numbers were calculated from.
    const InputDataSet& input = document.lastRun()->input;
    files::ComposedFile file =
        composeResultsFile(input.header, input.flow, z.z, document.sheets().mainSheet());
    if (file.error) {
        made.outcome = CommandOutcome::failed(*file.error);
        return made;
    }
    made.bytes = std::move(file.bytes);
    return made;
}

CommandOutcome saveResultsFile(const Document& document, const std::filesystem::path& chosen) {
    const OutputFileMade made = resultsFileData(document);
    // Passes the outcome on unchanged, so a refusal is not reported as a failure.
    if (!made.outcome.done()) return made.outcome;
    const auto error = files::writeFileAtomically(
        files::withForcedExtension(chosen, kResultsFileExtension), made.bytes);
    return error ? CommandOutcome::failed(*error) : CommandOutcome{};
}

std::vector<NamedFile> sheetTablesData(const Document& document,
                                       const std::filesystem::path& base) {
    std::vector<NamedFile> files;
    for (const SheetTable& table : sheetTables(document.sheets())) {
        files.push_back({withSuffix(base, table.suffix), sheetCsv(table.sheet)});
    }
    return files;
}

CommandOutcome exportSheetTables(const Document& document, const std::filesystem::path& base) {
    if (const auto refusal = resultsRefusal(document)) return CommandOutcome::refused(*refusal);
    // All three texts are composed before the first write. If the second write fails, the first
    // file stays on disk and the third is not tried.
    for (const NamedFile& file : sheetTablesData(document, base)) {
        if (const auto error = files::writeFileAtomically(file.name, file.bytes)) {
            return CommandOutcome::failed(*error);
        }
    }
    return {};
}

CommandOutcome saveSheetsWorkbook(const Document& document, const std::filesystem::path& chosen) {
    if (const auto refusal = resultsRefusal(document)) return CommandOutcome::refused(*refusal);
    const xlsx::WorkbookBytes workbook = sheetsWorkbook(document.sheets());
    if (workbook.error) return CommandOutcome::failed(*workbook.error);
    const std::filesystem::path path = files::withForcedExtension(chosen, ".xlsx");
    if (const auto error = files::writeFileAtomically(path, workbook.bytes)) {
        return CommandOutcome::failed(*error);
    }
    return {};
}

}  // namespace offdesign
