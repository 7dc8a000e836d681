#pragma once
// The measurement file of the flow-path diagnostics, as a table of texts: UTF-8 (a byte order
// mark allowed), a heading row, then one row a load; fields between ";", "," or tabs (the one the
// heading row holds), each perhaps in double quotes ("" for a quote inside), as spreadsheets
// write them. With "," between the fields a number's decimal separator is the point, or the
// number is quoted (LibreOffice's default export: "0,6","0,034"). The texts are kept as written;
// diagnostics/measurements.h names the columns and reads the numbers.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace offdesign::files {

// More loads than a test of a turbine ever has: a longer file is surely not a measurement file.
inline constexpr std::size_t kMaxMeasuredLoads = 200;
// More columns than five per stage of the largest cylinder the program takes.
inline constexpr std::size_t kMaxMeasurementColumns = 512;

struct MeasurementTable {
    std::vector<std::string> headings;           // without blanks at their ends
    std::vector<std::vector<std::string>> rows;  // one load's texts, as many as the headings
    std::vector<int> lines;  // the file line of each row (the heading's is 1); empty when typed
    char separator = ';';    // between the file's fields: ';', ',' or '\t'
    // Read from a workbook's sheet (xlsx/measurement_workbook.h): a place is its cell, "ячейка
    // B3", column i of the table being the sheet's column i + 1, `lines` the sheet's rows and
    // `headingLine` the row of the headings.
    bool sheetCells = false;
    int headingLine = 1;
};

struct MeasurementTableRead {
    std::optional<MeasurementTable> table;
    std::optional<std::string> error;  // Russian, naming the line: "строка 3: …"
};

// Splits the file's bytes into the table. Blank lines are skipped; a row with fewer fields than
// the headings has empty ones after its last (a spreadsheet drops them). Refused: no heading, a
// row with more fields than the headings, a quote left open, bytes that are not UTF-8, a NUL
// byte, more than kMaxMeasuredLoads rows or kMaxMeasurementColumns columns. A refusal that the
// separator explains (a comma-separated row with unquoted decimal commas, a row split by another
// separator than the headings) says so.
MeasurementTableRead readMeasurementTable(std::string_view bytes);

// The file's text: a byte order mark, every field quoted (so that a spreadsheet that splits at
// commas too keeps decimal commas whole), ";" between fields, a line end after every row.
std::string measurementTableText(const MeasurementTable& table);

}  // namespace offdesign::files
