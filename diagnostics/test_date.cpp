/*
 * Turns test dates between text, calendar fields and a day number counted from 1970-01-01, which
 * can serve as a time axis. parseTestDate reads text strictly and yields either a date or a
 * Russian reason for refusal. dayNumber and dateOfDayNumber convert each way, the latter dropping
 * the time of day, and the text functions write dates back out.
 */
#include "diagnostics/test_date.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "input/number_text.h"

namespace offdesign {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;

// `count` decimal digits at `at`, nothing else.
std::optional<int> digitsAt(std::string_view text, size_t at, size_t count) {
    // A field running past the end is refused here, so the caller may pass a time as short as
    // "9:5".
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Builds without checking: 31.02 is held as it stands, and ok() has to be asked.
std::chrono::year_month_day civil(const TestDate& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

bool TestDate::sameDay(const TestDate& other) const {
    return year == other.year && month == other.month && day == other.day;
}

// Noon on 2 January 1970 gives 1.5.
double TestDate::dayNumber() const {
    const auto days = std::chrono::sys_days(civil(*this)).time_since_epoch().count();
    return static_cast<double>(days) + minutes / 1440.0;
}

TestDateRead parseTestDate(std::string_view text) {
    const std::string quotedText = "«" + std::string(trimBlanks(text)) + "»";
    text = trimBlanks(text);
    TestDateRead read;
    const auto refuse = [&](const std::string& why) {
        read.error = quotedText + " — " + why;
        return read;
    };
    constexpr const char* kForms = "не дата: нужно ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, можно с ЧЧ:ММ";
    // The separators at indexes 2 to 7 are read directly below, so the length must be checked
    // first.
    if (text.size() < 10) return refuse(kForms);
    TestDate date;
    std::optional<int> year, month, day;
    if (text[2] == '.' && text[5] == '.') {
        day = digitsAt(text, 0, 2);
        month = digitsAt(text, 3, 2);
        year = digitsAt(text, 6, 4);
    } else if (text[4] == '-' && text[7] == '-') {
        year = digitsAt(text, 0, 4);
        month = digitsAt(text, 5, 2);
        day = digitsAt(text, 8, 2);
    }
    if (!year || !month || !day) return refuse(kForms);
    // The time after a blank, or after "T" as ISO 8601 joins them.
    const bool joined = text.size() > 10 && text[10] == 'T';
    const std::string_view rest = trimBlanks(text.substr(joined ? 11 : 10));
    // The second condition refuses a trailing "T" with no time after it.
    if (!rest.empty() || joined) {
        // When not joined, rest is non-empty here, so text[10] exists; a digit there, as in a
        // five-digit year, is refused.
        const bool blankBefore = joined || text[10] == ' ' || text[10] == '\t';
        const std::optional<int> hours = digitsAt(rest, 0, 2), minutes = digitsAt(rest, 3, 2);
        if (!blankBefore || rest.size() != 5 || rest[2] != ':' || !hours || !minutes) {
            return refuse(kForms);
        }
        if (*hours > 23 || *minutes > 59) return refuse("такого времени суток нет");
        date.minutes = *hours * 60 + *minutes;
        // Tells a stated 00:00, whose minutes are 0, from no time at all.
        date.timeGiven = true;
    }
    date.year = *year;
    date.month = *month;
    date.day = *day;
    // Catches month 13 or 31.02, which have the right form. The date enters the result only after
    // the year check too, so a refusal carries none.
    if (!civil(date).ok()) return refuse("такой даты нет");
    if (date.year < kFirstYear || date.year > kLastYear) {
        return refuse("год вне " + std::to_string(kFirstYear) + "…" + std::to_string(kLastYear));
    }
    read.date = date;
    return read;
}

std::string testDateText(const TestDate& date) {
    std::string text =
        twoDigits(date.day) + "." + twoDigits(date.month) + "." + std::to_string(date.year);
    // Minutes count from midnight: 510 is written as 08:30.
    if (date.timeGiven)
        text += " " + twoDigits(date.minutes / 60) + ":" + twoDigits(date.minutes % 60);
    return text;
}

std::string isoDateText(const TestDate& date) {
    return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

TestDate dateOfDayNumber(double dayNumber) {
    // Within the years a date may have, whatever a forecast gives.
    constexpr double kFirstDay = -25567;  // 1900-01-01
    constexpr double kLastDay = 84006;    // 2200-01-01
    // Clamping comes before the cast because converting a double too large for long is undefined.
    // NaN and infinities become 1970-01-01; a finite day past the upper end becomes 2200-01-01.
    dayNumber = std::isfinite(dayNumber) ? std::clamp(dayNumber, kFirstDay, kLastDay) : 0;
    // Rounds down rather than towards zero: -0.5 falls on day -1, 1969-12-31.
    const std::chrono::year_month_day ymd{
        std::chrono::sys_days{std::chrono::days{static_cast<long>(std::floor(dayNumber))}}};
    TestDate date;
    date.year = static_cast<int>(ymd.year());
    date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return date;
}

std::string monthText(double dayNumber) {
    const TestDate date = dateOfDayNumber(dayNumber);
    return twoDigits(date.month) + "." + std::to_string(date.year);
}

}  // namespace offdesign
