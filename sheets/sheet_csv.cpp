/*
 * Writes a TextGrid as quoted CSV or as a tab-separated block, and splits such a block back into
 * cells. Both writers trim the aligning blanks, but CSV keeps special characters inside its
 * quotes, while the block has no quoting and must replace them. The rows read back may differ in
 * length.
 */
#include "sheets/sheet_csv.h"

#include <string_view>

#include "input/number_text.h"

namespace offdesign {
namespace {

// Marks the text as UTF-8; without it a spreadsheet may misread the Cyrillic.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string csvField(std::string_view text) {
    std::string out = "\"";
    for (const char c : trimBlanks(text)) {
        // The text 5" is written as "5""".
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

std::vector<std::vector<std::string>> tabSeparatedCells(std::string_view block) {
    std::vector<std::vector<std::string>> rows;
    // One line end is taken off, the LF and then its CR. A block that is empty after that gives no
    // rows, not one empty cell.
    if (block.ends_with('\n')) block.remove_suffix(1);
    if (block.ends_with('\r')) block.remove_suffix(1);
    if (block.empty()) return rows;
    for (;;) {
        const size_t end = block.find('\n');
        std::string_view line = block.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::vector<std::string>& cells = rows.emplace_back();
        for (;;) {
            const size_t tab = line.find('\t');
            // The cell is stored before the test for a further tab, so an empty line gives one
            // empty cell and a line ending in a tab gets an empty last cell.
            cells.emplace_back(line.substr(0, tab));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        if (end == std::string_view::npos) break;
        block.remove_prefix(end + 1);
    }
    return rows;
}

}  // namespace offdesign
