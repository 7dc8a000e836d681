#pragma once
// The captions and sizes of the stage table (StringGrid1): a heading row, then the twenty stage
// parameters in the order of calc/input_data.h's StageRow, each with its name, symbol and unit.

#include <array>
#include <string>

#include "calc/input_data.h"
#include "results/sheet_numbering.h"
#include "results/text_grid.h"

namespace offdesign {

struct InputSheetRow {
    const char* name;
    const char* symbol;
    int symbolBlanks;  // blanks stored before the symbol
    const char* unit;
    int unitBlanks;  // blanks stored before the unit
};

inline constexpr int kInputSheetRowCount = kStageRowCount + 1;  // heading row + parameter rows
inline constexpr std::array<int, kFirstStageColumn> kInputSheetFixedWidths = {35, 300, 75, 65};
inline constexpr int kStageColumnWidth = 60;     // pixels
inline constexpr int kInputSheetRowHeight = 24;  // pixels
inline constexpr int kInputSheetTallRow = 2;     // the one row drawn a pixel higher
inline constexpr int kInputSheetTallRowHeight = 25;

// Row r of the stage table is element r - 1.
extern const std::array<InputSheetRow, kStageRowCount> kInputSheetRows;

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
