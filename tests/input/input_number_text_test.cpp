#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "input/number_text.h"

namespace offdesign {
namespace {

struct RealCase {
    const char* text;
    std::optional<double> value;
};

class ParseRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTest, ReadsTheNumberOrRefuses) {
    const RealCase& c = GetParam();
    const auto value = parseReal(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (c.value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << "'" << c.text << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseRealTest,
    ::testing::Values(RealCase{"0,034", 0.034}, RealCase{"0.034", 0.034},
                      RealCase{"  -12,5  ", -12.5}, RealCase{"+3", 3.0}, RealCase{",5", 0.5},
                      RealCase{"5,", 5.0}, RealCase{"1E5", 1e5}, RealCase{"1,5e-3", 1.5e-3},
                      RealCase{"2e+2", 200.0}, RealCase{"", std::nullopt},
                      RealCase{" ", std::nullopt}, RealCase{",", std::nullopt},
                      RealCase{"1,2,3", std::nullopt}, RealCase{"1.000,5", std::nullopt},
                      RealCase{"1 000", std::nullopt}, RealCase{"1e", std::nullopt},
                      RealCase{"e5", std::nullopt}, RealCase{"0x10", std::nullopt},
                      RealCase{"inf", std::nullopt}, RealCase{"nan", std::nullopt},
                      RealCase{"1e999", std::nullopt}, RealCase{"--1", std::nullopt},
                      RealCase{"12a", std::nullopt}));

TEST(ParseInteger, ReadsWholeNumbersOnly) {
    EXPECT_EQ(parseInteger("6"), 6);
    EXPECT_EQ(parseInteger(" -3 "), -3);
    EXPECT_EQ(parseInteger("+100"), 100);
    EXPECT_EQ(parseInteger("2000000000"), 2000000000LL);
    EXPECT_EQ(parseInteger("-9223372036854775808"), std::numeric_limits<long long>::min());
    EXPECT_FALSE(parseInteger("9223372036854775808"));
    EXPECT_FALSE(parseInteger(""));
    EXPECT_FALSE(parseInteger(" "));
    EXPECT_FALSE(parseInteger("6,0"));
    EXPECT_FALSE(parseInteger("1e2"));
    EXPECT_FALSE(parseInteger("-"));
}

TEST(ConversionMessages, QuoteTheText) {
    EXPECT_EQ(invalidIntegerMessage("abc"), "'abc' is not a valid integer value");
    EXPECT_EQ(invalidRealMessage(" "), "' ' is not a valid floating point value");
}

}  // namespace
}  // namespace offdesign
