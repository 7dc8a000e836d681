#pragma once
// A sheet's texts for a spreadsheet: CSV that a Russian spreadsheet opens right with its default
// import settings, and a tab-separated block for the clipboard.
//
// LibreOffice's import dialog splits fields at tabs, commas and semicolons all at once unless told
// otherwise, so that an unquoted decimal comma would cut "339,78" into 339 | 78; Excel splits at
// the list separator of the Russian regional settings, ";". Every field is therefore quoted: a
// quoted field is one cell whatever it holds, and its number is still taken as a number.

#include <string>
#include <string_view>
#include <vector>

#include "results/text_grid.h"

namespace offdesign {

// Every row of the sheet (the heading row first) with every column up to its column count:
// UTF-8 with a byte order mark, every field quoted (quotes inside doubled) and separated by ";",
// lines ended by CR LF. The texts go as the grid holds them (decimal commas stay commas, nothing
// is reformatted) without the blanks that align them on the sheet.
std::string sheetCsv(const TextGrid& sheet);

// The cells of columns firstColumn..lastColumn and rows firstRow..lastRow (grid positions,
// inclusive): cells separated by tabs, rows by line feeds, no line feed after the last row.
// A tab or line break inside a cell becomes a blank, so that the block pastes cell by cell, and
// the blanks that align a text on the sheet are dropped, as the CSV drops them.
std::string tabSeparatedBlock(const TextGrid& sheet, int firstColumn, int lastColumn, int firstRow,
                              int lastRow);

// A block pasted from a spreadsheet, the inverse of tabSeparatedBlock: rows at line feeds (a
// CR LF too), cells at tabs; the line end a spreadsheet puts after the last row makes no row.
std::vector<std::vector<std::string>> tabSeparatedCells(std::string_view block);

}  // namespace offdesign
