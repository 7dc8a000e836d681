#pragma once
// The measurement table of the flow-path diagnostics (files/measurement_file.h) from the first
// sheet of a workbook, as a plant's test department hands it over: the same table the CSV reader
// makes of the same rows, each place named by its cell ("ячейка B3").

#include <string_view>

#include "files/measurement_file.h"

namespace offdesign::xlsx {

// Whether the bytes are a workbook's (a zip archive) or the file's name says it is one
// (".xlsx", ".xlsm", in any case): such a file goes to the workbook's reader, which then names
// what else it is.
bool isWorkbookFile(std::string_view bytes, std::string_view name);

// The first sheet's rows with a value: the first of them the headings (up to its last cell with
// a value), every later one a load. A number cell gives its shortest exact text with
// `decimalSeparator`, a date cell "ДД.ММ.ГГГГ" (with " ЧЧ:ММ" when it has a time), a text cell its
// text. Refused as the CSV reader refuses (more than kMaxMeasuredLoads loads or
// kMaxMeasurementColumns columns), a value right of the last heading, and whatever the sheet
// reader refuses (xlsx/sheet_reader.h).
files::MeasurementTableRead measurementTableOfWorkbook(std::string_view bytes,
                                                       char decimalSeparator);

}  // namespace offdesign::xlsx
