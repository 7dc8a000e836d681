/*
 * Checks how a workbook's three sheets follow the text of the stage count, and what its input
 * sheet keeps, blanks and hands over. Each test starts from a fresh workbook after formShow, with
 * one stage shown. A count text is either applied to all three sheets, giving no message, or
 * refused with a message that leaves the sheets as they were. Columns beyond the shown ones still
 * store their texts, and several tests write there to show that resizing, blanking and gathering
 * reach them by different rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/conversion_messages.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "sheets/workbook.h"

namespace offdesign {
namespace {

class WorkbookTest : public ::testing::Test {
  protected:
    void SetUp() override { book.formShow(); }

    // The count includes the four fixed columns on the left, so six stages make ten.
    void expectColumnCount(int count) {
        EXPECT_EQ(book.inputSheet().columnCount(), count);
        EXPECT_EQ(book.mainSheet().columnCount(), count);
        EXPECT_EQ(book.additionalSheet().columnCount(), count);
    }

    // Stages are numbered from right to left: with three stages, columns 4, 5 and 6 are headed
    // "3", "2" and "1", and the first stage is the rightmost.
    void expectStageHeadings(int stageCount) {
        for (const TextGrid* sheet :
             {&book.inputSheet(), &book.mainSheet(), &book.additionalSheet()}) {
            for (int k = 0; k < stageCount; ++k) {
                EXPECT_EQ(sheet->cell(kFirstStageColumn + k, 0), std::to_string(stageCount - k));
            }
        }
    }

    Workbook book;
};

TEST_F(WorkbookTest, StartsWithOneStageColumnInEverySheet) {
    EXPECT_EQ(book.inputSheet().rowCount(), 21);
    EXPECT_EQ(book.mainSheet().rowCount(), 27);
    EXPECT_EQ(book.additionalSheet().rowCount(), 47);
    expectColumnCount(5);
    expectStageHeadings(1);
    EXPECT_EQ(book.inputSheet().cell(0, 20), "20");
    EXPECT_EQ(book.additionalSheet().cell(0, 46), "46");
}

TEST_F(WorkbookTest, StageCountResizesAndRenumbersAllThreeSheets) {
    EXPECT_EQ(book.applyStageCountText("3"), std::nullopt);
    expectColumnCount(7);
    expectStageHeadings(3);
    EXPECT_EQ(book.applyStageCountText("100"), std::nullopt);
    expectColumnCount(104);
    expectStageHeadings(100);
}

// With three stages only columns 0 to 6 are shown, so the texts in 7 to 9 are hidden and must come
// back when the count returns to six.
TEST_F(WorkbookTest, ShrinkingKeepsTheHiddenTexts) {
    ASSERT_EQ(book.applyStageCountText("6"), std::nullopt);
    for (int column = 7; column <= 9; ++column) {
        book.inputSheet().setCell(column, 5, "t" + std::to_string(column));
    }
    ASSERT_EQ(book.applyStageCountText("3"), std::nullopt);
    ASSERT_EQ(book.applyStageCountText("6"), std::nullopt);
    for (int column = 7; column <= 9; ++column) {
        EXPECT_EQ(book.inputSheet().cell(column, 5), "t" + std::to_string(column));
    }
}

// Both changes made by hand would be undone by a real resize, which rewrites the headings and sets
// ten columns. That they survive shows that an unchanged text is not applied again.
TEST_F(WorkbookTest, TheSameTextRunsNothing) {
    ASSERT_EQ(book.applyStageCountText("6"), std::nullopt);
    book.inputSheet().setCell(4, 0, "untouched");
    book.mainSheet().setColumnCount(9);
    EXPECT_EQ(book.applyStageCountText("6"), std::nullopt);
    EXPECT_EQ(book.inputSheet().cell(4, 0), "untouched");
    EXPECT_EQ(book.mainSheet().columnCount(), 9);
}

// The last text has only digits but exceeds a 64-bit integer, and it gets the same message as a
// text that is no number. The count of six stays in force throughout.
TEST_F(WorkbookTest, RefusesTextsThatAreNotWholeNumbers) {
    ASSERT_EQ(book.applyStageCountText("6"), std::nullopt);
    for (const char* text : {"", " ", "abc", "6,5", "6.5", "1e2", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(book.applyStageCountText(text), notAnIntegerMessage(text, InputField::Z));
        expectColumnCount(10);
        expectStageHeadings(6);
    }
    EXPECT_EQ(book.appliedStageCountText(), "6");
}

// These texts are whole numbers, the last being the largest signed 64-bit one, so they get the
// capacity message instead. 101 is the first count refused.
TEST_F(WorkbookTest, RefusesCountsAboveTheSheetsCapacity) {
    for (const char* text : {"101", "1000000", "9223372036854775807"}) {
        SCOPED_TRACE(text);
        const auto message = book.applyStageCountText(text);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, stageCountTooLargeMessage(text));
        EXPECT_NE(message->find("100"), std::string::npos);
        expectColumnCount(5);
    }
}

// Zero and negative counts are accepted without a message and show no stages; the width stops at
// the four fixed columns however negative the count is.
TEST_F(WorkbookTest, CountBelowOneLeavesTheFixedColumnsAndAValidCountRestores) {
    for (const char* text : {"0", "-5", "-9223372036854775807"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(book.applyStageCountText(text), std::nullopt);
        expectColumnCount(4);
        EXPECT_EQ(book.inputSheet().cell(0, 0), "N п/п");
        EXPECT_EQ(book.mainSheet().cell(3, 0), "Ед. измер.");
    }
    ASSERT_EQ(book.applyStageCountText("6"), std::nullopt);
    expectColumnCount(10);
    expectStageHeadings(6);
}

// Blanking goes by fixed column numbers, not by the shown width: only five columns are shown, yet
// hidden column 50 is blanked too. Each cell gets a single space, not an empty text. The heading
// row, the fixed columns and column 101 keep their texts.
TEST_F(WorkbookTest, BlankingWritesABlankIntoEveryStageCellUpToColumn100) {
    book.inputSheet().setCell(101, 5, "beyond");
    book.inputSheet().setCell(4, 0, "heading");
    book.inputSheet().setCell(50, 7, "hidden");
    book.blankStageTable();
    for (int column = 4; column <= 100; ++column) {
        for (int row = 1; row <= 20; ++row) {
            ASSERT_EQ(book.inputSheet().cell(column, row), " ") << column << "," << row;
        }
    }
    EXPECT_EQ(book.inputSheet().cell(101, 5), "beyond");
    EXPECT_EQ(book.inputSheet().cell(4, 0), "heading");
    EXPECT_EQ(book.inputSheet().cell(3, 1), "      кг/с");
    EXPECT_EQ(book.inputSheet().cell(2, 1), "         G0");
    EXPECT_EQ(book.inputSheet().columnCount(), 5);
}

// All 100 stage columns are gathered although the count is two. Sheet column c and row r land in
// stageColumns[c - 4][r - 1], so cell (103, 3) becomes [99][2].
TEST_F(WorkbookTest, GathersTheFieldsAndEveryStoredStageColumn) {
    ASSERT_EQ(book.applyStageCountText("2"), std::nullopt);
    book.inputSheet().setCell(4, 1, "64,8");
    book.inputSheet().setCell(6, 20, "right of the first stage");
    book.inputSheet().setCell(103, 3, "last");
    HeaderTexts header;
    header.turbineType = "P-8-10";
    FlowTexts flow;
    flow.z = "2";
    flow.pk = "1,4";
    const InputDataSet data = book.gatherInputData(header, flow);
    EXPECT_EQ(data.header.turbineType, "P-8-10");
    EXPECT_EQ(data.flow.pk, "1,4");
    EXPECT_EQ(data.flow.z, "2");
    EXPECT_EQ(data.stageColumns.size(), 100u);
    // stageCell takes the stage and the count to find the column: stage 2 of 2 is in sheet column
    // 4, and stage 1 is in column 5, which was left empty.
    EXPECT_EQ(data.stageCell(2, 2, 1), "64,8");
    EXPECT_EQ(data.stageCell(1, 2, 1), "");
    EXPECT_EQ(data.stageColumns[2][19], "right of the first stage");
    EXPECT_EQ(data.stageColumns[99][2], "last");
}

}  // namespace
}  // namespace offdesign
