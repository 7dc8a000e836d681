#pragma once
// CSV read back as LibreOffice Calc's import dialog reads it with its default settings: a field
// ends at a tab, a comma or a semicolon, whichever comes first, unless it is quoted; a quoted
// field keeps them all, and its doubled quotes are one. Lines end with CR LF or LF. The UTF-8
// byte order mark must lead, as it tells the spreadsheet the encoding.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace offdesign::test {

using CsvRows = std::vector<std::vector<std::string>>;

inline CsvRows readCsvAsSpreadsheet(std::string_view csv) {
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << "a byte order mark leads";
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
    CsvRows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    const auto endField = [&] {
        row.push_back(field);
        field.clear();
    };
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            quoted = true;
        } else if (c == '\t' || c == ',' || c == ';') {
            endField();
        } else if (c == '\n' || (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n')) {
            if (c == '\r') ++i;
            endField();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "every quote is closed";
    EXPECT_TRUE(row.empty() && field.empty()) << "the last line ends with a line end";
    return rows;
}

}  // namespace offdesign::test
