#pragma once
// Dates in a worksheet: a date is a number (days since the workbook's epoch, the fraction the
// time of day) that its cell's number format shows as a date. Internal to the xlsx library.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::xlsx {

// Whether the number format (its id, and its code for ids from 164 on) shows a date or a time:
// the built-in formats 14 … 22 and 45 … 47, or a code with a day, month, year, hour or second
// outside its quoted texts, escaped characters and bracketed parts ("ДД.ММ.ГГГГ" is written
// "DD.MM.YYYY", "[$-419]D MMMM YYYY").
bool isDateFormat(int formatId, std::string_view formatCode);

// The serial number as "ГГГГ-ММ-ДД", with " ЧЧ:ММ" after it when the time of day (rounded to the
// minute) is not midnight. `date1904`: the workbook counts from 1904-01-01 (old Mac Excel), else
// from 1900, 1900-02-29 included as Excel has it (serial 60). Nothing for a serial before the
// epoch or after 9999-12-31.
std::optional<std::string> dateText(double serial, bool date1904);

}  // namespace offdesign::xlsx
