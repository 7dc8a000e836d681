#pragma once
// The numbering and sizing that all three sheets share, and where a stage stands in them.
//
// Stage columns run against the flow: grid column 4 holds the last stage and is headed z, the
// last column holds stage 1. The calculation and the session number stages (1 = the first in the
// flow direction); only the sheets, the files laid out like them and the window's grids place
// them in grid columns, through these.

#include "input/input_data.h"
#include "results/text_grid.h"

namespace offdesign {

inline constexpr int kFirstStageColumn = 4;  // grid columns 0..3: number, name, symbol, unit
// The stage-table blanking's last grid column.
inline constexpr int kLastBlankedColumn = kFirstStageColumn + kBlankedStageColumnCount - 1;

// The grid column of stage `stage` of a cylinder of z stages, and the stage of a grid column.
constexpr int gridColumnOfStage(int stage, int z) { return z + kFirstStageColumn - stage; }
constexpr int stageOfGridColumn(int gridColumn, int z) {
    return z + kFirstStageColumn - gridColumn;
}
// The same for a sheet sized for its stage count: z + 4 columns.
inline int gridColumnOfStage(const TextGrid& sheet, int stage) {
    return sheet.columnCount() - stage;
}
inline int stageOfGridColumn(const TextGrid& sheet, int gridColumn) {
    return sheet.columnCount() - gridColumn;
}
// The stage count a sheet is sized for; 0 for a sheet without stage columns.
inline int sheetStageCount(const TextGrid& sheet) {
    return sheet.columnCount() > kFirstStageColumn ? sheet.columnCount() - kFirstStageColumn : 0;
}

// Row numbers "1".."rowCount-1" into column 0, and columnCount - j into the heading of every
// stage column j.
void numberSheet(TextGrid& sheet);

// The stage-count rule for one sheet: z + 4 columns (never fewer than the four fixed ones, so a
// count below 1 leaves no stage column) and the stage headings z + 4 - j.
void applyStageCount(TextGrid& sheet, int stageCount);

}  // namespace offdesign
