#pragma once
// A sheet's texts for a spreadsheet: CSV as a Russian spreadsheet opens it directly, and a
// tab-separated block for the clipboard. The texts go as the grid shows them, decimal commas
// and leading blanks included: nothing is reformatted.

#include <string>

#include "results/text_grid.h"

namespace offdesign {

// Every row of the sheet (the heading row first) with every column up to its column count:
// UTF-8 with a byte order mark, fields separated by ";", lines ended by CR LF. A field that
// holds ";", a quote, a line break or a leading or trailing blank is quoted, its quotes doubled.
std::string sheetCsv(const TextGrid& sheet);

// The cells of columns firstColumn..lastColumn and rows firstRow..lastRow (grid positions,
// inclusive): cells separated by tabs, rows by line feeds, no line feed after the last row.
// A tab or line break inside a cell becomes a blank, so that the block pastes cell by cell.
std::string tabSeparatedBlock(const TextGrid& sheet, int firstColumn, int lastColumn, int firstRow,
                              int lastRow);

}  // namespace offdesign
