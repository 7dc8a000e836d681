/*
 * Recognises number formats that show a date or time, and turns a serial number into text. The two
 * functions do not call each other: one looks only at the format, the other only at the number and
 * the workbook's epoch. Neither uses the locale, so the text is the same on any system.
 */
#include "xlsx/date_cells.h"

#include <chrono>
#include <cmath>

namespace offdesign::xlsx {
namespace {

// For 0 to 99 only; a larger number would give a character that is no digit.
std::string twoDigits(long long n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

bool isDateFormat(int formatId, std::string_view code) {
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47)) return true;
    if (formatId < 164) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // A quote or bracket that is not closed makes the code unreadable, so the cell stays a
            // number.
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;  // the next character is shown as it is (or is a fill or a space)
        } else if (c == ';') {
            return false;  // only the format of positive numbers decides
        } else {
            switch (c) {
                case 'y':
                case 'Y':
                case 'd':
                case 'D':
                case 'm':
                case 'M':
                case 'h':
                case 'H':
                case 's':
                case 'S':
                    return true;
                default:
                    break;
            }
        }
    }
    return false;
}

std::optional<std::string> dateText(double serial, bool date1904) {
    constexpr double kLastSerial = 2958466;  // 10000-01-01 in the 1900 system
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The bound
    // also keeps the later conversion to an integer in range.
    if (!(serial >= 0 && serial < kLastSerial)) return std::nullopt;
    double wholeDays = std::floor(serial);
    long long minutes = std::llround((serial - wholeDays) * 24 * 60);
    // Rounding can reach a full day: 0.99999 * 1440 = 1439.99 gives 1440, which becomes midnight
    // of the next day.
    if (minutes == 24 * 60) {
        wholeDays += 1;
        minutes = 0;
    }
    const auto serialDay = static_cast<long long>(wholeDays);
    std::string text;
    if (!date1904 && serialDay == 60) {
        text = "1900-02-29";  // the day Excel keeps from Lotus 1-2-3; the calendar has none
    } else {
        using namespace std::chrono;
        // Serial 1 is 1900-01-01; from serial 61 on the count is one ahead of the calendar.
        const sys_days epoch = date1904         ? sys_days(1904y / January / 1)
                               : serialDay < 60 ? sys_days(1899y / December / 31)
                                                : sys_days(1899y / December / 30);
        // Serial 59 counts from 1899-12-31 and gives 1900-02-28; serial 61 counts from a day
        // earlier and gives 1900-03-01.
        const year_month_day date(epoch + days(serialDay));
        const int year = static_cast<int>(date.year());
        // Still needed after the first check: in the 1904 system year 10000 begins at serial
        // 2957004, below the bound, and in the 1900 system the last minute of 9999 may round up
        // into it.
        if (year > 9999) return std::nullopt;
        text = twoDigits(year / 100) + twoDigits(year % 100) + "-" +
               twoDigits(static_cast<unsigned>(date.month())) + "-" +
               twoDigits(static_cast<unsigned>(date.day()));
    }
    if (minutes != 0) text += " " + twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
    return text;
}

}  // namespace offdesign::xlsx
