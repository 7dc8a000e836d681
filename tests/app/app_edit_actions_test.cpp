// The edit actions ("Правка", the fields' pop-up menu and the shortcuts): each acts on the text
// field the user was last in, and copy also takes a block of a grid's cells.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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
    EXPECT_FALSE(actions->cutAction->isEnabled());
    actions->copyAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "357");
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

}  // namespace
}  // namespace offdesign
