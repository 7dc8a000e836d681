#include "xlsx/date_cells.h"

#include <cmath>

namespace offdesign::xlsx {
namespace {

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar, and back: the era
// arithmetic of 400-year cycles (146097 days each) that makes both exact for every date.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(y - era * 400);
    const unsigned dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

struct Civil {
    long long year;
    unsigned month, day;
};

Civil civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<long long>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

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
    if (!(serial >= 0 && serial < kLastSerial)) return std::nullopt;
    double wholeDays = std::floor(serial);
    long long minutes = std::llround((serial - wholeDays) * 24 * 60);
    if (minutes == 24 * 60) {
        wholeDays += 1;
        minutes = 0;
    }
    const auto serialDay = static_cast<long long>(wholeDays);
    std::string text;
    if (!date1904 && serialDay == 60) {
        text = "1900-02-29";  // the day Excel keeps from Lotus 1-2-3; the calendar has none
    } else {
        long long days = 0;
        if (date1904) {
            days = daysFromCivil(1904, 1, 1) + serialDay;
        } else {
            // Serial 1 is 1900-01-01; from serial 61 on the count is one ahead of the calendar.
            days = daysFromCivil(1899, 12, serialDay < 60 ? 31 : 30) + serialDay;
        }
        const Civil date = civilFromDays(days);
        if (date.year > 9999) return std::nullopt;
        text = twoDigits(date.year / 100) + twoDigits(date.year % 100) + "-" +
               twoDigits(date.month) + "-" + twoDigits(date.day);
    }
    if (minutes != 0) text += " " + twoDigits(minutes / 60) + ":" + twoDigits(minutes % 60);
    return text;
}

}  // namespace offdesign::xlsx
