// The measurements' grid model, checked as SheetModel is: Qt's model tester watches every change
// the grid makes to the document and every change the document makes under it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "app/window/measurement_grid.h"
#include "files/measurement_file.h"
#include "session/document.h"
#include "session/input_file_commands.h"

namespace offdesign {
namespace {

TEST(MeasurementModel, StaysAModelThroughTypingPastingAndTheStageCount) {
    Document document(',');
    ASSERT_TRUE(loadExample(document, 1).done());
    int edits = 0;
    MeasurementModel model(document, [&edits] { ++edits; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_GT(model.rowCount(), 0);
    const int loadColumns = model.columnCount();

    // Typing into the empty column at the end adds a load, and a new empty column after it.
    ASSERT_TRUE(model.setData(model.index(0, loadColumns - 1), "0,6"));
    EXPECT_EQ(model.columnCount(), loadColumns + 1);
    // A block over several loads and rows at once.
    model.setTexts({{0, 1, "0,8"}, {1, 1, "0,034"}, {0, 2, "1"}, {1, 2, "0,04"}});
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(edits, 2);
    // Emptying a load's cells.
    model.setTexts({{0, 2, ""}, {1, 2, ""}});

    // The stage count changes the rows; a table read from a file replaces everything.
    ASSERT_FALSE(document.setField(InputField::Z, "3").refusal);
    model.sync();
    ASSERT_FALSE(document.setField(InputField::Z, "6").refusal);
    model.sync();
    files::MeasurementTable table;
    table.headings = {"G/G0", "Pk", "p0_1"};
    table.rows = {{"0,6", "0,034", "2,31"}, {"0,8", "0,034", "3,0"}};
    document.setMeasurementTexts(table);
    model.sync();
    document.setMeasurementTexts({});
    model.sync();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "");
    EXPECT_FALSE(model.setData(QModelIndex(), "1"));
    EXPECT_FALSE(model.setData(model.index(0, 0), "1", Qt::DisplayRole));
}

}  // namespace
}  // namespace offdesign
