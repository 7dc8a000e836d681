// Both examples against the results they gave when their angles were last changed (the exact arc
// cosine of the velocity triangles; tests/fixtures/exampleN.json, written by `offdesign-cli calc
// --example N --format json --decimal-point`): a change of speed must not move a shown number by
// more than 1e-9 relative.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "input/double_chars.h"
#include "input/examples.h"
#include "results/result_sheets.h"

namespace offdesign {
namespace {

constexpr double kRelativeTolerance = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The numbers of one stage column of the fixture, in sheet row order; NaN where the file has
// null (a value that was not finite).
struct FixtureColumn {
    std::vector<double> main;
    std::vector<double> additional;
};

// The array of numbers that follows `"key": [` at or after `from` in the fixture text.
std::vector<double> numberArray(std::string_view text, std::string_view key, size_t from) {
    const std::string opening = "\"" + std::string(key) + "\": [";
    size_t at = text.find(opening, from);
    if (at == std::string_view::npos) return {};
    at += opening.size();
    const size_t end = text.find(']', at);
    std::vector<double> numbers;
    while (at < end) {
        while (at < end && (text[at] == ' ' || text[at] == ',')) ++at;
        if (at == end) break;
        if (text.substr(at, 4) == "null") {
            numbers.push_back(std::nan(""));
            at += 4;
            continue;
        }
        double value = 0;
        const auto [next, error] = doubleFromChars(text.data() + at, text.data() + end, value);
        if (error != std::errc()) return {};
        numbers.push_back(value);
        at = static_cast<size_t>(next - text.data());
    }
    return numbers;
}

// Stage -> its numbers, read from the fixture of example `number`.
std::map<int, FixtureColumn> readFixture(int number) {
    std::ifstream file(std::string(OFFDESIGN_FIXTURES_DIR) + "/example" + std::to_string(number) +
                       ".json");
    std::stringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    std::map<int, FixtureColumn> columns;
    const std::string_view stageKey = "{\"stage\": ";
    for (size_t at = text.find(stageKey); at != std::string::npos;
         at = text.find(stageKey, at + 1)) {
        int stage = 0;
        const char* digits = text.data() + at + stageKey.size();
        std::from_chars(digits, text.data() + text.size(), stage);
        columns[stage] = {numberArray(text, "main", at), numberArray(text, "additional", at)};
    }
    return columns;
}

class LastRecords : public CalculationObserver {
  public:
    void stageCalculated(int stage, int, const StageRecord& record) override {
        last[stage] = record;
    }
    std::map<int, StageRecord> last;
};

// Relative difference of a shown value from the fixture's; infinite where one is finite and the
// other not, or where the fixture's zero has become anything else.
double relativeDifference(double actual, double expected) {
    if (std::isnan(expected)) return std::isfinite(actual) ? kInfinity : 0;
    if (actual == expected) return 0;
    if (expected == 0) return kInfinity;
    return std::fabs(actual - expected) / std::fabs(expected);
}

class ExampleFixture : public ::testing::TestWithParam<int> {};

TEST_P(ExampleFixture, EveryShownNumberStaysWithinOneBillionth) {
    const int example = GetParam();
    const std::map<int, FixtureColumn> fixture = readFixture(example);
    ASSERT_EQ(fixture.size(), static_cast<size_t>(kExampleStageCount));

    LastRecords records;
    const CalculationOutcome outcome = runCalculation(exampleInputData(example, ','), records);
    ASSERT_FALSE(outcome.error) << *outcome.error;
    ASSERT_EQ(records.last.size(), fixture.size());

    double largest = 0;
    // Named apart from the pair: clang 14 lets no lambda capture a structured binding.
    for (const auto& entry : fixture) {
        const int stage = entry.first;
        const FixtureColumn& expected = entry.second;
        const StageRecord& record = records.last.at(stage);
        const auto compare = [&](ResultSheet sheet, const std::vector<double>& numbers) {
            const auto rows = resultRows(sheet);
            ASSERT_EQ(numbers.size(), rows.size()) << "stage " << stage;
            for (size_t i = 0; i < rows.size(); ++i) {
                // A row without a value (the throat of a row that is not choked) is null.
                if (!hasValue(rows[i], record)) {
                    EXPECT_TRUE(std::isnan(numbers[i])) << "stage " << stage << " row " << i + 1;
                    continue;
                }
                const double difference =
                    relativeDifference(shownValue(rows[i], record), numbers[i]);
                largest = std::max(largest, difference);
                EXPECT_LE(difference, kRelativeTolerance)
                    << "stage " << stage << " row " << i + 1 << " " << rows[i].symbol << ": "
                    << shownValue(rows[i], record) << " against " << numbers[i];
            }
        };
        compare(ResultSheet::Main, expected.main);
        compare(ResultSheet::Additional, expected.additional);
    }
    char text[32] = {};
    doubleToChars(text, text + sizeof text - 1, largest, std::chars_format::scientific);
    RecordProperty("largest_relative_difference", text);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleFixture, ::testing::Values(1, 2));

}  // namespace
}  // namespace offdesign
