// Both examples over a grid of off-design modes: every mode ends with results for every stage or
// with a clear message, never a number that is not finite, and the same input always gives the
// same texts.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calc/calculation.h"
#include "input/examples.h"
#include "results/result_sheets.h"

namespace offdesign {
namespace {

// Puts both examples through 84 combinations of flow ratio and rotor speed and judges each run by
// the texts on its result sheets. During a run the observer writes every reported stage record
// into two grids and counts the reports; afterwards allTexts joins the cells into one string for
// searching and comparing. The grids and the counter are not cleared between runs, so each run
// needs an observer of its own.
class SheetTexts : public CalculationObserver {
  public:
    void stageCalculated(int stage, int stageCount, const StageRecord& record) override {
        writeStageColumn(main, additional, stage, stageCount, record, ',');
        ++stages;
    }
    std::string allTexts() const {
        std::string texts;
        for (const TextGrid* grid : {&main, &additional}) {
            for (int c = 4; c < grid->columnCount(); ++c) {
                // The bar after each cell keeps neighbours apart: without it "1", "23" and "12",
                // "3" would join to the same string.
                for (int r = 1; r < grid->rowCount(); ++r) texts += grid->cell(c, r) + '|';
            }
        }
        return texts;
    }
    TextGrid main = makeResultSheet(ResultSheet::Main);
    TextGrid additional = makeResultSheet(ResultSheet::Additional);
    int stages = 0;
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

class OffDesignModes : public ::testing::TestWithParam<int> {};

TEST_P(OffDesignModes, EndWithResultsOrAMessageAndRepeatExactly) {
    const int example = GetParam();
    for (int g = 2; g <= 13; ++g) {
        for (int s = 5; s <= 11; ++s) {
            InputDataSet input = exampleInputData(example, ',');
            // Speeds scale with the example: 25 to 55 for example 1, 50 to 110 for example 2.
            const double n0 = example == 1 ? 50 : 100;
            input.flow.flowRatio = number(g / 10.0);
            input.flow.n = number(n0 * s / 10.0);
            const std::string mode = "example " + std::to_string(example) +
                                     ", G/G0 = " + input.flow.flowRatio + ", n = " + input.flow.n;

            SheetTexts first;
            const CalculationOutcome outcome = runCalculation(input, first);
            if (outcome.error) {
                EXPECT_FALSE(outcome.error->empty()) << mode;
            } else {
                // Five passes over six stages make 30 reports.
                EXPECT_EQ(first.stages, 30) << mode;
            }
            const std::string texts = first.allTexts();
            EXPECT_EQ(texts.find("NAN"), std::string::npos) << mode;
            EXPECT_EQ(texts.find("INF"), std::string::npos) << mode;

            SheetTexts second;
            const CalculationOutcome again = runCalculation(input, second);
            // A mode that fails must fail again with the same message.
            EXPECT_EQ(again.error, outcome.error) << mode;
            EXPECT_EQ(second.allTexts(), texts) << mode;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, OffDesignModes, ::testing::Values(1, 2));

}  // namespace
}  // namespace offdesign
