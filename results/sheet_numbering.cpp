/*
 * Writes a sheet's row numbers and descending stage headings; applyStageCount sets the column
 * count first because its heading loop runs up to the new count.
 */
#include "results/sheet_numbering.h"

#include <algorithm>
#include <string>

namespace offdesign {

void numberSheet(TextGrid& sheet) {
    for (int row = 1; row < sheet.rowCount(); ++row) sheet.setCell(0, row, std::to_string(row));
    for (int j = kFirstStageColumn; j < sheet.columnCount(); ++j) {
        sheet.setCell(j, 0, std::to_string(sheet.columnCount() - j));
    }
}

void applyStageCount(TextGrid& sheet, int stageCount) {
    sheet.setColumnCount(std::max(stageCount, 0) + kFirstStageColumn);
    for (int j = kFirstStageColumn; j < sheet.columnCount(); ++j) {
        // With stageCount 3, columns 4, 5 and 6 are headed 3, 2 and 1.
        sheet.setCell(j, 0, std::to_string(stageCount + kFirstStageColumn - j));
    }
}

}  // namespace offdesign
