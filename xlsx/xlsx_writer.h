#pragma once
// Tables of texts as an Excel workbook (.xlsx, Office Open XML), for Excel and LibreOffice Calc
// to open without an import dialog: every text that is a number goes as a number, the rest as
// text, the heading row bold and frozen with the table's caption columns.

#include <optional>
#include <string>
#include <vector>

#include "results/text_grid.h"

namespace offdesign::xlsx {

struct WorksheetOfTexts {
    std::string name;  // the sheet's tab; at most 31 characters, none of []:*?/\ (Excel's rule)
    const TextGrid* table = nullptr;  // row 0 is the heading row
    int frozenColumns = 0;            // the caption columns that stay in view with the heading
};

struct WorkbookBytes {
    std::string bytes;                 // the .xlsx file; empty when error is set
    std::optional<std::string> error;  // Russian: why the workbook could not be composed
};

// One worksheet per table, in order, each with every row and every column up to the table's
// column count. A cell whose text parseReal (input/number_text.h) reads is written as that number
// (a decimal comma or point, as the sheet holds it), an empty text leaves the cell empty, any
// other text is written as text without the blanks that align it on a sheet. Columns are as wide
// as their longest text (within limits), heading texts bold. The numbers are written exactly to
// 16 significant digits, which every text of the program's sheets fits (the format's
// writer gives no more).
WorkbookBytes workbookOfTexts(const std::vector<WorksheetOfTexts>& sheets);

}  // namespace offdesign::xlsx
