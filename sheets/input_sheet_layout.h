#pragma once
// The captions and sizes of the stage table: a heading row, then the twenty stage parameters in
// the order of input/stage_row.h, each with its name, symbol and unit.

#include <array>
#include <string>

#include "input/input_data.h"
#include "input/stage_row.h"
#include "results/sheet_numbering.h"
#include "results/text_grid.h"

namespace offdesign {

inline constexpr int kInputSheetRowCount = kStageRowCount + 1;  // heading row + parameter rows
inline constexpr std::array<int, kFirstStageColumn> kInputSheetFixedWidths = {35, 300, 75, 65};
inline constexpr int kStageColumnWidth = 60;     // pixels
inline constexpr int kInputSheetRowHeight = 24;  // pixels
inline constexpr int kInputSheetTallRow = 2;     // the one row drawn a pixel higher
inline constexpr int kInputSheetTallRowHeight = 25;

// The stage table as the window creates it: 21 rows, one stage column, no texts, stage columns
// 60 pixels wide, rows 24 pixels high except row 2.
TextGrid makeInputSheet();

// Symbol and unit of parameter row 1..20 with their leading blanks; empty for any other row.
std::string inputSheetSymbol(int row);
std::string inputSheetUnit(int row);

// The layout done when the window is shown: widths of the fixed columns, the heading row, the
// names, symbols and units, then the sheet numbering. Stage cells are not touched.
void layoutInputSheet(TextGrid& sheet);

}  // namespace offdesign
