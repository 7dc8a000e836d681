/*
 * Checks the conversions between numbers and their texts in both directions, and the messages for
 * texts that cannot be converted. parseReal and parseInteger return an empty optional for a text
 * they refuse; the message functions then word the refusal from the text and its place. Three
 * writers turn a double into text by different rules: a fixed number of decimals, fifteen
 * significant digits, or a chosen number of significant digits without an exponent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "input/conversion_messages.h"
#include "input/number_text.h"

namespace offdesign {
namespace {

// An empty value means that parseReal must refuse the text.
struct RealCase {
    const char* text;
    std::optional<double> value;
};

class ParseRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(ParseRealTest, ReadsTheNumberOrRefuses) {
    const RealCase& c = GetParam();
    const auto value = parseReal(c.text);
    // Has to be an ASSERT: if one side is empty and the other is not, going on would dereference
    // an empty optional.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << "'" << c.text << "'";
    if (c.value) {
        EXPECT_DOUBLE_EQ(*value, *c.value) << "'" << c.text << "'";
    }
}

// Digits on one side of the separator are enough (",5" and "5,"), but a lone "," is refused. A
// second separator is refused even as a thousands mark, as in "1.000,5", and so is "1e999", which
// overflows a double. Hexadecimal, "inf" and "nan" are refused too, though strtod would read them.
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
    // One above the largest long long: the overflow is refused, not wrapped or clamped.
    EXPECT_FALSE(parseInteger("9223372036854775808"));
    EXPECT_FALSE(parseInteger(""));
    EXPECT_FALSE(parseInteger(" "));
    EXPECT_FALSE(parseInteger("6,0"));
    EXPECT_FALSE(parseInteger("1e2"));
    EXPECT_FALSE(parseInteger("-"));
}

TEST(FixedNumberText, WritesTheDecimalsWithTheSeparatorAndNoNegativeZero) {
    EXPECT_EQ(fixedNumberText(-0.0299999, 4, ','), "-0,0300");
    EXPECT_EQ(fixedNumberText(2358.94, 1, '.'), "2358.9");
    // Rounding leaves only zeros, so the minus goes; -0.0299999 above rounds to 0,0300 and keeps
    // it.
    EXPECT_EQ(fixedNumberText(-0.001, 2, ','), "0,00");
    EXPECT_EQ(fixedNumberText(-0.0, 0, ','), "0");
    EXPECT_EQ(fixedNumberText(std::numeric_limits<double>::infinity(), 2, ','), "inf");
}

TEST(GeneralNumberText, KeepsFifteenSignificantDigits) {
    EXPECT_EQ(generalNumberText(0.034, ','), "0,034");
    EXPECT_EQ(generalNumberText(2913.42, '.'), "2913.42");
    EXPECT_EQ(generalNumberText(100, ','), "100");
    EXPECT_EQ(generalNumberText(1.0 / 3.0, ','), "0,333333333333333");
    EXPECT_EQ(generalNumberText(1e-20, ','), "1e-20");
    // Fifteen digits cannot show all eighteen whole digits, so the text turns to an exponent and
    // its last digit rounds up from 5 to 6.
    EXPECT_EQ(generalNumberText(123456789012345678.0, ','), "1,23456789012346e+17");
}

TEST(SignificantFixedText, RoundsToItsDigitsWithoutAnExponent) {
    struct Case {
        double value;
        int digits;
        const char* text;
    };
    // The digit count limits decimals, never the whole part: 12345.6 to 4 digits gives 12346, not
    // 12350. Leading zeros do not count, so 1.23456e-5 becomes 0,00001235, and trailing zeros are
    // dropped, so 9.99996 rounds to 10.
    for (const Case& c :
         {Case{12345.6, 4, "12346"}, Case{1.3e-5, 4, "0,000013"}, Case{1.23456e-5, 4, "0,00001235"},
          Case{-3.14159, 4, "-3,142"}, Case{9.99996, 4, "10"}, Case{0.5, 4, "0,5"},
          Case{0.084474, 5, "0,084474"}, Case{1040.4, 3, "1040"}, Case{2.3057470, 5, "2,3057"},
          Case{0, 4, "0"}, Case{1e-300, 2, nullptr}}) {
        const std::string text = significantFixedText(c.value, c.digits, ',');
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text) << c.value;
        } else {
            // A null text marks a value too long to spell out in the table; it must hold no
            // exponent and read back as exactly the same double.
            EXPECT_EQ(text.find('e'), std::string::npos);
            EXPECT_EQ(parseReal(text), 1e-300);
        }
    }
    EXPECT_EQ(significantFixedText(-std::numeric_limits<double>::infinity(), 4, ','), "-inf");
}

struct MessageCase {
    const char* text;
    TextPlace place;
    const char* message;
};

// A place is either a stage and row, as in {std::nullopt, 4, 1} for row 1 of stage 4, or a single
// field. Empty and blank texts are reported as not set instead of being quoted.
const MessageCase kNumberMessages[] = {
    {"абв", TextPlace{std::nullopt, 4, 1},
     "«абв» — не число: ступень 4, \"Расход в номинальном режиме\" (G0)"},
    {"0,3x", TextPlace{std::nullopt, 3, 14},
     "«0,3x» — не число: ступень 3, \"Выходная площадь рабочей решетки\" (F2)"},
    {"0,6.", TextPlace{InputField::FlowRatio},
     "«0,6.» — не число: \"Расход пара в переменном режиме в долях от G0\" (G/G0)"},
    {"", TextPlace{InputField::Pk}, "не задано: \"Конечное давление цилиндра\" (Pk)"},
    {"  ", TextPlace{std::nullopt, 1, 20},
     "не задано: ступень 1, \"Зазор между диафрагмой и диском\" (s)"},
};

TEST(ConversionMessages, NameTheTextItsFieldOrCellAndTheStage) {
    for (const MessageCase& c : kNumberMessages) {
        EXPECT_EQ(notANumberMessage(c.text, c.place), c.message);
    }
    EXPECT_EQ(notAnIntegerMessage("6,0", InputField::Z),
              "«6,0» — не целое число: \"Число ступеней в цилиндре\" (z)");
    // A text is quoted whole, a NUL byte included.
    const std::string withNul("1\0x", 3);
    // Five bytes cover the opening quote mark, which takes two in UTF-8, then 1, the NUL and x. A
    // message built through a C string would end at the NUL.
    EXPECT_EQ(notAnIntegerMessage(withNul, InputField::Z).substr(0, 5),
              "«1" + std::string(1, '\0') + "x");
}

}  // namespace
}  // namespace offdesign
