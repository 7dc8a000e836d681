/*
 * Turns the first sheet of a workbook into the measurement table. The sheet reader finds the cells
 * and applies the size limits; textOf then makes a text of each cell, the first row becomes the
 * headings and the later rows the loads. A refusal leaves through out.error, and the table is
 * moved into the result only at the very end, so a caller gets no half-built one.
 */
#include "xlsx/measurement_workbook.h"

#include <algorithm>

#include "input/number_text.h"
#include "xlsx/cell_reference.h"
#include "xlsx/sheet_reader.h"

namespace offdesign::xlsx {
namespace {

bool endsWithNoCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    // Setting bit 0x20 folds the case of ASCII letters: 'X' (0x58) and 'x' (0x78) both give 0x78.
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// "2026-03-14 10:30" as the measurement files and the messages write dates: "14.03.2026 10:30".
std::string fileDate(const std::string& iso) {
    // The ten characters of the date must be there for the substr calls; with exactly ten,
    // substr(10) is an empty rest.
    if (iso.size() < 10) return iso;
    return iso.substr(8, 2) + "." + iso.substr(5, 2) + "." + iso.substr(0, 4) + iso.substr(10);
}

std::string textOf(const SheetCell& cell, char decimalSeparator) {
    switch (cell.kind) {
        case SheetCell::Kind::Empty:
            return {};
        case SheetCell::Kind::Number:
            return exactNumberText(cell.number, decimalSeparator);
        case SheetCell::Kind::Date:
            return fileDate(cell.text);
        case SheetCell::Kind::Text:
            return std::string(trimBlanks(cell.text));
    }
    return {};
}

}  // namespace

bool isWorkbookFile(std::string_view bytes, std::string_view name) {
    return bytes.starts_with("PK\x03\x04") || endsWithNoCase(name, ".xlsx") ||
           endsWithNoCase(name, ".xlsm");
}

files::MeasurementTableRead measurementTableOfWorkbook(std::string_view bytes,
                                                       char decimalSeparator) {
    files::MeasurementTableRead out;
    SheetLimits limits;
    limits.columns = static_cast<int>(files::kMaxMeasurementColumns);
    const SheetRead sheet = readFirstSheet(bytes, limits);
    if (sheet.error) {
        out.error = sheet.error;
        return out;
    }
    files::MeasurementTable table;
    table.sheetCells = true;
    // The sheet's rows are those with a value, each up to its last one: a row of blanks only,
    // which the CSV reader skips, is not among them.
    for (const SheetRow& row : sheet.rows) {
        std::vector<std::string> texts;
        for (const SheetCell& cell : row.cells) texts.push_back(textOf(cell, decimalSeparator));
        // A row from the sheet reader holds at least one cell, so empty headings mean that no row
        // has been taken yet.
        if (table.headings.empty()) {
            table.headings = std::move(texts);
            table.headingLine = row.number;
            continue;
        }
        // A row ends at its last value, so its length is that value's column: headings in A to C
        // and a value in E give 5 > 3.
        if (texts.size() > table.headings.size()) {
            out.error = "ячейка " + cellName(static_cast<int>(texts.size()), row.number) +
                        ": значение правее последнего заголовка (ячейка " +
                        cellName(static_cast<int>(table.headings.size()), table.headingLine) + ")";
            return out;
        }
        if (table.rows.size() == files::kMaxMeasuredLoads) {
            out.error = "нагрузок больше " + std::to_string(files::kMaxMeasuredLoads);
            return out;
        }
        // A row that ends early is padded with empty texts, so each row has as many as the
        // headings.
        texts.resize(table.headings.size());
        table.rows.push_back(std::move(texts));
        table.lines.push_back(row.number);
    }
    if (table.headings.empty()) {
        out.error = "первый лист книги пуст: нет строки заголовков";
        return out;
    }
    out.table = std::move(table);
    return out;
}

}  // namespace offdesign::xlsx
