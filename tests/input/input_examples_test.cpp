/*
 * Pins the texts of the example data sets that exampleInputData builds from an example number and
 * a decimal separator. The separator reaches the flow texts, while the stage cells keep their
 * comma under either one. Values are compared as strings, so a change of spelling fails just as a
 * change of value does. Each test builds its own sets and shares no state with the others, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/examples.h"
#include "input/number_text.h"

namespace offdesign {
namespace {

// A case fills expected by position, so its texts must stand in the member order of FlowTexts; two
// swapped texts would still compile and then fail under the wrong name.
struct FlowCase {
    int example;
    char separator;
    FlowTexts expected;  // pk, n0, z, ik, n, sumdH0, flowRatio
};

TEST(Examples, FlowTextsFollowTheDecimalSeparator) {
    const FlowCase cases[] = {
        {1, ',', {"0,034", "50", "6", "2358,9", "50", "47,6", "0,6"}},
        {1, '.', {"0.034", "50", "6", "2358.9", "50", "47.6", "0.6"}},
        {2, ',', {"1,4", "100", "6", "2913,42", "84,3", "0,9", "0,6"}},
        {2, '.', {"1.4", "100", "6", "2913.42", "84.3", "0.9", "0.6"}},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.example) + c.separator);
        const FlowTexts flow = exampleInputData(c.example, c.separator).flow;
        EXPECT_EQ(flow.pk, c.expected.pk);
        EXPECT_EQ(flow.n0, c.expected.n0);
        EXPECT_EQ(flow.z, c.expected.z);
        EXPECT_EQ(flow.ik, c.expected.ik);
        EXPECT_EQ(flow.n, c.expected.n);
        EXPECT_EQ(flow.sumdH0, c.expected.sumdH0);
        EXPECT_EQ(flow.flowRatio, c.expected.flowRatio);
    }
}

TEST(Examples, HeaderHoldsOnlyTheTurbineType) {
    const InputDataSet first = exampleInputData(1, ',');
    EXPECT_EQ(first.header.turbineType, "К-800-240 ЛМЗ");
    // Compares two bytes because a Cyrillic К takes two in UTF-8; a Latin K looks the same on
    // screen but is one byte.
    EXPECT_EQ(first.header.turbineType.substr(0, 2), "\xD0\x9A");  // a Cyrillic К
    EXPECT_TRUE(first.header.project.empty());
    EXPECT_TRUE(first.header.workKind.empty());
    EXPECT_TRUE(first.header.developer.empty());
    const InputDataSet second = exampleInputData(2, ',');
    EXPECT_EQ(second.header.turbineType, "P-8-10");
    EXPECT_EQ(second.header.turbineType[0], 'P');  // a Latin P
}

// Every stage cell is a decimal-comma number whatever the locale, and there are six stages.
TEST(Examples, StageTablesAreSixColumnsOfCommaNumbers) {
    for (const int example : {1, 2}) {
        for (const char separator : {',', '.'}) {
            const InputDataSet data = exampleInputData(example, separator);
            // A wrong column count ends the test here, before the loops ask for cells of columns
            // that may not exist.
            ASSERT_EQ(data.stageColumns.size(), 6u);
            for (int stage = 1; stage <= 6; ++stage) {
                for (int row = 1; row <= 20; ++row) {
                    const std::string& text = data.stageCell(stage, 6, row);
                    SCOPED_TRACE(std::to_string(example) + ": " + std::to_string(stage) + "," +
                                 std::to_string(row) + " '" + text + "'");
                    // parseReal takes a point as well as a comma, so a cell written 0.964 would
                    // pass the checks below; this search is what catches it.
                    EXPECT_EQ(text.find('.'), std::string::npos);
                    const auto value = parseReal(text);
                    ASSERT_TRUE(value.has_value());
                    EXPECT_GT(*value, 0.0);
                }
            }
        }
    }
}

struct CellCase {
    int example;
    int stage;
    int row;
    const char* text;
};

TEST(Examples, CellsAsTabled) {
    // Spot checks across both examples: {2, 5, 13, "0,05511"} expects that text in row 13 of stage
    // 5 of example 2.
    const CellCase cases[] = {
        {1, 6, 1, "64,8"},     {1, 1, 1, "234,9"},    {1, 5, 4, "1"},       {1, 1, 8, "0,00036"},
        {1, 6, 9, "0,0315"},   {1, 1, 10, "1,19"},    {1, 6, 14, "3,52"},   {1, 6, 18, "20,9"},
        {1, 1, 19, "22,1"},    {1, 4, 6, "357,5"},    {2, 6, 1, "20"},      {2, 1, 2, "0,964"},
        {2, 6, 6, "357,6"},    {2, 1, 6, "351,3"},    {2, 5, 11, "0,6966"}, {2, 1, 12, "0,645"},
        {2, 5, 13, "0,05511"}, {2, 1, 14, "0,03403"}, {2, 3, 18, "14,4"},   {2, 1, 19, "21,9"},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.example) + ": stage " + std::to_string(c.stage) + "," +
                     std::to_string(c.row));
        EXPECT_EQ(exampleInputData(c.example, ',').stageCell(c.stage, 6, c.row), c.text);
    }
}

TEST(Examples, OpenCellOfExample2HoldsAVelocityBetweenItsNeighbours) {
    EXPECT_EQ(exampleInputData(2, ',').stageCell(2, 6, 6), "348");
}

// B2, l2 and s are read in millimetres; the examples hold them so, not in metres.
TEST(Examples, BladeSizesAndDiscClearanceAreInMillimetres) {
    struct RowCase {
        int example;
        int row;
        std::array<const char*, 6> texts;  // from the last stage to the first
    };
    const RowCase cases[] = {
        {1, 16, {"153", "101", "67", "46", "34", "60"}},
        {1, 17, {"950", "625", "415", "285", "210", "370"}},
        {1, 20, {"10", "10", "10", "10", "10", "10"}},
        {2, 16, {"36", "36", "36", "30", "30", "30"}},
        {2, 17, {"127", "101,6", "81", "66,2", "53,9", "45"}},
        {2, 20, {"10", "10", "10", "10", "10", "10"}},
    };
    for (const RowCase& c : cases) {
        const InputDataSet data = exampleInputData(c.example, ',');
        for (int k = 0; k < 6; ++k) {
            // k counts from the last stage, so 6 - k is the stage number: in row 17 of example 1,
            // k = 0 checks stage 6 against 950 and k = 5 checks stage 1 against 370.
            EXPECT_EQ(data.stageCell(6 - k, 6, c.row), c.texts[static_cast<size_t>(k)])
                << c.example << " row " << c.row << " stage " << 6 - k;
        }
    }
}

TEST(Examples, UnknownNumberGivesAnEmptySet) {
    // 0 and 3 lie just outside the known numbers 1 and 2. Such a number must give blank texts and
    // no columns, not one of the examples.
    for (const int number : {0, 3, -1}) {
        const InputDataSet data = exampleInputData(number, ',');
        EXPECT_TRUE(data.stageColumns.empty());
        EXPECT_TRUE(data.flow.z.empty());
        EXPECT_TRUE(data.header.turbineType.empty());
    }
}

}  // namespace
}  // namespace offdesign
