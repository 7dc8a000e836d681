#pragma once
// The cells of the first worksheet of a .xlsx workbook (Excel, LibreOffice Calc, openpyxl…), read
// from the file's bytes: what a table handed over as a workbook holds, as texts and numbers.
//
// The file comes from outside, so every cost is bounded whatever the archive claims: its size,
// the bytes its parts unpack to, the rows and columns kept, the length of a text, the nesting of
// its XML; a shared-string table of any length is read only up to the last string the sheet uses
// and keeps only those. Malformed, truncated or encrypted files are refused with a Russian reason.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace offdesign::xlsx {

struct SheetCell {
    enum class Kind { Empty, Text, Number, Date };
    Kind kind = Kind::Empty;
    // Text: the cell's text (a boolean "ИСТИНА"/"ЛОЖЬ", an error value such as "#ДЕЛ/0!" as
    // written: "#DIV/0!"); Date: "ГГГГ-ММ-ДД", perhaps with " ЧЧ:ММ" (xlsx/date_cells.h).
    std::string text;
    double number = 0;  // Number: the value, finite
};

struct SheetRow {
    int number = 0;                // the sheet's row number, 1 for the first
    std::vector<SheetCell> cells;  // [0] is column A, up to the row's last cell with a value
};

struct SheetLimits {
    std::size_t archiveBytes = 64 * 1024 * 1024;    // the file itself
    std::size_t partBytes = 64 * 1024 * 1024;       // one part unpacked
    std::size_t unpackedBytes = 160 * 1024 * 1024;  // all the parts read, unpacked
    int rows = 1000;                                // rows with a value
    int columns = 1024;                             // the last column a value may be in
    std::size_t cells = 100000;                     // cells with a value
    std::size_t textBytes = 32767 * 4;  // one text (Excel's cells hold 32767 characters)
};

struct SheetRead {
    std::vector<SheetRow> rows;  // the rows with a value, in order; none is empty
    // Russian, naming the cell ("ячейка B3: …") or the part of the file where it can.
    std::optional<std::string> error;
};

// The first worksheet in the workbook's order of tabs. A formula cell gives the value the
// spreadsheet saved with it; a formula saved without one (as some libraries write them) is
// refused, naming its cell, since its value is not in the file. A number whose cell format is a
// date gives the date.
SheetRead readFirstSheet(std::string_view bytes, const SheetLimits& limits = {});

}  // namespace offdesign::xlsx
