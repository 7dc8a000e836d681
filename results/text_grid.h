#pragma once
// A sheet of texts: the store behind every grid of the window.
//
// Cells keep their texts whatever the current column count is, so that shrinking the stage
// count and growing it again shows the same texts; cells beyond the column count can be written.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace offdesign {

class TextGrid {
  public:
    TextGrid(int rowCount, int columnCount, int defaultColumnWidth = 64);

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    // Negative counts are taken as 0; stored texts are never dropped.
    void setColumnCount(int columnCount);

    // Empty for a cell never written; negative positions read as empty and are never stored.
    const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);

    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    void setDefaultRowHeight(int height) { defaultRowHeight_ = height; }

  private:
    int rowCount_;
    int columnCount_;
    int defaultColumnWidth_;
    int defaultRowHeight_ = 24;
    std::map<std::pair<int, int>, std::string> cells_;  // (column, row) -> text
    std::map<int, int> columnWidths_;
    std::map<int, int> rowHeights_;
};

}  // namespace offdesign
