/*
 * Converts between column numbers and Excel's letters, and parses a whole reference in one pass:
 * letters, then digits, each with an optional "$" before it. Columns and rows count from 1, and
 * anything left over makes the parse fail.
 */
#include "xlsx/cell_reference.h"

namespace offdesign::xlsx {

std::string columnName(int column) {
    if (column < 1 || column > kMaxSheetColumns) return {};
    std::string name;
    // The letters have no zero, hence the minus one: 27 gives 26 % 26 = 0, "A", then 26 / 26 = 1,
    // "A" again.
    for (; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}

std::string cellName(int column, int row) { return columnName(column) + std::to_string(row); }

std::optional<CellReference> parseCellReference(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '$') ++at;
    CellReference reference;
    const std::size_t lettersStart = at;
    // Four letters at most keep the number far from overflow, yet let "AAAA" reach 18279 and be
    // refused.
    for (; at < text.size() && at - lettersStart < 4; ++at) {
        char c = text[at];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        reference.column = reference.column * 26 + (c - 'A' + 1);
    }
    if (at == lettersStart || reference.column > kMaxSheetColumns) return std::nullopt;
    if (at < text.size() && text[at] == '$') ++at;
    const std::size_t digitsStart = at;
    // Eight digits fit an int; a ninth stays unread and fails the check of the end below.
    for (; at < text.size() && at - digitsStart < 8; ++at) {
        const char c = text[at];
        if (c < '0' || c > '9') break;
        reference.row = reference.row * 10 + (c - '0');
    }
    if (at == digitsStart || at != text.size() || text[digitsStart] == '0' ||
        reference.row > kMaxSheetRows) {
        return std::nullopt;
    }
    return reference;
}

}  // namespace offdesign::xlsx
