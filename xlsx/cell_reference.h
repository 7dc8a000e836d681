#pragma once
// Cells named as Excel names them: column letters and row number, "B3", "AA10".

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::xlsx {

// The largest worksheet Excel has: columns A … XFD, rows 1 … 1048576.
inline constexpr int kMaxSheetColumns = 16384;
inline constexpr int kMaxSheetRows = 1048576;

struct CellReference {
    int column = 0;  // 1 for A
    int row = 0;     // 1 for the first row
};

// "A" for 1, "Z" for 26, "AA" for 27; empty for a column outside 1 … kMaxSheetColumns.
std::string columnName(int column);

// "B3"; the column's name and the row's number as they are.
std::string cellName(int column, int row);

// "B3", "$B$3" or "b3" within the largest worksheet; nothing for anything else.
std::optional<CellReference> parseCellReference(std::string_view text);

}  // namespace offdesign::xlsx
