/*
 * Drives the main window as a user would, through its fields, menus, keys and close button, and
 * checks the grids, dialogs and clipboard that result. The fixture opens a fresh window for each
 * test, with scripted dialogs in place of real ones: a test queues answers, file names or fonts
 * beforehand and afterwards reads which questions, errors and warnings were raised. An empty queue
 * of file names or fonts acts as a cancelled dialog. Some tests write straight into the workbook
 * behind the window; they call refreshSheets() when the grids must show the new text.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <ostream>

#include "app/window/about_form.h"
#include "app/window/application_font.h"
#include "app/window/frozen_table_view.h"
#include "app/window/help_form.h"
#include "app/window/main_form.h"
#include "app/window/program_texts.h"
#include "app/window/up_down.h"
#include "app/window/user_dialogs.h"
#include "input/number_text.h"
#include "tests/app_cell_editor.h"
#include "tests/app_scripted_dialogs.h"

namespace offdesign {
namespace {

// The close prompt's save command, counted; the save itself is the window's own.
class CountingForm final : public TForm1 {
  public:
    using TForm1::TForm1;
    int saveRuns = 0;
    // Overrides the window's own command, so a Yes at the close prompt passes through here and is
    // counted before the real save runs. The result is handed back unchanged, and the window
    // behaves as it does without the counter.
    bool N20Click() override {
        ++saveRuns;
        return TForm1::N20Click();
    }
};

QLocale commaLocale() { return QLocale(QLocale::Russian, QLocale::Russia); }

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { open(commaLocale()); }

    // Closing raises the save question, so No is queued first to let the window go. A test may
    // have destroyed the window already, hence the check. The clipboard outlives a window, and
    // text left in it would enable Paste at the start of a later test.
    void TearDown() override {
        if (window) {
            dialogs.answers = {UserDialogs::Answer::No};
            window->close();
        }
        QGuiApplication::clipboard()->clear();
    }

    void open(const QLocale& locale) {
        window = std::make_unique<CountingForm>(dialogs, locale);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Keyboard focus, and with it the state of the edit commands, depends on the window being the
    // active one. Tests that use focusWidget() or the edit actions on a focused field call this
    // first.
    void activate() {
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QAbstractItemModel* model(FrozenTableView* grid) const { return grid->model(); }

    QString heading(FrozenTableView* grid, int column) const {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }

    // Takes sheet coordinates, where row 0 is the heading, and turns them into model rows: cell(4,
    // 1) reads model row 0 of column 4.
    QString cell(int column, int row) const {
        return window->StringGrid1->model()->index(row - 1, column).data().toString();
    }

    // The three grids must agree on the stage count. Four fixed columns come first, then the
    // stages from the last to the first: for a count of 3, columns 4, 5 and 6 are headed "3", "2"
    // and "1", and the model has 7 columns.
    void expectStageColumns(int stageCount) {
        for (FrozenTableView* grid :
             {window->StringGrid1, window->StringGrid2, window->StringGrid3}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            ASSERT_EQ(grid->model()->columnCount(), stageCount + 4);
            for (int k = 0; k < stageCount; ++k) {
                EXPECT_EQ(heading(grid, 4 + k), QString::number(stageCount - k));
            }
        }
    }

    // Declared before the window so that it is destroyed after it: the window works with these
    // dialogs up to its closing.
    ScriptedDialogs dialogs;
    std::unique_ptr<CountingForm> window;
};

TEST_F(MainWindowTest, ShowsThreePagesWithTheirCaptions) {
    QTabWidget* pages = window->PageControl1;
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Исходные данные");
    EXPECT_EQ(pages->tabText(1), "Основные результаты ");
    EXPECT_EQ(pages->tabText(2), "Дополнительные результаты");
    EXPECT_EQ(pages->currentWidget(), window->TabSheet1);
    EXPECT_EQ(window->windowTitle(), texts::kProgramTitle);
    EXPECT_EQ(window->GroupBox1->title(), "Автор");
    EXPECT_EQ(window->GroupBox2->title(), "Исходные данные по потоку");
    EXPECT_EQ(window->GroupBox3->title(), "Исходные данные по ступеням");
    EXPECT_EQ(window->GroupBox4->title(), "О программе");
}

TEST_F(MainWindowTest, StartsWithTheFieldsTextsAndOneStageColumn) {
    EXPECT_EQ(window->Edit9->text(), "Курсовой проект (работа)");
    EXPECT_EQ(window->Edit7->text(), "Фамилия И.О. группа V-11xx");
    EXPECT_EQ(window->Edit7->toolTip(), "Введите немного о себе");
    EXPECT_EQ(window->Edit10->text(), "К-1000-65/3000 ЦНД");
    EXPECT_EQ(window->Edit10->toolTip(), "Введите тип турбины и цилиндр");
    EXPECT_FALSE(window->Edit5->text().isEmpty());
    EXPECT_EQ(window->Edit8->text(), "1");
    for (QLineEdit* field : {window->Edit1, window->Edit2, window->Edit3, window->Edit4,
                             window->Edit6, window->Edit11}) {
        EXPECT_TRUE(field->text().isEmpty());
    }
    expectStageColumns(1);
    EXPECT_EQ(heading(window->StringGrid1, 0), "N п/п");
    for (int row = 1; row <= 20; ++row) EXPECT_EQ(cell(0, row), QString::number(row));
    EXPECT_EQ(cell(1, 16), "Ширина первого ряда рабочих лопаток");
    EXPECT_EQ(window->StringGrid1->columnWidth(4), 60);
    EXPECT_GE(window->StringGrid1->columnWidth(1), 300);
    // Heights are asked by model row, which is one less than the sheet row. This row is one pixel
    // taller than the row above it.
    EXPECT_EQ(window->StringGrid1->rowHeight(1), 25);  // sheet row 2
    EXPECT_EQ(window->StringGrid1->rowHeight(0), 24);
    EXPECT_EQ(window->StringGrid2->model()->rowCount(), 26);
    EXPECT_EQ(window->StringGrid3->model()->rowCount(), 46);
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder) {
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    auto texts = [](QMenu* menu) {
        QStringList result;
        for (QAction* action : menu->actions()) result << action->text();
        return result;
    };
    EXPECT_EQ(menus[0]->text(), "Файл");
    EXPECT_EQ(texts(menus[0]->menu()),
              (QStringList{"Открыть", "Импорт", "Рассчитать", "Диаграммы", "Характеристики...",
                           "Сохранить", "Отчёт PDF...", "Печать...", "Шрифт", "Выход"}));
    // Item 5 of the file menu is "Сохранить", which opens a submenu; item 2 of the help menu
    // below, "Пример", does the same. Moving either item breaks these lookups as well as the lists
    // of texts.
    EXPECT_EQ(texts(menus[0]->menu()->actions()[5]->menu()),
              (QStringList{"Исходные данные", "Расчётные данные", "Таблицы CSV..."}));
    EXPECT_EQ(menus[1]->text(), "Правка");
    EXPECT_EQ(texts(menus[1]->menu()), (QStringList{"Копировать", "Вырезать", "Удалить", "Вставить",
                                                    "Выделить всё", "Отменить"}));
    EXPECT_EQ(menus[2]->text(), "Помощь");
    EXPECT_EQ(texts(menus[2]->menu()),
              (QStringList{"Помощь", "Калькулятор", "Пример", "О программе"}));
    EXPECT_EQ(texts(menus[2]->menu()->actions()[2]->menu()), (QStringList{"Пример 1", "Пример 2"}));
    EXPECT_EQ(texts(window->PopupMenu1), (QStringList{"Рассчитать"}));
    EXPECT_EQ(texts(window->PopupMenu2), (QStringList{"Копировать", "Вставить", "Выбрать всё",
                                                      "Удалить", "Вырезать", "Отменить"}));

    EXPECT_EQ(window->EditCut1->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(window->EditCopy1->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(window->EditPaste1->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(window->EditSelectAll1->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(window->EditUndo1->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(window->EditDelete1->shortcut(), QKeySequence("Del"));
    // The action must belong to the window itself as well as to a menu, so that its shortcut can
    // work from the window.
    EXPECT_TRUE(window->actions().contains(window->EditCopy1));

    for (QAction* item : {window->N8, window->N10, window->N2, window->N16, window->N12,
                          window->N13, window->N19, window->N11, window->N21, window->N5}) {
        EXPECT_FALSE(item->icon().isNull()) << item->objectName().toStdString();
    }
    EXPECT_TRUE(window->N20->icon().isNull());
    EXPECT_TRUE(window->N23->icon().isNull());
    // Equal cache keys mean that both calculate commands share one icon, not two that merely look
    // alike.
    EXPECT_EQ(window->N22->icon().cacheKey(), window->N2->icon().cacheKey());
}

TEST_F(MainWindowTest, SpinButtonStepsTheCountWithinOneToHundred) {
    window->UpDown1->upButton()->click();
    window->UpDown1->upButton()->click();
    EXPECT_EQ(window->Edit8->text(), "3");
    expectStageColumns(3);

    QTest::keyClick(window->Edit8, Qt::Key_Up);
    EXPECT_EQ(window->Edit8->text(), "4");
    // Five steps down from 4 would reach -1; the count has to stop at 1, and the grids with it.
    for (int i = 0; i < 5; ++i) QTest::keyClick(window->Edit8, Qt::Key_Down);
    EXPECT_EQ(window->Edit8->text(), "1");
    expectStageColumns(1);

    window->Edit8->setText("99");
    // The first step goes from 99 to 100. The second key and the button click then have nowhere to
    // go, and hitting the limit this way must not raise an error box.
    QTest::keyClick(window->Edit8, Qt::Key_Up);
    QTest::keyClick(window->Edit8, Qt::Key_Up);
    window->UpDown1->upButton()->click();
    EXPECT_EQ(window->Edit8->text(), "100");
    expectStageColumns(100);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MainWindowTest, TypedTextThatIsNotAWholeNumberIsRefused) {
    window->Edit8->setText("6");
    dialogs.errors.clear();
    window->Edit8->setText("6x");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], "'6x' is not a valid integer value");
    EXPECT_EQ(dialogs.errorTitles[0], texts::kProgramTitle);
    // Text that is not a number stays in the field for the user to correct, while the grids keep
    // the last good count of 6. A number above the limit is treated differently below: the field
    // goes back to the count in use.
    EXPECT_EQ(window->Edit8->text(), "6x");
    expectStageColumns(6);

    window->Edit8->setText("101");
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors[1].toStdString(), stageCountTooLargeMessage("101"));
    EXPECT_EQ(window->Edit8->text(), "6");  // the count the sheets have
    expectStageColumns(6);

    // Zero is accepted without a message and leaves the four fixed columns alone. The step from
    // there to 2 shows that stage columns can be built again from nothing.
    window->Edit8->setText("0");
    ASSERT_EQ(window->StringGrid1->model()->columnCount(), 4);
    window->Edit8->setText("2");
    expectStageColumns(2);
    EXPECT_EQ(dialogs.errors.size(), 2);
}

// Typing "101" passes through "10", which the sheets take; the refused count then gives way
// to the count that the sheets show.
TEST_F(MainWindowTest, ATypedCountAboveTheLimitLeavesTheFieldAtTheSheetsCount) {
    window->Edit8->selectAll();
    QTest::keyClicks(window->Edit8, "101");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].toStdString(), stageCountTooLargeMessage("101"));
    EXPECT_EQ(window->Edit8->text(), "10");
    expectStageColumns(10);
}

TEST_F(MainWindowTest, TypedCellTextIsStoredAndKeptWhileHidden) {
    window->Edit8->setText("3");
    QAbstractItemModel* grid = window->StringGrid1->model();
    // Model row 4 is sheet row 5, and with three stages column 6 is the last stage column. Going
    // down to one stage hides it; the text has to survive in the store and return when the count
    // is 3 again.
    ASSERT_TRUE(grid->setData(grid->index(4, 6), "0,98"));
    window->Edit8->setText("1");
    window->Edit8->setText("3");
    EXPECT_EQ(cell(6, 5), "0,98");
    // Column 1 holds the names of the quantities and is one of the fixed columns, so the model
    // refuses the edit.
    EXPECT_FALSE(grid->setData(grid->index(4, 1), "name"));
}

// One example loaded in one locale, with the texts expected afterwards. The flow fields pk, ik and
// n are written with the locale's decimal sign; the two cell texts are the same in both locales,
// such as "64,8" with a comma even where pk reads "0.034".
struct ExampleCase {
    int number;
    bool commaLocale;
    const char* pk;
    const char* ik;
    const char* n;
    const char* turbineType;
    const char* g0OfLastStage;
    const char* l2OfFirstStage;
};

// GoogleTest finds this function by its name and parameter type and uses it to describe the
// parameter when a case fails, instead of dumping the bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << "example " << c.number << (c.commaLocale ? ", comma locale" : ", point locale");
}

class ExampleTest : public MainWindowTest, public ::testing::WithParamInterface<ExampleCase> {
  protected:
    // Deliberately empty: the base version would open a window in the comma locale, while here the
    // test body opens it in the locale of its case.
    void SetUp() override {}
};

TEST_P(ExampleTest, FillsTheSheetInTheUsersLocale) {
    const ExampleCase& c = GetParam();
    open(c.commaLocale ? commaLocale() : QLocale::c());
    // Eight stages fill columns 4 to 11, but an example has six and fills 4 to 9. The old texts in
    // columns 10 and 11 must be overwritten with a blank, otherwise they would reappear when the
    // user raises the count again.
    window->Edit8->setText("8");
    window->workbook().inputSheet().setCell(10, 3, "old");
    window->workbook().inputSheet().setCell(11, 3, "old");
    // The user's own text here must survive loading an example, while the turbine type in Edit10
    // is replaced.
    window->Edit5->setText("мой проект");
    (c.number == 1 ? window->N11 : window->N21)->trigger();

    EXPECT_EQ(window->Edit1->text(), c.pk);
    EXPECT_EQ(window->Edit4->text(), c.ik);
    EXPECT_EQ(window->Edit6->text(), c.n);
    EXPECT_EQ(window->Edit8->text(), "6");
    EXPECT_EQ(window->Edit10->text(), c.turbineType);
    EXPECT_EQ(window->Edit5->text(), "мой проект");
    EXPECT_EQ(window->Edit9->text(), "Курсовой проект (работа)");
    expectStageColumns(6);
    EXPECT_EQ(cell(4, 1), c.g0OfLastStage);
    EXPECT_EQ(cell(9, 17), c.l2OfFirstStage);
    EXPECT_EQ(cell(9, 20), "10");
    EXPECT_EQ(window->workbook().inputSheet().cell(10, 3), " ");
    EXPECT_EQ(window->workbook().inputSheet().cell(11, 3), " ");
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    BothExamples, ExampleTest,
    ::testing::Values(ExampleCase{1, true, "0,034", "2358,9", "50", "К-800-240 ЛМЗ", "64,8", "370"},
                      ExampleCase{1, false, "0.034", "2358.9", "50", "К-800-240 ЛМЗ", "64,8",
                                  "370"},
                      ExampleCase{2, true, "1,4", "2913,42", "84,3", "P-8-10", "20", "45"},
                      ExampleCase{2, false, "1.4", "2913.42", "84.3", "P-8-10", "20", "45"}),
    [](const ::testing::TestParamInfo<ExampleCase>& example) {
        // Test names may hold only letters, digits and underscores and must be unique, so the name
        // joins the number and the locale, as in "Example1Comma".
        return "Example" + std::to_string(example.param.number) +
               (example.param.commaLocale ? "Comma" : "Point");
    });

TEST_F(MainWindowTest, SecondExampleDoesNotRunTheStageCountRuleAgain) {
    window->N11->trigger();
    // Sheet row 0 holds the stage headings. The first example has already set the count to 6, so
    // loading the second, which also has six stages, must not write the headings anew, and the
    // marker stays. The cell checked last proves that the second example's data did arrive.
    window->workbook().inputSheet().setCell(4, 0, "kept");
    window->N21->trigger();
    EXPECT_EQ(window->workbook().inputSheet().cell(4, 0), "kept");
    EXPECT_EQ(cell(8, 6), "348");
}

TEST_F(MainWindowTest, CloseYesWithCancelledSaveKeepsTheWindowAndTheData) {
    window->N11->trigger();
    // No file name is queued, so the save dialog that follows Yes counts as cancelled. The window
    // must then stay open with its data untouched.
    dialogs.answers = {UserDialogs::Answer::Yes};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.questions, QStringList{"Сохраняемся?"});
    EXPECT_EQ(window->saveRuns, 1);
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Сохранение исходных данных");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Edit1->text(), "0,034");
    EXPECT_EQ(cell(4, 1), "64,8");
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // Dismissing the question is neither Yes nor No: nothing is saved, so the counter stays at 1,
    // and the window stays open.
    dialogs.answers = {UserDialogs::Answer::Dismissed};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->saveRuns, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, CloseYesSavesAndStillKeepsTheWindowOpen) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    window->N11->trigger();
    dialogs.answers = {UserDialogs::Answer::Yes};
    dialogs.saveNames = {folder.filePath("before-closing")};
    // Even a successful save leaves the window open, so close() returns false here too; the user
    // has to answer No to leave. The name was given without its extension, and the file gets .iqx.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->saveRuns, 1);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("before-closing.iqx")));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(MainWindowTest, CloseNoClosesWithoutSaving) {
    dialogs.answers = {UserDialogs::Answer::No};
    window->N12->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->saveRuns, 0);
    // Destroys the closed window inside the test, so a fault on destruction shows up here;
    // TearDown then finds no window to close.
    window.reset();
}

TEST_F(MainWindowTest, EditActionsActOnTheFocusedField) {
    activate();
    window->Edit4->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), window->Edit4);
    // The field is empty and so is the clipboard, so there is nothing to select or paste. Typing
    // enables Undo and Select all, but Copy and Cut wait for a selection.
    EXPECT_FALSE(window->EditSelectAll1->isEnabled());
    EXPECT_FALSE(window->EditPaste1->isEnabled());
    QTest::keyClicks(window->Edit4, "2358,9");
    EXPECT_TRUE(window->EditUndo1->isEnabled());
    EXPECT_TRUE(window->EditSelectAll1->isEnabled());
    EXPECT_FALSE(window->EditCopy1->isEnabled());
    EXPECT_FALSE(window->EditCut1->isEnabled());

    window->Edit4->setSelection(0, 4);
    EXPECT_TRUE(window->EditCopy1->isEnabled());
    EXPECT_TRUE(window->EditDelete1->isEnabled());
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2358");
    EXPECT_TRUE(window->EditPaste1->isEnabled());

    window->EditSelectAll1->trigger();
    window->EditCut1->trigger();
    EXPECT_EQ(window->Edit4->text(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2358,9");
    window->EditUndo1->trigger();
    EXPECT_EQ(window->Edit4->text(), "2358,9");
    // Selects ",9", the two characters after "2358". Delete must remove them without touching the
    // clipboard, which still holds "2358,9" from the cut above.
    window->Edit4->setSelection(4, 2);
    window->EditDelete1->trigger();
    EXPECT_EQ(window->Edit4->text(), "2358");
    // Puts the cursor at the end with nothing selected, so that Paste appends: "2358" followed by
    // "2358,9".
    window->Edit4->end(false);
    window->EditPaste1->trigger();
    EXPECT_EQ(window->Edit4->text(), "23582358,9");
}

TEST_F(MainWindowTest, EditActionsActOnTheStageGridsCellEditor) {
    activate();
    window->Edit8->setText("2");
    FrozenTableView* grid = window->StringGrid1;
    // Model row 5 is sheet row 6, which is why the committed text is read back below with cell(4,
    // 6).
    QLineEdit* editor = openCellEditor(grid, 5, 4);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "357,6");
    editor->selectAll();
    EXPECT_TRUE(window->EditCopy1->isEnabled());
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "357,6");
    // Selects ",6" out of "357,6", so the cut leaves "357" in the editor. The edit commands have
    // to reach this temporary editor just as they reach the fixed fields.
    editor->setSelection(3, 2);
    window->EditCut1->trigger();
    EXPECT_EQ(editor->text(), "357");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ",6");
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::CustomContextMenu);

    grid->commitOpenEditor();
    EXPECT_EQ(cell(4, 6), "357");
    // No text field has the focus now: the command copies the grid's selected cell.
    EXPECT_TRUE(window->EditCopy1->isEnabled());
    EXPECT_FALSE(window->EditCut1->isEnabled());
    window->EditCopy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "357");
}

TEST_F(MainWindowTest, AboutShownTwiceIsOneWindowInFront) {
    window->N5->trigger();
    window->N5->trigger();
    int aboutBoxes = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Closed windows can remain among the top-level widgets, so only visible ones count. Two
        // triggers must reuse one window, not stack a second on top.
        if (qobject_cast<TForm2*>(w) != nullptr && w->isVisible()) ++aboutBoxes;
    }
    EXPECT_EQ(aboutBoxes, 1);
    EXPECT_TRUE(window->Form2()->isVisible());
    EXPECT_FALSE(window->Form2()->isModal());
    EXPECT_EQ(window->Form2()->windowTitle(), "О программе");
    window->Form2()->BitBtn1->click();
    EXPECT_FALSE(window->Form2()->isVisible());
    window->N5->trigger();
    EXPECT_TRUE(window->Form2()->isVisible());

    window->N13->trigger();
    window->N13->trigger();
    EXPECT_TRUE(window->Form4()->isVisible());
    EXPECT_EQ(window->Form4()->windowTitle(), "Подсказочка");
    window->Form4()->BitBtn1->click();
    EXPECT_FALSE(window->Form4()->isVisible());
}

TEST_F(MainWindowTest, AgreeRemovesThePanelForGood) {
    ASSERT_NE(window->findChild<QGroupBox*>("GroupBox4"), nullptr);
    EXPECT_EQ(window->BitBtn1->text(), "Согласен");
    window->BitBtn1->click();
    // A widget released with deleteLater() exists until its deferred delete event is handled.
    // Sending these events now makes the removal visible to the next lines.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<QGroupBox*>("GroupBox4"), nullptr);
    // The window's own pointer must be cleared too, or later code would reach a destroyed panel.
    // The separate about window has to go on working without it.
    EXPECT_EQ(window->GroupBox4, nullptr);
    window->N5->trigger();
    EXPECT_TRUE(window->Form2()->isVisible());
}

// Confirming the font dialog untouched must change nothing: it starts from the font the pages
// show, under an installed family, in regular style.
TEST_F(MainWindowTest, FontDialogStartsFromTheFontThePagesShow) {
    window->N16->trigger();
    ASSERT_EQ(dialogs.fontDialogsStartedFrom.size(), 1);
    const QFont initial = dialogs.fontDialogsStartedFrom[0];
    // QFontInfo gives the font actually used on screen, which can differ from the one requested
    // when that family is not installed. The dialog must start from the former.
    const QFontInfo shown(window->Edit1->font());
    EXPECT_TRUE(QFontDatabase::families().contains(initial.family()))
        << initial.family().toStdString();
    EXPECT_EQ(initial.family(), shown.family());
    EXPECT_EQ(initial.pointSize(), kDesignFontPointSize);
    EXPECT_FALSE(initial.bold());
    EXPECT_FALSE(initial.italic());
    // The dialog preselects by style name: it must name an upright style of normal weight.
    EXPECT_EQ(QFontInfo(initial).style(), QFont::StyleNormal);
    EXPECT_EQ(QFontInfo(initial).weight(), QFont::Normal);

    // Hands the dialog's starting font back as the user's choice, which is the same as pressing OK
    // without a change.
    dialogs.fonts = {initial};
    window->N16->trigger();
    EXPECT_EQ(QFontInfo(window->Edit1->font()).family(), shown.family());
    EXPECT_EQ(QFontInfo(window->StringGrid1->font()).family(), shown.family());
    EXPECT_FALSE(window->StringGrid1->font().bold());
    EXPECT_EQ(window->StringGrid1->font().pointSize(), kDesignFontPointSize);
}

TEST_F(MainWindowTest, FontDialogChangesTheGridOnlyWhenConfirmed) {
    const QFont gridFont = window->StringGrid1->font();
    window->N16->trigger();  // cancelled
    EXPECT_EQ(window->StringGrid1->font(), gridFont);
    EXPECT_EQ(window->TabSheet1->font().family(), designFont().family());
    EXPECT_EQ(window->TabSheet1->font().pointSize(), kDesignFontPointSize);

    QFont chosen(kDesignFontFamily, 14);
    chosen.setBold(true);
    dialogs.fonts = {chosen};
    window->N16->trigger();
    EXPECT_EQ(window->StringGrid1->font().pointSize(), 14);
    EXPECT_EQ(window->StringGrid2->font().pointSize(), 14);
    EXPECT_EQ(window->Edit1->font().pointSize(), 14);
    // The chosen font belongs to the contents of the pages; the tab bar keeps its own.
    EXPECT_NE(window->PageControl1->tabBar()->font().pointSize(), 14);
    // Rows must grow with the font, or the larger text would be cut off.
    EXPECT_GE(window->StringGrid1->rowHeight(0), QFontMetrics(chosen).height());

    window->N16->trigger();  // cancelled: the pages take the last confirmed font again
    EXPECT_EQ(window->TabSheet3->font().pointSize(), 14);
    EXPECT_EQ(window->StringGrid1->font().pointSize(), 14);
}

TEST_F(MainWindowTest, FixedColumnsAndHeadingStayInViewWhileStagesScroll) {
    window->Edit8->setText("100");
    FrozenTableView* grid = window->StringGrid1;
    QApplication::processEvents();
    // The fixed columns are drawn by a second table view laid over the grid. It hides the stage
    // columns, 4 to 103 for a hundred stages, and must be exactly as wide as the four columns it
    // shows.
    QTableView* fixed = grid->frozenView();
    ASSERT_TRUE(fixed->isVisible());
    for (int column = 0; column < 4; ++column) EXPECT_FALSE(fixed->isColumnHidden(column));
    EXPECT_TRUE(fixed->isColumnHidden(4));
    EXPECT_TRUE(fixed->isColumnHidden(103));
    EXPECT_EQ(fixed->width(), grid->frozenWidth());

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(fixed->geometry().left(), grid->frameWidth());
    // Scrolling the grid must not shift the columns inside the overlay: cell and column still
    // agree on their position, and column 0 does not slide out to the left.
    EXPECT_EQ(fixed->visualRect(fixed->model()->index(0, 1)).left(),
              fixed->columnViewportPosition(1));
    EXPECT_GE(fixed->columnViewportPosition(0), 0);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_TRUE(fixed->horizontalHeader()->isVisible());
    // The last stage column is in view right of the fixed ones.
    const int lastLeft = grid->columnViewportPosition(103);
    EXPECT_GE(lastLeft, grid->frozenWidth());
    // The last column has to fit whole: its left edge clears the fixed columns and its right edge
    // lies within the viewport.
    EXPECT_LE(lastLeft + grid->columnWidth(103), grid->viewport()->width());

    // A stage cell reached by the keyboard is scrolled out from under the fixed columns.
    grid->scrollTo(grid->model()->index(0, 4));
    QApplication::processEvents();
    EXPECT_GE(grid->columnViewportPosition(4), grid->frozenWidth());
}

// Scrolled anywhere, the first stage column in view begins exactly at the fixed columns' edge
// (no sliver of a half-hidden column beside them), and the fixed columns' face ends at the last
// row of a sheet shorter than the view.
TEST_F(MainWindowTest, StageColumnsScrollInWholeColumnsAndTheFixedFaceEndsWithTheRows) {
    window->Edit8->setText("30");
    // Makes the view taller than the 20 rows, which the check of the lower edge below depends on.
    window->resize(1400, 1100);
    FrozenTableView* grid = window->StringGrid1;
    QApplication::processEvents();
    QScrollBar* bar = grid->horizontalScrollBar();
    // With stage columns 60 pixels wide, 29 and 31 lie on either side of half a column, and 1 is
    // barely moved. Each position must still settle on a whole column.
    for (const int value : {1, 29, 31, 150, 1000, bar->maximum()}) {
        bar->setValue(value);
        QApplication::processEvents();
        const int edge = grid->frozenWidth();
        const int firstInView = grid->columnAt(edge);
        ASSERT_GE(firstInView, 4) << value;
        EXPECT_EQ(grid->columnViewportPosition(firstInView), edge) << "scrolled to " << value;
    }
    const int rowsBottom = grid->rowViewportPosition(19) + grid->rowHeight(19);
    ASSERT_LT(rowsBottom, grid->viewport()->height());
    // The overlay has its own header, so its height is the header plus the rows down to the last
    // one, model row 19, and not the full height of the viewport.
    EXPECT_EQ(grid->frozenView()->height(), rowsBottom + grid->horizontalHeader()->height());
}

TEST_F(MainWindowTest, CalculatorThatDoesNotStartShowsNothing) {
    QStringList tried;
    // Stands in for starting a real program and records each name tried. With every attempt
    // failing, the command has to give up silently, without an error box.
    window->setCalculatorStarter([&tried](const QString& program) {
        tried << program;
        return false;
    });
    window->N19->trigger();
    EXPECT_FALSE(tried.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());

    tried.clear();
    window->setCalculatorStarter([&tried](const QString& program) {
        tried << program;
        return true;
    });
    window->N19->trigger();
    // The first program that starts ends the search, so no second calculator is opened.
    EXPECT_EQ(tried.size(), 1);
}

TEST_F(MainWindowTest, CalculateShowsTheCalculationsErrorInAnErrorBox) {
    window->N22->trigger();  // empty flow data cannot be calculated
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(dialogs.errors[0].isEmpty());
    EXPECT_EQ(dialogs.errorTitles[0], texts::kProgramTitle);
}

// The message keeps its text; then the page "Исходные данные" shows the text it means, selected.
TEST_F(MainWindowTest, AnInputErrorSelectsTheFieldOrCellItNames) {
    window->N11->trigger();
    window->PageControl1->setCurrentIndex(2);
    // This goes into the store behind the grid's back, hence the refreshSheets() call. The run
    // starts from another page, so the test also shows that the error brings the input page to the
    // front.
    window->workbook().inputSheet().setCell(7, 14, "0,3x");  // F2 of stage 3
    window->refreshSheets();
    window->N2->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], "'0,3x' is not a valid floating point value");
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    const QModelIndex current = window->StringGrid1->currentIndex();
    EXPECT_EQ(current.row(), 14 - 1);
    EXPECT_EQ(current.column(), 7);
    EXPECT_TRUE(window->StringGrid1->selectionModel()->isSelected(current));

    // Mends the cell so that the second run has just one fault, the field with the stray point at
    // the end.
    window->workbook().inputSheet().setCell(7, 14, "0,3");
    window->Edit11->setText("0,6.");
    window->PageControl1->setCurrentIndex(1);
    window->N2->trigger();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors[1], "'0,6.' is not a valid floating point value");
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    EXPECT_EQ(QApplication::focusWidget(), window->Edit11);
    EXPECT_EQ(window->Edit11->selectedText(), "0,6.");
}

// An impossible value is calculated as entered, but the run is followed by one box that names
// it, and the first such cell is selected.
TEST_F(MainWindowTest, ImpossibleValuesAreWarnedAboutAfterTheRunAndTheFirstIsSelected) {
    window->N11->trigger();
    // The warnings follow the order of the run, from the last stage to the first: column 6 (stage
    // 4) comes before column 8 (stage 2). The selection therefore lands on F2 of stage 4, at model
    // row 13.
    window->workbook().inputSheet().setCell(6, 14, "-0,5");  // F2 of stage 4
    window->workbook().inputSheet().setCell(8, 15, "1,5");   // e of stage 2
    window->refreshSheets();
    window->PageControl1->setCurrentIndex(1);
    window->N2->trigger();
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warningTitles[0], "Предупреждения");
    const QStringList lines = dialogs.warnings[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Ступень 4: F2 = -0,5 м²")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Ступень 2: e = 1,5")) << lines[1].toStdString();
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    const QModelIndex current = window->StringGrid1->currentIndex();
    EXPECT_EQ(current.row(), 14 - 1);
    EXPECT_EQ(current.column(), 6);
}

// A fault of the arithmetic keeps its text; the stage column where the run stopped is selected.
TEST_F(MainWindowTest, AnArithmeticFaultSelectsTheStageColumnWhereTheRunStopped) {
    window->N11->trigger();
    // With six stages, column 8 is stage 2. The zero is a valid number and passes the reading of
    // the input; it fails only in the arithmetic. The message names no cell, so the whole column
    // is selected instead of one cell.
    window->workbook().inputSheet().setCell(8, 13, "0");  // F1 of stage 2
    window->refreshSheets();
    window->N2->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], "Floating point division by zero");
    EXPECT_EQ(window->PageControl1->currentWidget(), window->TabSheet1);
    EXPECT_EQ(window->StringGrid1->currentIndex().column(), 8);
    EXPECT_TRUE(window->StringGrid1->selectionModel()->isColumnSelected(8, QModelIndex()));
}

}  // namespace
}  // namespace offdesign
