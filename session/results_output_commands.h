#pragma once
// The commands that pass the results on: "Сохранить результаты › Расчётные данные" (*.rqx)
// and "… › Таблицы..." (one workbook, or three CSV files). They refuse results that were not
// calculated from the input as it stands, so that a file never pairs one input's header with
// another input's numbers.

#include <filesystem>

#include "session/command_outcome.h"
#include "session/document.h"

namespace offdesign {

// The results file under `chosen` with ".rqx" forced, written atomically: the header, the flow
// data and the main results sheet.
CommandOutcome saveResultsFile(const Document& document, const std::filesystem::path& chosen);

// A file's bytes for a front end that writes them itself (a browser's download).
struct OutputFileMade {
    CommandOutcome outcome;
    std::string bytes;  // when the outcome is done
};

struct NamedFile {
    std::filesystem::path name;
    std::string bytes;
};

// The results file's bytes, refused as saveResultsFile refuses.
OutputFileMade resultsFileData(const Document& document);

// The three sheets' CSV files as exportSheetTables names and writes them; the caller asks
// resultsRefusal first (the input sheet alone may always be passed on).
std::vector<NamedFile> sheetTablesData(const Document& document, const std::filesystem::path& base);

// The three sheets as CSV files for a spreadsheet: `base` with its extension dropped, followed by
// "_исходные_данные.csv", "_основные_результаты.csv" and "_дополнительные_результаты.csv". Stops
// at the first file that cannot be written.
CommandOutcome exportSheetTables(const Document& document, const std::filesystem::path& base);

// The three sheets as one Excel workbook (sheets/table_workbooks.h) under `chosen` with ".xlsx"
// forced, written atomically.
CommandOutcome saveSheetsWorkbook(const Document& document, const std::filesystem::path& chosen);

}  // namespace offdesign
