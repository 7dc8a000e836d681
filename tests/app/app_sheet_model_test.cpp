/*
 * Checks how SheetModel shows a Workbook sheet as a Qt table: the heading row becomes the header,
 * stage cells take edits, the columns follow the stage count, and a column's look decides its
 * colours. The fixture keeps one workbook with two models over it, an input model with an edit
 * callback and a results model without one. A stage count applied to the workbook reaches a model
 * through sync(), so the tests call it before they read the columns again.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "app/window/sheet_model.h"
#include "sheets/workbook.h"

namespace offdesign {
namespace {

class SheetModelTest : public ::testing::Test {
  protected:
    SheetModelTest() { book.formShow(); }

    // Must stay declared before the models: members are initialized in declaration order, and both
    // model initializers call into the book.
    Workbook book;
    // Edits go to the store's owner, here straight into the store.
    SheetModel input{book.inputSheet(), [this](int column, int row, std::string text) {
                         book.inputSheet().setCell(column, row, std::move(text));
                     }};
    SheetModel results{book.mainSheet()};
};

TEST_F(SheetModelTest, HeadingRowIsTheHeaderAndRowsFollowIt) {
    EXPECT_EQ(input.rowCount(), 20);
    EXPECT_EQ(input.columnCount(), 5);
    EXPECT_EQ(input.headerData(0, Qt::Horizontal).toString(), "N п/п");
    EXPECT_EQ(input.headerData(4, Qt::Horizontal).toString(), "1");
    EXPECT_EQ(input.data(input.index(0, 0)).toString(), "1");
    EXPECT_EQ(input.data(input.index(19, 2)).toString(), "          s");
    EXPECT_FALSE(input.data(QModelIndex()).isValid());
    EXPECT_FALSE(input.headerData(5, Qt::Horizontal).isValid());
    EXPECT_EQ(results.rowCount(), 26);
}

TEST_F(SheetModelTest, OnlyStageCellsOfTheStageTableAreEditable) {
    QSignalSpy changed(&input, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(input.flags(input.index(0, 3)) & Qt::ItemIsEditable);
    EXPECT_TRUE(input.flags(input.index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(input.setData(input.index(0, 1), "name"));
    EXPECT_FALSE(input.setData(input.index(0, 4), "1", Qt::DisplayRole));
    // The heading row is not a model row, so model row 2 is sheet row 3, while columns keep their
    // numbers. The store must therefore hold the text at cell(4, 3), and the refused calls above
    // must not add to the one dataChanged signal.
    EXPECT_TRUE(input.setData(input.index(2, 4), "0,958"));
    EXPECT_EQ(book.inputSheet().cell(4, 3), "0,958");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(results.flags(results.index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(results.setData(results.index(0, 4), "1"));
}

TEST_F(SheetModelTest, SyncFollowsTheStageCountWithoutBreakingTheModel) {
    QAbstractItemModelTester tester(&input, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The counts grow, shrink, jump to the maximum and drop to zero and below, so columns are both
    // inserted and removed while the tester watches the model's signals.
    for (const char* count : {"6", "3", "100", "0", "-4", "1"}) {
        ASSERT_EQ(book.applyStageCountText(count), std::nullopt);
        input.sync();
        EXPECT_EQ(input.columnCount(), book.inputSheet().columnCount()) << count;
    }
    EXPECT_EQ(input.columnCount(), 5);
    EXPECT_EQ(input.headerData(4, Qt::Horizontal).toString(), "1");
}

TEST_F(SheetModelTest, StageColumnsLookAsTheirResultsStand) {
    ASSERT_EQ(book.applyStageCountText("3"), std::nullopt);
    results.sync();
    results.setColumnLooks({SheetModel::Look::Plain, SheetModel::Look::Plain,
                            SheetModel::Look::Plain, SheetModel::Look::Stale,
                            SheetModel::Look::ThisRun, SheetModel::Look::EarlierRun});
    // The fixed columns never fade, whatever the list says of them.
    EXPECT_EQ(results.columnLook(3), SheetModel::Look::Plain);
    EXPECT_EQ(results.columnLook(4), SheetModel::Look::ThisRun);
    EXPECT_EQ(results.columnLook(6), SheetModel::Look::Plain);  // beyond the list
    EXPECT_FALSE(results.index(0, 3).data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(results.index(0, 4).data(Qt::ForegroundRole).isValid());
    EXPECT_NE(results.index(0, 4).data(Qt::BackgroundRole),
              results.index(0, 5).data(Qt::BackgroundRole));
}

}  // namespace
}  // namespace offdesign
