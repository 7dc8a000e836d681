#pragma once
// Edits of the stage table that take in many cells at once: a block pasted from a spreadsheet and
// the emptying of the selected cells. Each is one step of the input's history, which undo takes
// back whole.

#include <string>
#include <utility>
#include <vector>

#include "session/document.h"

namespace offdesign {

// Row i, cell j of `block` (as sheets/sheet_csv.h reads a spreadsheet's block) into row `row` + i
// of stage `stage` - j: the block's columns run as the sheet's, the last stage on the left. Cells
// that fall beyond the stages and rows the table shows are left out. Returns the number of cells
// that fell within the table.
int pasteIntoStageTable(Document& document, int stage, int row,
                        const std::vector<std::vector<std::string>>& block);

// Empties the stage cells given as (stage, row); places the table does not show are passed over.
void clearStageCells(Document& document, const std::vector<std::pair<int, int>>& cells);

}  // namespace offdesign
