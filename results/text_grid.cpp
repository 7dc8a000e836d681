/*
 * Keeps a sheet sparsely: maps hold the non-empty texts and the sizes set explicitly, and lookups
 * fall back to an empty text or the default size.
 */
#include "results/text_grid.h"

#include <algorithm>

namespace offdesign {

TextGrid::TextGrid(int rowCount, int columnCount, int defaultColumnWidth)
    : rowCount_(std::max(rowCount, 0)),
      columnCount_(std::max(columnCount, 0)),
      defaultColumnWidth_(defaultColumnWidth) {}

void TextGrid::setColumnCount(int columnCount) { columnCount_ = std::max(columnCount, 0); }

const std::string& TextGrid::cell(int column, int row) const {
    // Static, because the function returns a reference and a missing cell has no string of its own
    // to refer to.
    static const std::string empty;
    const auto it = cells_.find({column, row});
    return it == cells_.end() ? empty : it->second;
}

void TextGrid::setCell(int column, int row, std::string text) {
    if (column < 0 || row < 0) return;
    if (text.empty()) {
        // Erasing ends the life of the stored string, so a reference obtained earlier from cell()
        // must not be used after this.
        cells_.erase({column, row});
    } else {
        cells_[{column, row}] = std::move(text);
    }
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
