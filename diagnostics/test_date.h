#pragma once
// The date of a test of the machine, as the measurement table's column "Дата" gives it:
// "ДД.ММ.ГГГГ" or "ГГГГ-ММ-ДД", optionally followed by a blank and "ЧЧ:ММ".

#include <optional>
#include <string>
#include <string_view>

namespace offdesign {

struct TestDate {
    int year = 2000, month = 1, day = 1;
    int minutes = 0;  // since midnight; 0 when no time was given
    bool timeGiven = false;

    // The calendar day: loads of the same day are one test.
    bool sameDay(const TestDate& other) const;
    // Days since 1970-01-01, the time of day as a fraction.
    double dayNumber() const;
};

struct TestDateRead {
    std::optional<TestDate> date;
    std::optional<std::string> error;  // Russian: "«31.02.2026» — такой даты нет"
};

// Blanks at the ends are ignored. Refused: another form, a day that the month does not have
// ("31.02.2026"), a year outside 1900…2200, a time outside 00:00…23:59.
TestDateRead parseTestDate(std::string_view text);

// "12.03.2026" (with " 09:30" when a time was given), as the messages and the file write it.
std::string testDateText(const TestDate& date);
// "2026-03-12", as the JSON writes it.
std::string isoDateText(const TestDate& date);
// "03.2029": the month of a day number (dayNumber()), as a forecast is given.
std::string monthText(double dayNumber);
// The date of a day number, its time of day dropped.
TestDate dateOfDayNumber(double dayNumber);

}  // namespace offdesign
