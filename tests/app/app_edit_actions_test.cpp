// The edit actions ("Правка", the fields' pop-up menu and the shortcuts): each acts on the text
// field the user was last in, and copy also takes a block of a grid's cells, the fixed columns
// of name, symbol and unit included, as a spreadsheet copies.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "app/window/edit_actions.h"
#include "tests/support/cell_editor.h"
#include "tests/support/main_window_fixture.h"

namespace offdesign {
namespace {

class EditActionsTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        actions = window->editActions();
    }
    EditActions* actions = nullptr;
};

TEST_F(EditActionsTest, ActOnTheFocusedField) {
    activate();
    field(InputField::Ik)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field(InputField::Ik));
    EXPECT_FALSE(actions->selectAllAction->isEnabled());
    EXPECT_FALSE(actions->pasteAction->isEnabled());
    QTest::keyClicks(field(InputField::Ik), "2358,9");
    EXPECT_TRUE(actions->undoAction->isEnabled());
    EXPECT_TRUE(actions->selectAllAction->isEnabled());
    EXPECT_FALSE(actions->copyAction->isEnabled());
    EXPECT_FALSE(actions->cutAction->isEnabled());

    field(InputField::Ik)->setSelection(0, 4);
    EXPECT_TRUE(actions->copyAction->isEnabled());
    EXPECT_TRUE(actions->deleteAction->isEnabled());
    QTest::keyClick(field(InputField::Ik), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2358");
    EXPECT_TRUE(actions->pasteAction->isEnabled());

    actions->selectAllAction->trigger();
    actions->cutAction->trigger();
    EXPECT_EQ(field(InputField::Ik)->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2358,9");
    actions->undoAction->trigger();
    EXPECT_EQ(field(InputField::Ik)->text(), "2358,9");
    field(InputField::Ik)->setSelection(4, 2);
    actions->deleteAction->trigger();
    EXPECT_EQ(field(InputField::Ik)->text(), "2358");
    field(InputField::Ik)->end(false);
    actions->pasteAction->trigger();
    EXPECT_EQ(field(InputField::Ik)->text(), "23582358,9");
}

TEST_F(EditActionsTest, ActOnTheStageGridsCellEditor) {
    activate();
    field(InputField::Z)->setText("2");
    FrozenTableView* grid = stageTable();
    QLineEdit* editor = openCellEditor(grid, 5, 4);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "357,6");
    editor->selectAll();
    EXPECT_TRUE(actions->copyAction->isEnabled());
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "357,6");
    editor->setSelection(3, 2);
    actions->cutAction->trigger();
    EXPECT_EQ(editor->text(), "357");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ",6");
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);

    grid->commitOpenEditor();
    EXPECT_EQ(cell(4, 6), "357");
    // No text field has the focus now: the command copies the grid's selected cell.
    EXPECT_TRUE(actions->copyAction->isEnabled());
    actions->copyAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "357");
}

// In the stage table Ctrl+V pastes a spreadsheet's block from the current cell, Delete empties
// the selected cells, and Ctrl+Z takes either back whole; Ctrl+Shift+Z and Ctrl+Y do it again.
// The menu's items are live where they act.
TEST_F(EditActionsTest, PasteDeleteAndUndoInTheStageTable) {
    activate();
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->example1Action->trigger();
    FrozenTableView* grid = stageTable();
    const InputDataSet example = window->document().input();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(17, 6));  // alfa1 of stage 4
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText("11\t12\n21\t22\n");
    ASSERT_TRUE(actions->pasteAction->isEnabled());
    ASSERT_TRUE(actions->deleteAction->isEnabled());
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cell(6, 18), "11");
    EXPECT_EQ(cell(7, 18), "12");
    EXPECT_EQ(cell(7, 19), "22");
    EXPECT_EQ(window->document().resultsState(), ResultsState::None);
    EXPECT_TRUE(window->isWindowModified());

    grid->selectionModel()->select(
        QItemSelection(grid->model()->index(17, 6), grid->model()->index(18, 6)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(cell(6, 18), "");
    EXPECT_EQ(cell(6, 19), "");
    EXPECT_EQ(cell(7, 18), "12");

    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(6, 18), "11");
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->document().input().stageColumns, example.stageColumns);
    EXPECT_EQ(cell(6, 18), QString::fromStdString(example.stageCell(4, 6, 18)));
    QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cell(7, 19), "22");
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cell(6, 18), "");
}

