/*
 * Lays out a grid of texts in columns for a fixed-width terminal. A first pass over the whole
 * sheet finds the widest cell of each column, and a second pads every cell to that width, so no
 * row can be printed before all have been measured. The title takes no part in the widths.
 */
#include "cli/sheet_printer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace offdesign::cli {
namespace {

// Terminal columns of a UTF-8 text: one per code point.
size_t displayWidth(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "Па" is four bytes but
        // counts as two columns.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padded(const std::string& text, size_t width, bool alignRight) {
    const size_t w = displayWidth(text);
    // The comparison guards the unsigned subtraction, which would wrap to a huge length for a text
    // wider than the column.
    const std::string fill(width > w ? width - w : 0, ' ');
    return alignRight ? fill + text : text + fill;
}

}  // namespace

std::string sheetText(const std::string& title, const TextGrid& sheet) {
    std::string out = title + "\n";
    std::vector<size_t> widths(static_cast<size_t>(sheet.columnCount()), 0);
    for (int c = 0; c < sheet.columnCount(); ++c) {
        for (int r = 0; r < sheet.rowCount(); ++r) {
            widths[static_cast<size_t>(c)] =
                std::max(widths[static_cast<size_t>(c)], displayWidth(sheet.cell(c, r)));
        }
    }
    for (int r = 0; r < sheet.rowCount(); ++r) {
        std::string line;
        // Column 1 is the only one padded on the right; column 0 and those from 2 on are padded on
        // the left.
        for (int c = 0; c < sheet.columnCount(); ++c) {
            if (c > 0) line += "  ";
            // Names left-aligned, numbers right-aligned.
            line += padded(sheet.cell(c, r), widths[static_cast<size_t>(c)], c != 1);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // With trailing spaces gone, a row of empty cells becomes a bare line break.
        out += line + "\n";
    }
    return out;
}

}  // namespace offdesign::cli
