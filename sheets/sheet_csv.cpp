/*
 * Writes a grid as quoted CSV or as a tab-separated block, trimming each cell in both. The CSV
 * protects separators and line breaks inside a cell by quoting; the block has no quoting, so it
 * replaces them with blanks.
 */
#include "sheets/sheet_csv.h"

#include <string_view>

#include "input/number_text.h"

namespace offdesign {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string csvField(std::string_view text) {
    std::string out = "\"";
    for (const char c : trimBlanks(text)) {
        // Doubling keeps the field from ending early: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string sheetCsv(const TextGrid& sheet) {
    std::string out(kByteOrderMark);
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column) {
            if (column > 0) out += ';';
            out += csvField(sheet.cell(column, row));
        }
        out += "\r\n";
    }
    return out;
}

std::string tabSeparatedBlock(const TextGrid& sheet, int firstColumn, int lastColumn, int firstRow,
                              int lastRow) {
    std::string out;
    for (int row = firstRow; row <= lastRow; ++row) {
        // The break goes before each row but the first, so nothing trails the last one; a range
        // with lastRow below firstRow gives an empty string.
        if (row > firstRow) out += '\n';
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (column > firstColumn) out += '\t';
            for (const char c : trimBlanks(sheet.cell(column, row))) {
                out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
            }
        }
    }
    return out;
}

}  // namespace offdesign
