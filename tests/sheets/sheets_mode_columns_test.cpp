// The columns of a table of modes, described once for the window's table, the CSV and the JSON.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "sheets/mode_columns.h"

namespace offdesign {
namespace {

// For two stages the row has 25 headings: 13 for the mode and the cylinder, five for each stage,
// then the warnings and the error. The stage headings are grouped by stage, not by quantity, so a
// further stage would add its five just before the warnings.
TEST(ModeColumns, OneHeadingRowForEveryTable) {
    const std::vector<std::string> expected = {"Режим",
                                               "G/G0",
                                               "n, 1/с",
                                               "Pk, бар",
                                               "ik, кДж/кг",
                                               "p0, бар",
                                               "t0, °C",
                                               "i0торм, кДж/кг",
                                               "Pi цилиндра, кВт",
                                               "КПДoi цилиндра",
                                               "Hi цилиндра, кДж/кг",
                                               "H0 цилиндра, кДж/кг",
                                               "Запирание",
                                               "КПДoi ст. 1",
                                               "КПДол ст. 1",
                                               "Pi ст. 1, кВт",
                                               "M1 ст. 1",
                                               "M2 ст. 1",
                                               "КПДoi ст. 2",
                                               "КПДол ст. 2",
                                               "Pi ст. 2, кВт",
                                               "M1 ст. 2",
                                               "M2 ст. 2",
                                               "Предупреждения",
                                               "Ошибка"};
    EXPECT_EQ(modeTableHeadings(2), expected);
}

TEST(ModeColumns, ARowHasACellUnderEveryHeadingAndItsWarningsInOne) {
    // The fields are filled by position, so a field added to or moved within ModeRow must be
    // followed here. The second stage is all NaN to stand for a stage without results.
    ModeRow row{0.5,
                50,
                0.034,
                2400,
                1.1,
                220,
                2924,
                0.8,
                14000,
                480,
                570,
                "ступень 6, рабочая решётка",
                {{0.9, 0.91, 5000, 0.6, 0.5}, {NAN, NAN, NAN, NAN, NAN}},
                3,
                {"Ступень 6 работает в вентиляционном режиме", "Ступень 6: КПДол = -0,2"},
                "",
                ChokedRow{6, true},
                {},
                {}};
    std::vector<int> digits;
    // The caller supplies the number format. This one notes the digits asked for at each call,
    // before it looks at the value, and turns a value that is not finite into an empty text.
    const std::vector<std::string> cells =
        modeTableCells(row, "1", [&digits](double value, int shownDigits) {
            digits.push_back(shownDigits);
            return std::isfinite(value) ? std::to_string(value) : std::string();
        });
    ASSERT_EQ(cells.size(), modeTableHeadings(2).size());
    EXPECT_EQ(cells.front(), "1");
    // Index 12 is the last of the 13 leading columns; the second stage therefore starts at 13 + 5
    // = 18.
    EXPECT_EQ(cells[12], "ступень 6, рабочая решётка");
    EXPECT_EQ(cells[18], "");  // the second stage has no value
    EXPECT_EQ(cells[cells.size() - 2],
              "Ступень 6 работает в вентиляционном режиме; Ступень 6: КПДол = -0,2");
    EXPECT_EQ(cells.back(), "");
    // ik and i0торм take seven digits in the window's table, t0, КПДoi and the stages' five.
    EXPECT_EQ(digits[3], 7);
    // The mode's label is text and takes no call of the formatter, so the digits run one behind
    // the cells: digits[5] belongs to t0 in cells[6], digits[8] to the cylinder's efficiency in
    // cells[9].
    EXPECT_EQ(digits[5], 5);
    EXPECT_EQ(digits[6], 7);
    EXPECT_EQ(digits[8], 5);
    EXPECT_EQ(digits.back(), 5);
}

TEST(ModeColumns, EveryJsonKeyOnce) {
    std::set<std::string_view> keys;
    for (const ModeColumn& column : modeColumns()) {
        // The label column has no key and must skip the uniqueness check.
        if (column.kind == ModeColumn::Kind::Label) {
            EXPECT_TRUE(column.jsonKey.empty());
            continue;
        }
        // insert reports false for a key already in the set, which is how a duplicate shows. The
        // set holds views, so the texts behind the keys must outlive it.
        EXPECT_TRUE(keys.insert(column.jsonKey).second) << column.jsonKey;
        // A column has a number accessor exactly when its kind is Number; either one without the
        // other fails.
        EXPECT_EQ(column.kind == ModeColumn::Kind::Number, column.number != nullptr);
    }
    // Stage keys are checked in a set of their own, so one may repeat a key of the mode. "stage"
    // is entered first to reserve it.
    std::set<std::string_view> stageKeys = {"stage"};
    for (const ModeStageColumn& column : modeStageColumns()) {
        EXPECT_TRUE(stageKeys.insert(column.jsonKey).second) << column.jsonKey;
    }
}

}  // namespace
}  // namespace offdesign
