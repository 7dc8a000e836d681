// The window's Qt application makes the user's locale the C library's locale at start-up; on a
// Russian desktop that turns the C library's decimal point into a comma. Nothing the core
// reads or writes may follow it.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <clocale>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "results/number_format.h"
#include "steam/bit_cast.h"
#include "tests/support/platform_skips.h"

namespace offdesign {
namespace {

// Makes a locale whose decimal point is a comma the C library's locale, as QApplication does.
bool setCommaLocale() {
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    }
    return std::localeconv()->decimal_point[0] == ',';
}

constexpr const char* kNoCommaLocale =
    "no locale with a decimal comma; scripts/install-deps.sh generates ru_RU.UTF-8";

class CommaLocaleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OFFDESIGN_SKIP_WITHOUT_LOCALES();
        ASSERT_TRUE(setCommaLocale()) << kNoCommaLocale;
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Every stage record of every pass, as bits.
class RecordBits final : public CalculationObserver {
  public:
    void stageCalculated(int, int, const StageRecord& record) override {
        const auto words = steam::bitCast<std::array<std::uint64_t, sizeof record / 8>>(record);
        bits.insert(bits.end(), words.begin(), words.end());
    }
    std::vector<std::uint64_t> bits;
};

RecordBits runExample(int number) {
    RecordBits records;
    const CalculationOutcome outcome = runCalculation(exampleInputData(number, ','), records);
    EXPECT_FALSE(outcome.error) << *outcome.error;
    return records;
}

TEST_F(CommaLocaleTest, ConversionReadsBothSeparators) {
    EXPECT_EQ(parseReal("0,034"), 0.034);
    EXPECT_EQ(parseReal("0.034"), 0.034);
    EXPECT_EQ(parseReal("-2,5E+3"), -2500.0);
    EXPECT_EQ(parseReal("1e-400"), 0.0);  // an underflow reads as zero in every locale
    EXPECT_FALSE(parseReal("1e400"));
}

TEST_F(CommaLocaleTest, NumberTextsKeepTheirSeparator) {
    EXPECT_EQ(numberText(0.034, 17), "0.034000000000000002");
    EXPECT_EQ(numberText(2358.9, 15), "2358.9");
    EXPECT_EQ(formatResult(2358.94, 5, 3, ','), "2358,9");
    EXPECT_EQ(formatResult(2358.94, 5, 3, '.'), "2358.9");
    EXPECT_EQ(formatResult(-0.0000123456, 4, 3, '.'), "-1.235E-005");
    EXPECT_EQ(exampleInputData(1, '.').flow.pk, "0.034");
    EXPECT_EQ(exampleInputData(1, ',').flow.pk, "0,034");
}

TEST_F(CommaLocaleTest, WholeRunsAreBitIdenticalToTheCLocale) {
    const RecordBits comma[] = {runExample(1), runExample(2)};
    std::setlocale(LC_ALL, "C");
    const RecordBits plain[] = {runExample(1), runExample(2)};
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(plain[k].bits.empty());
        EXPECT_EQ(plain[k].bits, comma[k].bits) << "example " << k + 1;
    }
}

}  // namespace
}  // namespace offdesign
