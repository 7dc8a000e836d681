#pragma once
// A text file of numbered lines for the readers' tests: lines 1..count, "<n> x<n>" unless given,
// CR LF ends, in cp1251 as the program's files are.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "files/cp1251.h"

namespace offdesign::test {

inline std::string fileOfLines(int count, const std::map<int, std::string>& given) {
    std::string text;
    for (int line = 1; line <= count; ++line) {
        const auto found = given.find(line);
        text += found != given.end() ? found->second
                                     : std::to_string(line) + " x" + std::to_string(line);
        text += "\r\n";
    }
    const files::Cp1251Encoding encoded = files::encodeCp1251(text);
    EXPECT_FALSE(encoded.failure.has_value());
    return encoded.bytes;
}

}  // namespace offdesign::test
