/*
 * Checks the text jsonNumber writes for a double: first against fixed expected texts, then by
 * reading random doubles back and comparing their bits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "input/double_chars.h"
#include "results/json_text.h"
#include "steam/bit_cast.h"

namespace offdesign {
namespace {

// A script reads the value the program calculated, and a person reads the value typed: 0.6,
// never 0.59999999999999998 or 0.6000000000000001.
TEST(JsonNumber, IsTheShortestTextOfTheDoubleAndAJsonNumber) {
    // Notation changes with size: 0.0001 stays plain while 1e-5 gets an exponent. 9007199254740993
    // is 2^53 + 1, which no double holds, so the literal is already ...992 before the call. JSON
    // has no infinity or NaN, hence null.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.6, "0.6"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.1, "1.1"},
        {84.3, "84.3"},
        {50, "50"},
        {2598.8702141860526, "2598.8702141860526"},
        {1234567, "1234567"},
        {0.0001, "0.0001"},
        {1e-5, "1e-05"},
        {1.2977983284529087e-05, "1.2977983284529087e-05"},
        {9007199254740993.0, "9007199254740992"},
        {1e16, "1e+16"},
        {-1e308, "-1e+308"},
        {5e-324, "5e-324"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonNumber(c.value), c.text) << c.text;
}

TEST(JsonNumber, ReadsBackToTheSameDouble) {
    // The fixed seed gives the same doubles on every run, so a failure can be repeated.
    std::mt19937_64 random(27);
    for (int i = 0; i < 200000; ++i) {
        const double value = steam::bitCast<double>(random());
        // Random bits may also form an infinity or a NaN, whose null would not read back.
        if (!std::isfinite(value)) continue;
        const std::string text = jsonNumber(value);
        double back = 0;
        const auto [end, error] = doubleFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, text.data() + text.size()) << text;
        // Bits are compared because == takes -0 and 0 as equal.
        ASSERT_EQ(steam::bitCast<std::uint64_t>(back), steam::bitCast<std::uint64_t>(value))
            << text;
    }
}

}  // namespace
}  // namespace offdesign
