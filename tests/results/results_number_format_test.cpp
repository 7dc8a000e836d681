/*
 * Pins the exact text formatResult gives for a double. A table of cases supplies the number, two
 * format settings and the expected string, and one parameterized test compares them with a comma
 * as the separator. The table covers fixed and exponent notation, rounding, zero, NaN and the
 * infinities, while a plain test repeats two values with a point.
 */
#include <gtest/gtest.h>

#include <limits>

#include "results/number_format.h"

namespace offdesign {
namespace {

struct FormatCase {
    double value;
    // Significant digits, not decimals: at 5, 123.456 becomes 123,46.
    int precision;
    // Exponent digits, padded with zeros: 0.00005 gives 5E-005 at 3 and 5E-5 at 1.
    int exponentDigits;
    const char* text;
};

class FormatResultTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTest, WritesTheSheetText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatResult(c.value, c.precision, c.exponentDigits, ','), c.text)
        << c.value << " P=" << c.precision << " D=" << c.exponentDigits;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The notation follows the rounded value: at five digits 99999.4 stays fixed, while 99999.5 rounds
// to 100000 and turns into 1E005. Trailing zeros go, and neither negative zero nor a negated NaN
// keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    Examples, FormatResultTest,
    ::testing::Values(
        FormatCase{123.456, 5, 3, "123,46"}, FormatCase{12345.6, 5, 3, "12346"},
        FormatCase{123456, 5, 3, "1,2346E005"}, FormatCase{99999.5, 5, 3, "1E005"},
        FormatCase{99999.4, 5, 3, "99999"}, FormatCase{0.91234, 4, 3, "0,9123"},
        FormatCase{0.05, 4, 3, "0,05"}, FormatCase{0.0001, 4, 3, "0,0001"},
        FormatCase{0.00005, 5, 3, "5E-005"}, FormatCase{0.000012345, 5, 2, "1,2345E-05"},
        FormatCase{100, 5, 3, "100"}, FormatCase{-1.5, 5, 3, "-1,5"}, FormatCase{0, 5, 3, "0"},
        FormatCase{-0.0, 5, 3, "0"}, FormatCase{28.64788975654116, 5, 3, "28,648"},
        FormatCase{28.64788975654116, 4, 2, "28,65"}, FormatCase{0.05, 5, 3, "0,05"},
        FormatCase{0.12345, 3, 1, "0,123"}, FormatCase{0.00005, 3, 1, "5E-5"},
        FormatCase{1.2345, 3, 1, "1,23"}, FormatCase{2345.6789, 5, 3, "2345,7"},
        // Halves go away from zero, also for negative values and exact binary halves.
        FormatCase{0.5, 1, 2, "0,5"}, FormatCase{2.5, 1, 2, "3"}, FormatCase{-2.5, 1, 2, "-3"},
        FormatCase{1234.5, 4, 2, "1235"}, FormatCase{12345, 4, 2, "1,235E04"},
        // Fixed notation reaches E = P, so five digits before the separator stay fixed.
        FormatCase{99999, 5, 3, "99999"}, FormatCase{1e5, 5, 3, "1E005"},
        FormatCase{1e-300, 5, 3, "1E-300"}, FormatCase{1.7976931348623157e308, 5, 3, "1,7977E308"},
        FormatCase{5e-324, 5, 3, "4,9407E-324"}, FormatCase{kNaN, 5, 3, "NAN"},
        FormatCase{-kNaN, 5, 3, "NAN"}, FormatCase{kInf, 5, 3, "INF"},
        FormatCase{-kInf, 5, 3, "-INF"}));

TEST(FormatResult, FollowsTheDecimalSeparator) {
    EXPECT_EQ(formatResult(123.456, 5, 3, '.'), "123.46");
    EXPECT_EQ(formatResult(123456, 5, 3, '.'), "1.2346E005");
}

}  // namespace
}  // namespace offdesign