// Ctrl+Z in a field takes back the field's typing as one step of the input, then what came
// before it (here the example): the field's own undo does not hide the history.
TEST_F(EditActionsTest, UndoInAFieldGoesThroughTheInputsHistory) {
    activate();
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->example1Action->trigger();
    QLineEdit* flow = field(InputField::FlowRatio);
    flow->setFocus();
    flow->selectAll();
    QTest::keyClicks(flow, "0,7");
    EXPECT_EQ(actions->undoAction->toolTip(), "Отменить: ввод «G/G0»");
    QTest::keyClick(flow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(flow->text(), "0,6");
    QTest::keyClick(flow, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(flow->text(), "");
    EXPECT_EQ(window->windowTitle().left(9), "Без имени");
    QTest::keyClick(flow, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(flow->text(), "0,6");
    EXPECT_EQ(field(InputField::Z)->text(), "6");
}

// Opening "Правка" moves the focus into the menu; its items still act on the field the user was in.
TEST_F(EditActionsTest, ActOnTheLastFieldWhileTheirMenuIsOpen) {
    activate();
    QLineEdit* ik = field(InputField::Ik);
    ik->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(ik, "2358,9");
    ik->setSelection(0, 4);
    auto* menu = window->findChild<QMenu*>("editMenu");
    ASSERT_NE(menu, nullptr);
    menu->popup(window->mapToGlobal(QPoint(60, 10)));
    menu->setFocus(Qt::PopupFocusReason);  // as the platform gives a popup the keyboard
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), menu);
    EXPECT_TRUE(actions->copyAction->isEnabled());
    EXPECT_TRUE(actions->cutAction->isEnabled());
    EXPECT_TRUE(actions->undoAction->isEnabled());
    actions->cutAction->trigger();
    menu->hide();
    EXPECT_EQ(ik->text(), ",9");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2358");
}

// How the user asks for the copy.
const std::vector<std::pair<const char*, std::function<void(EditActions&, FrozenTableView*)>>>
    kCopyCommands = {
        {"Ctrl+C",
         [](EditActions&, FrozenTableView* grid) {
             QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
         }},
        {"Копировать",
         [](EditActions& actions, FrozenTableView*) {
             ASSERT_TRUE(actions.copyAction->isEnabled());
             actions.copyAction->trigger();
         }},
};

class GridCopyTest : public EditActionsTest {
  protected:
    void SetUp() override {
        EditActionsTest::SetUp();
        activate();
        window->example1Action->trigger();
        window->calculateAction->trigger();
        window->pages()->setCurrentIndex(1);
        grid = mainGrid();
        QApplication::processEvents();
    }
    // A point in the middle of a cell (view row, column) where the user sees it: a fixed cell on
    // the overlay of the fixed columns, a stage cell on the sheet.
    QWidget* surfaceOf(int column) const {
        return column < 4 ? grid->frozenView()->viewport() : grid->viewport();
    }
    QPoint centreOf(int row, int column) const {
        const QTableView* view = column < 4 ? grid->frozenView() : grid;
        return view->visualRect(view->model()->index(row, column)).center();
    }
    void click(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(surfaceOf(column), Qt::LeftButton, modifiers, centreOf(row, column));
    }
    FrozenTableView* grid = nullptr;
};

// Blocks that take in the name, symbol and unit columns, begun in the fixed columns or in the
// stage columns, copied by the shortcut and by the menu.
TEST_F(GridCopyTest, BlockAcrossTheFixedColumnsCopiesTheirTexts) {
    const struct {
        const char* name;
        int fromRow, fromColumn, toRow, toColumn;
        const char* copied;
    } cases[] = {
        {"stage cell, then shift-click on a symbol", 2, 5, 0, 2,
         "c1\tм/с\t339,78\t321,64\nalfa1\tград\t20,9\t16\nw1\tм/с\t145,23\t97,072"},
        {"name, then shift-click on a stage cell", 0, 1, 1, 4,
         "Абсол. скорость входа потока в СР\tc1\tм/с\t339,78\n"
         "Угол направления c1\talfa1\tград\t20,9"},
        {"within the fixed columns", 1, 0, 2, 3,
         "2\tУгол направления c1\talfa1\tград\n"
         "3\tОтносит. скорость выхода потока из СР\tw1\tм/с"},
    };
    for (const auto& [how, copy] : kCopyCommands) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            QGuiApplication::clipboard()->clear();
            click(c.fromRow, c.fromColumn);
            click(c.toRow, c.toColumn, Qt::ShiftModifier);
            copy(*actions, grid);
            EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.copied);
        }
    }
}

// Scrolled sideways, the fixed columns cover stage columns; a drag from a stage cell over them
// takes the fixed cells the user sees there, and keeps the stage cell it began on.
TEST_F(GridCopyTest, DragOverTheFixedColumnsOfAScrolledSheetTakesTheirTexts) {
    window->resize(700, 700);
    QApplication::processEvents();
    ASSERT_GE(grid->horizontalScrollBar()->maximum(), grid->columnWidth(4));
    grid->horizontalScrollBar()->setValue(grid->columnWidth(4));
    QApplication::processEvents();
    const int edge = grid->frozenWidth();
    const int first = grid->columnAt(edge);  // stage 5, the first in view
    ASSERT_EQ(first, 5);
    const QPoint from = grid->visualRect(grid->model()->index(1, first)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    for (int x = from.x(); x > edge / 2; x -= 10) {
        QTest::mouseMove(grid->viewport(), QPoint(x, from.y()));
    }
    const QPoint name = centreOf(2, 1);
    QTest::mouseMove(grid->viewport(), name);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, name);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Угол направления c1\talfa1\tград\t20,9\t16\n"
              "Относит. скорость выхода потока из СР\tw1\tм/с\t145,23\t97,072");
}

// A click in the fixed columns does not move the focus by itself; the block it selects is what
// "Копировать" copies, not the text of the field the user was in.
TEST_F(GridCopyTest, BlockSelectedInTheFixedColumnsIsWhatTheMenuCopies) {
    window->pages()->setCurrentIndex(0);
    field(InputField::Ik)->setFocus();
    QTest::keyClicks(field(InputField::Ik), "2358,9");
    field(InputField::Ik)->selectAll();
    FrozenTableView* stages = stageTable();
    QTableView* fixed = stages->frozenView();
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {},
                      fixed->visualRect(fixed->model()->index(0, 1)).center());
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      fixed->visualRect(fixed->model()->index(1, 3)).center());
    ASSERT_TRUE(actions->copyAction->isEnabled());
    actions->copyAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Расход в номинальном режиме\tG0\tкг/с\nКоэф.скорости сопловой решётки\tFi01\t-");
}

}  // namespace
}  // namespace offdesign
