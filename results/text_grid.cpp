/*
 * Keeps the texts in column vectors that grow when a non-empty text is written beyond them, while
 * the column count is a separate number that does not limit reads or writes. Writes go through
 * replaceCell; widths and heights come from maps that fall back to a default.
 */
#include "results/text_grid.h"

#include <algorithm>

namespace offdesign {

TextGrid::TextGrid(int rowCount, int columnCount, int defaultColumnWidth)
    : rowCount_(std::max(rowCount, 0)),
      columnCount_(std::max(columnCount, 0)),
      defaultColumnWidth_(defaultColumnWidth) {}

void TextGrid::setColumnCount(int columnCount) { columnCount_ = std::max(columnCount, 0); }

namespace {

bool storable(int column, int row) {
    return column >= 0 && row >= 0 && column < TextGrid::kMaxPosition &&
           row < TextGrid::kMaxPosition;
}

}  // namespace

const std::string& TextGrid::cell(int column, int row) const {
    // Static, so that the reference returned for a missing cell outlives the call.
    static const std::string empty;
    if (column < 0 || row < 0 || column >= static_cast<int>(columns_.size())) return empty;
    const std::vector<std::string>& texts = columns_[static_cast<size_t>(column)];
    return row < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(row)] : empty;
}

void TextGrid::setCell(int column, int row, std::string text) {
    replaceCell(column, row, std::move(text));
}

std::string TextGrid::replaceCell(int column, int row, std::string text) {
    if (!storable(column, row)) return {};
    const auto c = static_cast<size_t>(column);
    const auto r = static_cast<size_t>(row);
    // An empty text for a cell without storage allocates nothing; a stored cell is still
    // overwritten below.
    if (text.empty() && (c >= columns_.size() || r >= columns_[c].size())) return {};
    if (c >= columns_.size()) columns_.resize(c + 1);
    std::vector<std::string>& texts = columns_[c];
    // The first write makes room for the whole column: with 30 rows, writing row 2 sizes it to 30,
    // and writing row 40 later sizes it to 41.
    if (r >= texts.size()) texts.resize(std::max(r + 1, static_cast<size_t>(rowCount_)));
    std::swap(texts[r], text);
    return text;
}

int TextGrid::columnWidth(int column) const {
    const auto it = columnWidths_.find(column);
    return it == columnWidths_.end() ? defaultColumnWidth_ : it->second;
}

void TextGrid::setColumnWidth(int column, int width) { columnWidths_[column] = width; }

int TextGrid::rowHeight(int row) const {
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? defaultRowHeight_ : it->second;
}

void TextGrid::setRowHeight(int row, int height) { rowHeights_[row] = height; }

}  // namespace offdesign
