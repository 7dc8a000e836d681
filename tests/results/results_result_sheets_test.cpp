/*
 * Checks the two result sheets as grids of text: the captions, the stage columns that follow the
 * stage count, and the cells one StageRecord fills. A record is written to both sheets at once, in
 * a column counted back from the last stage, with its values scaled to the sheets' units and given
 * a decimal comma.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "results/result_sheets.h"
#include "results/sheet_numbering.h"

namespace offdesign {
namespace {

TEST(ResultSheets, LayoutWritesCaptionsWithTheirBlanks) {
    TextGrid main = makeResultSheet(ResultSheet::Main);
    layoutResultSheet(main, ResultSheet::Main);
    // A heading row and 26 numbered rows; four fixed columns and one stage column.
    EXPECT_EQ(main.rowCount(), 27);
    EXPECT_EQ(main.columnCount(), 5);
    EXPECT_EQ(main.cell(0, 0), "N п/п");
    EXPECT_EQ(main.cell(1, 0), "              Наименование параметра");
    EXPECT_EQ(main.cell(4, 0), "1");
    EXPECT_EQ(main.cell(0, 26), "26");
    EXPECT_EQ(main.cell(2, 1), "         c1");
    EXPECT_EQ(main.cell(3, 1), "      м/с");
    EXPECT_EQ(main.cell(2, 16), "       dHвх.с");
    EXPECT_EQ(main.cell(2, 25), "      КПДoi");
    EXPECT_EQ(main.cell(3, 24), "         -");
    EXPECT_EQ(main.columnWidth(2), 75);

    TextGrid additional = makeResultSheet(ResultSheet::Additional);
    layoutResultSheet(additional, ResultSheet::Additional);
    EXPECT_EQ(additional.rowCount(), 47);
    EXPECT_EQ(additional.columnWidth(2), 70);
    EXPECT_EQ(additional.cell(2, 42), "      Cфикт");
    EXPECT_EQ(additional.cell(3, 2), "  куб.м./кг");
    EXPECT_EQ(additional.cell(0, 46), "46");
}

TEST(ResultSheets, StageCountRuleRenumbersAgainstTheFlow) {
    TextGrid sheet = makeResultSheet(ResultSheet::Main);
    // Three stages after the four fixed columns make seven, numbered from the last stage down:
    // column 4 is stage 3, column 6 is stage 1. A negative count leaves just the fixed columns.
    applyStageCount(sheet, 3);
    EXPECT_EQ(sheet.columnCount(), 7);
    EXPECT_EQ(sheet.cell(4, 0), "3");
    EXPECT_EQ(sheet.cell(6, 0), "1");
    applyStageCount(sheet, -2);
    EXPECT_EQ(sheet.columnCount(), 4);
}

class OutputStep : public ::testing::Test {
  protected:
    TextGrid main = makeResultSheet(ResultSheet::Main);
    TextGrid additional = makeResultSheet(ResultSheet::Additional);
    StageRecord record;
};

TEST_F(OutputStep, ScalesAndFormatsEachRow) {
    record.alfa1eff = 0.5;
    record.alfa2 = 0.5;
    record.Pi = 123456e3;
    record.p0 = 5000;
    record.p2krit = 12345;
    record.M2 = 1.2;  // a choked rotor row: its throat has a state
    record.dHvhod = 1234.5;
    record.i2 = 2345678.9;
    // Stage k of z goes to column 4 + z - k, here 4 + 2 - 2. The new sheet has a single stage
    // column, so the call also widens it to 4 + 2 = 6.
    writeStageColumn(main, additional, 2, 2, record, ',');  // grid column 4
    EXPECT_EQ(main.columnCount(), 6);
    // 0.5 rad is 28.6479 degrees, shown with three decimals in one row and two in the other.
    EXPECT_EQ(main.cell(4, 2), "28,648");
    EXPECT_EQ(main.cell(4, 7), "28,65");
    EXPECT_EQ(main.cell(4, 26), "1,2346E005");
    // Pressures are divided by 1e5: 5000 gives 0,05 and 12345 gives 0,123. Enthalpies are divided
    // by 1000: 2345678.9 gives 2345,7.
    EXPECT_EQ(additional.cell(4, 44), "0,05");
    EXPECT_EQ(additional.cell(4, 16), "0,123");
    EXPECT_EQ(additional.cell(4, 20), "1,23");
    EXPECT_EQ(additional.cell(4, 3), "2345,7");
    record.p2krit = 5;
    writeStageColumn(main, additional, 2, 2, record, ',');  // grid column 4
    EXPECT_EQ(additional.cell(4, 16), "5E-5");
}

// The throat of a row that is not choked has no state: the record keeps another stage's there.
TEST_F(OutputStep, ThroatRowsOfARowThatIsNotChokedAreEmpty) {
    record = StageRecord{};
    record.p2krit = 8940;
    record.p1krit = 12000;
    record.M2 = 1;  // exactly sonic is not choked
    record.M1 = 1.3;
    writeStageColumn(main, additional, 1, 1, record, ',');  // grid column 4
    for (const char* symbol : {"p2крит", "i2крит", "v2крит", "x2крит"}) {
        const auto rows = resultRows(ResultSheet::Additional);
        // Rows are found by symbol, so the check does not depend on their numbers; the + 1 skips
        // the heading row.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (std::string(rows[i].symbol) != symbol) continue;
            EXPECT_EQ(additional.cell(4, static_cast<int>(i) + 1), "—") << symbol;
            EXPECT_FALSE(hasValue(rows[i], record)) << symbol;
        }
    }
    EXPECT_EQ(additional.cell(4, 32), "0,12");  // p1крит: the nozzle row is choked
}

TEST_F(OutputStep, RowsThatShowOneQuantityAgree) {
    record.dHc = 12345.678;
    record.dHp = 2345.678;
    record.i0torm = 3000123.4;
    writeStageColumn(main, additional, 2, 3, record, ',');  // grid column 5
    // Cells are compared with each other, not with a fixed text, so a format may change only in
    // both rows together.
    EXPECT_EQ(main.cell(5, 14), additional.cell(5, 21));
    EXPECT_EQ(main.cell(5, 15), additional.cell(5, 7));
    EXPECT_EQ(additional.cell(5, 31), additional.cell(5, 36));
    EXPECT_EQ(main.cell(4, 1), "");  // other columns untouched
}

}  // namespace
}  // namespace offdesign
