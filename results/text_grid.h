#pragma once
// A sheet of texts: the store behind every grid of the window.
//
// Cells keep their texts whatever the current column count is, so that shrinking the stage
// count and growing it again shows the same texts; cells beyond the column count can be written.
// The texts are kept column by column in plain arrays: the sheets are small and dense, and a
// run, a file or an example writes thousands of their cells.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace offdesign {

class TextGrid {
  public:
    static constexpr int kMaxPosition = 1 << 20;  // far beyond any sheet's columns and rows

    TextGrid(int rowCount, int columnCount, int defaultColumnWidth = 64);

    int rowCount() const { return rowCount_; }
    int columnCount() const { return columnCount_; }
    // Negative counts are taken as 0; stored texts are never dropped.
    void setColumnCount(int columnCount);

    // Empty for a cell never written; negative positions, and positions from kMaxPosition on,
    // read as empty and are never stored.
    const std::string& cell(int column, int row) const;
    void setCell(int column, int row, std::string text);
    // setCell that gives back the text the cell held, in one look-up of the cell.
    std::string replaceCell(int column, int row, std::string text);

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
    std::vector<std::vector<std::string>> columns_;  // columns_[column][row]; "" for none
    std::map<int, int> columnWidths_;
    std::map<int, int> rowHeights_;
};

}  // namespace offdesign
