// The main window: its pages, menus, fields and grids, and how its commands show their outcome.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <ostream>

#include "app/window/about_dialog.h"
#include "app/window/application_font.h"
#include "app/window/edit_actions.h"
#include "app/window/help_browser.h"
#include "app/window/help_page.h"
#include "app/window/hint_dialog.h"
#include "app/window/program_texts.h"
#include "app/window/up_down.h"
#include "input/input_field.h"
#include "input/stage_count.h"
#include "input/stage_row.h"
#include "sheets/workbook.h"
#include "tests/support/main_window_fixture.h"

namespace offdesign {
namespace {

using test::commaLocale;
using test::MainWindowTest;

// The captions are compared exactly, including the space that ends the second one.
TEST_F(MainWindowTest, ShowsThreePagesWithTheirCaptions) {
    QTabWidget* pages = window->pages();
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Исходные данные");
    EXPECT_EQ(pages->tabText(1), "Основные результаты ");
    EXPECT_EQ(pages->tabText(2), "Дополнительные результаты");
    EXPECT_EQ(pages->currentWidget(), window->inputPage());
    // The title names the input's file ("Без имени" for none) and marks unsaved changes.
    EXPECT_EQ(window->windowTitle(), QString("Без имени[*] — ") + texts::kProgramTitle);
    // windowTitle() returns the "[*]" placeholder whether or not there are changes; Qt shows a
    // star in its place only while the window is flagged as modified, so the flag needs its own
    // check.
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_EQ(window->inputPage()->headerBox()->title(), "Автор");
    EXPECT_EQ(window->inputPage()->flowBox()->title(), "Исходные данные по потоку");
    EXPECT_EQ(window->inputPage()->stageBox()->title(), "Исходные данные по ступеням");
    // The "О программе" panel waits to be asked for.
    EXPECT_EQ(window->inputPage()->aboutPanel(), nullptr);
}

// The state before anything is typed or loaded. Other tests lean on it: the count starts at 1, and
// the flow data start empty, so they cannot be calculated.
TEST_F(MainWindowTest, StartsWithTheFieldsTextsAndOneStageColumn) {
    EXPECT_EQ(field(InputField::WorkKind)->text(), "Курсовой проект (работа)");
    EXPECT_EQ(field(InputField::Developer)->text(), "Фамилия И.О. группа V-11xx");
    EXPECT_EQ(field(InputField::Developer)->toolTip(), "Введите немного о себе");
    EXPECT_EQ(field(InputField::TurbineType)->text(), "К-1000-65/3000 ЦНД");
    EXPECT_EQ(field(InputField::TurbineType)->toolTip(), "Введите тип турбины и цилиндр");
    EXPECT_FALSE(field(InputField::Project)->text().isEmpty());
    EXPECT_EQ(field(InputField::Z)->text(), "1");
    // Inside the loop the name field is the line edit and hides the fixture's function of that
    // name; the list itself still calls the function.
    for (QLineEdit* field :
         {field(InputField::Pk), field(InputField::SumdH0), field(InputField::N0),
          field(InputField::Ik), field(InputField::N), field(InputField::FlowRatio)}) {
        EXPECT_TRUE(field->text().isEmpty());
    }
    expectStageColumns(1);
    EXPECT_EQ(heading(stageTable(), 0), "N п/п");
    // cell() takes the column first and then the sheet's row counted from 1, while model indexes
    // and rowHeight() count rows from 0. The column headings are not a row of the model, so sheet
    // row 1 is model row 0.
    for (int row = 1; row <= 20; ++row) EXPECT_EQ(cell(0, row), QString::number(row));
    EXPECT_EQ(cell(1, 16), "Ширина первого ряда рабочих лопаток");
    // Columns 0 to 3 are the fixed ones, so column 4 is the first that belongs to a stage.
    EXPECT_EQ(stageTable()->columnWidth(4), 60);
    EXPECT_GE(stageTable()->columnWidth(1), 300);
    EXPECT_EQ(stageTable()->rowHeight(1), 25);  // sheet row 2
    EXPECT_EQ(stageTable()->rowHeight(0), 24);
    // The results grids have all their rows from the start, before any calculation has filled
    // them.
    EXPECT_EQ(mainGrid()->model()->rowCount(), 26);
    EXPECT_EQ(additionalGrid()->model()->rowCount(), 46);
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder) {
    const EditActions* actions = window->editActions();
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    // The texts as the menus show them, without the mnemonics' marks; separators left out.
    auto texts = [](QMenu* menu) {
        QStringList result;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator()) result << action->text().remove('&');
        }
        return result;
    };
    // Finds an entry by its visible text and gives nullptr when there is none, so an entry must be
    // known to exist before its submenu is asked for.
    auto item = [](QMenu* menu, const QString& text) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->text().remove('&') == text) return action;
        }
        return nullptr;
    };
    EXPECT_EQ(menus[0]->text(), "&Файл");
    EXPECT_EQ(texts(menus[0]->menu()),
              (QStringList{"Открыть", "Импорт", "Сохранить", "Сохранить как...", "Рассчитать",
                           "Диаграммы", "Характеристики...", "Диагностика проточной части...",
                           "Сохранить результаты", "Отчёт PDF...", "Печать...",
                           "Титульный лист отчёта...", "Шрифт", "Выход"}));
    QAction* results = item(menus[0]->menu(), "Сохранить результаты");
    ASSERT_NE(results, nullptr);
    // An ordinary command has no menu() of its own; this stops the test before the next line reads
    // the entries through a null pointer.
    ASSERT_NE(results->menu(), nullptr);
    EXPECT_EQ(texts(results->menu()), (QStringList{"Расчётные данные", "Таблицы..."}));
    EXPECT_EQ(menus[1]->text(), "&Правка");
    EXPECT_EQ(texts(menus[1]->menu()), (QStringList{"Копировать", "Вырезать", "Удалить", "Вставить",
                                                    "Выделить всё", "Отменить", "Повторить"}));
    EXPECT_EQ(menus[2]->text(), "По&мощь");
    EXPECT_EQ(texts(menus[2]->menu()),
              (QStringList{"Справка", "Помощь", "Калькулятор", "Пример", "О программе"}));
    EXPECT_EQ(texts(item(menus[2]->menu(), "Пример")->menu()),
              (QStringList{"Пример 1", "Пример 2"}));
    EXPECT_EQ(window->helpAction->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(window->openAction->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(window->saveAction->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window->saveInputAction->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(window->calculateAction->shortcut(), QKeySequence("F9"));
    EXPECT_EQ(window->printAction->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(window->exitAction->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(texts(window->windowPopupMenu), (QStringList{"Рассчитать"}));
    // The popup menu holds the same seven commands as the Edit menu but in another order, with
    // paste right after copy, so it has a list of its own.
    EXPECT_EQ(texts(actions->popupMenu),
              (QStringList{"Копировать", "Вставить", "Выделить всё", "Удалить", "Вырезать",
                           "Отменить", "Повторить"}));
    EXPECT_EQ(actions->cutAction->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(actions->copyAction->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(actions->pasteAction->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(actions->selectAllAction->shortcut(), QKeySequence("Ctrl+A"));
    EXPECT_EQ(actions->undoAction->shortcut(), QKeySequence("Ctrl+Z"));
    // Redo answers to two key sequences. shortcut() would give only the first of them, so the
    // whole list is compared, order included.
    EXPECT_EQ(actions->redoAction->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    EXPECT_EQ(actions->deleteAction->shortcut(), QKeySequence("Del"));
    // The copy action is also attached to the window itself, not just placed in a menu, so its
    // shortcut belongs to the window as well.
    EXPECT_TRUE(window->actions().contains(actions->copyAction));

    for (QAction* pictured :
         {window->openAction, window->importAction, window->calculateAction, window->fontAction,
          window->exitAction, window->helpAction, window->hintAction, window->calculatorAction,
          window->example1Action, window->example2Action, window->aboutAction}) {
        EXPECT_FALSE(pictured->icon().isNull()) << pictured->objectName().toStdString();
    }
    EXPECT_FALSE(window->saveAction->icon().isNull());
    // "Save as" and the saving of results are expected to have no picture, unlike plain "Save"
    // above.
    EXPECT_TRUE(window->saveInputAction->icon().isNull());
    EXPECT_TRUE(window->saveResultsAction->icon().isNull());
    // Equal cache keys mean that both actions share one icon; a second icon loaded from the same
    // picture would have a key of its own.
    EXPECT_EQ(window->popupCalculateAction->icon().cacheKey(),
              window->calculateAction->icon().cacheKey());
}

// Desktop habits: Alt+Ф opens "Файл", Tab goes down the columns as the page reads, the fourth
// header field has its label.
TEST_F(MainWindowTest, KeysGoAsOnADesktop) {
    // The mnemonic is the letter after the ampersand, so "&Файл" gives Alt+Ф. The expected key is
    // put together from the modifier and the character's code, because Qt has no named key for a
    // Cyrillic letter.
    EXPECT_EQ(QKeySequence::mnemonic(window->menuBar()->actions()[0]->text()),
              QKeySequence(Qt::ALT | QChar(u'Ф').unicode()));
    const InputField order[] = {
        InputField::Project, InputField::Developer, InputField::TurbineType, InputField::WorkKind,
        InputField::Pk,      InputField::N0,        InputField::Z,           InputField::Ik,
        InputField::N,       InputField::SumdH0,    InputField::FlowRatio};
    // Each field is compared with its successor, so the eleven fields make ten pairs and the loop
    // stops one short of the end.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* next = field(order[i])->nextInFocusChain();
        // The focus chain runs through labels, boxes and hidden widgets too. Those that cannot
        // take the focus are stepped over, as Tab would do, until the next real stop is found.
        while (next->focusPolicy() == Qt::NoFocus || !next->isVisible()) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, field(order[i + 1])) << field(order[i])->objectName().toStdString();
    }
    QStringList labels;
    for (const QLabel* label : window->inputPage()->headerBox()->findChildren<QLabel*>()) {
        labels << label->text();
    }
    EXPECT_TRUE(labels.contains("Вид работы")) << labels.join(", ").toStdString();
}

// A value that cannot describe a stage is marked where it is typed, as the results' doubtful
// cells are: the cell or field pink, the warning its tool tip.
TEST_F(MainWindowTest, ImpossibleInputIsMarkedOnTheInputPage) {
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->example1Action->trigger();
    // The grid shows the last stage first: with the example's six stages, stage s stands in column
    // 10 - s, so stage 5 is column 5 and stage 1 is column 9.
    typeCell(5, 14, "-0,5");  // F2 of stage 5
    // The model counts rows from 0, so sheet row 14 is row 13 here. The index is used again after
    // the value is mended, which works because the number of stages does not change in between.
    const QModelIndex f2 = stageTable()->model()->index(13, 5);
    EXPECT_TRUE(f2.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(f2.data(Qt::ToolTipRole).toString().contains("F2 = -0,5"))
        << f2.data(Qt::ToolTipRole).toString().toStdString();
    // The neighbouring stage's cell in the same row must stay plain: the mark belongs to one cell,
    // not to the row.
    EXPECT_FALSE(stageTable()->model()->index(13, 6).data(Qt::BackgroundRole).isValid());
    // The normal colour is taken from the field before the bad value goes in, so the test does not
    // depend on the palette of the desktop it runs on.
    const QColor plain = field(InputField::N)->palette().color(QPalette::Base);
    field(InputField::N)->setText("0");
    EXPECT_NE(field(InputField::N)->palette().color(QPalette::Base), plain);
    EXPECT_TRUE(field(InputField::N)->toolTip().contains("n = 0"))
        << field(InputField::N)->toolTip().toStdString();
    // Mended, the marks go.
    typeCell(5, 14, "1,573");
    field(InputField::N)->setText("50");
    EXPECT_FALSE(f2.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(field(InputField::N)->palette().color(QPalette::Base), plain);
}

// A window smaller than the input page scrolls the page: no label is cut, at the design font or
// a larger one.
TEST_F(MainWindowTest, ASmallWindowScrollsRatherThanCutsTheLabels) {
    window->resize(700, 420);
    // A copy of the current page font with only the size changed, so the second pass differs from
    // the first in size alone.
    QFont large = window->pageFont;
    large.setPointSize(12);
    // The design font has to come first: once the larger font is confirmed it stays for the rest
    // of the test.
    for (const bool larger : {false, true}) {
        SCOPED_TRACE(larger ? "font 12" : "design font");
        if (larger) {
            dialogs.fonts = {large};
            window->fontAction->trigger();
        }
        // New sizes are worked out when the posted layout events are handled; without this the
        // labels would still report their widths from before the resize or the font change.
        QApplication::processEvents();
        for (QGroupBox* box : {window->inputPage()->headerBox(), window->inputPage()->flowBox()}) {
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                // A label narrower than its size hint cannot show its whole text, so this
                // comparison is what "not cut" means here.
                EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            }
        }
    }
}

// Stepping stops silently at either end, by button and by key alike, whereas a typed count above
// the limit brings an error box.
TEST_F(MainWindowTest, SpinButtonStepsTheCountWithinOneToHundred) {
    window->inputPage()->stageCountSpin()->upButton()->click();
    window->inputPage()->stageCountSpin()->upButton()->click();
    EXPECT_EQ(field(InputField::Z)->text(), "3");
    expectStageColumns(3);

    QTest::keyClick(field(InputField::Z), Qt::Key_Up);
    EXPECT_EQ(field(InputField::Z)->text(), "4");
    // Five steps down from 4 would lead to -1; the count has to stop at 1 on the third and stay
    // there.
    for (int i = 0; i < 5; ++i) QTest::keyClick(field(InputField::Z), Qt::Key_Down);
    EXPECT_EQ(field(InputField::Z)->text(), "1");
    expectStageColumns(1);

    // Three steps up from 99 would lead to 102. The first reaches 100 and the other two, one by
    // key and one by button, must change nothing and report nothing.
    field(InputField::Z)->setText("99");
    QTest::keyClick(field(InputField::Z), Qt::Key_Up);
    QTest::keyClick(field(InputField::Z), Qt::Key_Up);
    window->inputPage()->stageCountSpin()->upButton()->click();
    EXPECT_EQ(field(InputField::Z)->text(), "100");
    expectStageColumns(100);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Two kinds of refusal: a text that is no whole number stays in the field as typed, while a number
// above the limit is replaced by the count the sheets have. In both cases the sheets keep their
// six stage columns.
TEST_F(MainWindowTest, TypedTextThatIsNotAWholeNumberIsRefused) {
    field(InputField::Z)->setText("6");
    dialogs.errors.clear();
    field(InputField::Z)->setText("6x");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], "«6x» — не целое число: \"Число ступеней в цилиндре\" (z)");
    EXPECT_EQ(dialogs.errorTitles[0], texts::kProgramTitle);
    EXPECT_EQ(field(InputField::Z)->text(), "6x");
    expectStageColumns(6);

    field(InputField::Z)->setText("101");
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors[1].toStdString(), stageCountTooLargeMessage("101"));
    EXPECT_EQ(field(InputField::Z)->text(), "6");  // the count the sheets have
    expectStageColumns(6);

    // Zero is taken without a message and leaves just the four fixed columns. The error count at
    // the end is still 2, so neither this nor the way back to two stages was reported.
    field(InputField::Z)->setText("0");
    ASSERT_EQ(stageTable()->model()->columnCount(), 4);
    field(InputField::Z)->setText("2");
    expectStageColumns(2);
    EXPECT_EQ(dialogs.errors.size(), 2);
}

// Typing "101" passes through "10", which the sheets take; the refused count then gives way
// to the count that the sheets show.
TEST_F(MainWindowTest, ATypedCountAboveTheLimitLeavesTheFieldAtTheSheetsCount) {
    // The initial "1" is selected so that the first key replaces it; otherwise the digits would be
    // added to it. Each key then changes the count by itself.
    field(InputField::Z)->selectAll();
    QTest::keyClicks(field(InputField::Z), "101");
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].toStdString(), stageCountTooLargeMessage("101"));
    EXPECT_EQ(field(InputField::Z)->text(), "10");
    expectStageColumns(10);
}

// Lowering the count only hides columns. The text typed in column 6 is out of the grid while there
// is one stage, and it is back in the same column when there are three again.
TEST_F(MainWindowTest, TypedCellTextIsStoredAndKeptWhileHidden) {
    field(InputField::Z)->setText("3");
    QAbstractItemModel* grid = stageTable()->model();
    ASSERT_TRUE(grid->setData(grid->index(4, 6), "0,98"));
    field(InputField::Z)->setText("1");
    field(InputField::Z)->setText("3");
    EXPECT_EQ(cell(6, 5), "0,98");
    // The name column is one of the fixed ones and takes no input, so the model has to refuse the
    // write.
    EXPECT_FALSE(grid->setData(grid->index(4, 1), "name"));
}

// What one example must put on the page under one locale. The numbers are kept as texts because
// their decimal separator is part of what is tested.
struct ExampleCase {
    int number;
    bool commaLocale;
    const char* pk;
    const char* ik;
    const char* n;
    const char* turbineType;
    // The stage cells' texts are the same for both locales: example 1 shows "64,8" with a comma
    // even where the flow fields use a point.
    const char* g0OfLastStage;
    const char* l2OfFirstStage;
};

// GoogleTest finds this function by the parameter's type and uses it in its messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const ExampleCase& c, std::ostream* os) {
    *os << "example " << c.number << (c.commaLocale ? ", comma locale" : ", point locale");
}

class ExampleTest : public MainWindowTest, public ::testing::WithParamInterface<ExampleCase> {
  protected:
    // Left empty on purpose of order: the window must not be opened before the test has read its
    // parameter, because the locale is given when the window is opened. The test body calls open()
    // itself.
    void SetUp() override {}
};

TEST_P(ExampleTest, FillsTheSheetInTheUsersLocale) {
    const ExampleCase& c = GetParam();
    open(c.commaLocale ? commaLocale() : QLocale::c());
    // Two stages more than either example has, so that columns 10 and 11 hold old data that the
    // example must not leave behind.
    field(InputField::Z)->setText("8");
    // The stored columns are numbered from the first stage column and their rows from 0, so column
    // 10, row 3 is stageColumns[6][2] in the checks at the end, and column 11 is
    // stageColumns[7][2].
    typeCell(10, 3, "old");
    typeCell(11, 3, "old");
    field(InputField::Project)->setText("мой проект");
    // What the example replaces is asked about first.
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    (c.number == 1 ? window->example1Action : window->example2Action)->trigger();
    EXPECT_EQ(dialogs.questions, QStringList{"Сохранить изменения?"});

    // Pk, ik and n are rewritten with the locale's separator, for instance "0,034" or "0.034" for
    // example 1. The project's name and the kind of work are no part of an example and must
    // survive it.
    EXPECT_EQ(field(InputField::Pk)->text(), c.pk);
    EXPECT_EQ(field(InputField::Ik)->text(), c.ik);
    EXPECT_EQ(field(InputField::N)->text(), c.n);
    EXPECT_EQ(field(InputField::Z)->text(), "6");
    EXPECT_EQ(field(InputField::TurbineType)->text(), c.turbineType);
    EXPECT_EQ(field(InputField::Project)->text(), "мой проект");
    EXPECT_EQ(field(InputField::WorkKind)->text(), "Курсовой проект (работа)");
    expectStageColumns(6);
    // With six stages, column 4 is the last stage and column 9 the first.
    EXPECT_EQ(cell(4, 1), c.g0OfLastStage);
    EXPECT_EQ(cell(9, 17), c.l2OfFirstStage);
    EXPECT_EQ(cell(9, 20), "10");
    // The two columns beyond z: blanked.
    EXPECT_EQ(window->document().input().stageColumns[6][2], " ");
    EXPECT_EQ(window->document().input().stageColumns[7][2], " ");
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
        // The names must differ and may hold only letters, digits and underscores, so number and
        // locale are joined into names such as "Example1Comma".
        return "Example" + std::to_string(example.param.number) +
               (example.param.commaLocale ? "Comma" : "Point");
    });

// ---- closing --------------------------------------------------------------------------------

using SaveChoice = UserDialogs::SaveChoice;

// One way of closing the window and what has to come of it. A choice is given only together with
// modified data, since the test takes a given choice to mean that the question must appear.
struct CloseCase {
    const char* name;
    bool modified;                     // example 1 loaded and left unsaved
    std::optional<SaveChoice> choice;  // the answer to the question; none: not asked
    bool saveName;                     // the save dialog gives a name (else it is cancelled)
    bool closes;
    bool savedFile;  // an input data file was written
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

// Unlike ExampleTest, this class keeps the fixture's own SetUp, so the window is already open when
// the test body starts.
class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AsksOnlyAboutUnsavedChangesAndClosesAfterASave) {
    const CloseCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // On a fresh window the example is loaded without a question, so the only question recorded
    // later is the one asked on closing.
    if (c.modified) window->example1Action->trigger();
    if (c.choice) dialogs.saveChoices = {*c.choice};
    // The name is given without an extension; the file looked for afterwards is
    // "before-closing.iqx", so the window has to add it.
    if (c.saveName) dialogs.saveNames = {folder.filePath("before-closing")};

    EXPECT_EQ(window->close(), c.closes);

    EXPECT_EQ(window->isVisible(), !c.closes);
    if (c.choice) {
        EXPECT_EQ(dialogs.questions, QStringList{"Сохранить изменения?"});
        ASSERT_EQ(dialogs.saveQuestionDetails.size(), 1);
        EXPECT_TRUE(dialogs.saveQuestionDetails[0].contains("«Без имени»"));
    } else {
        EXPECT_TRUE(dialogs.questions.isEmpty());
    }
    // An empty choice compares unequal to Save, so the case without a question expects no save
    // just as Discard and Cancel do.
    EXPECT_EQ(window->saveRuns, c.choice == SaveChoice::Save ? 1 : 0);
    // In the "Cancel" case a file name is waiting although it must not be used, so a save started
    // by mistake would leave a file and be caught here.
    EXPECT_EQ(QFileInfo::exists(folder.filePath("before-closing.iqx")), c.savedFile);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    if (!c.closes && c.modified) {  // the data stay as they were
        EXPECT_EQ(field(InputField::Pk)->text(), "0,034");
        EXPECT_EQ(cell(4, 1), "64,8");
        EXPECT_TRUE(window->document().isModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseTest,
    ::testing::Values(CloseCase{"Unmodified", false, std::nullopt, false, true, false},
                      CloseCase{"SaveThatSucceeds", true, SaveChoice::Save, true, true, true},
                      CloseCase{"SaveCancelledInItsDialog", true, SaveChoice::Save, false, false,
                                false},
                      CloseCase{"DoNotSave", true, SaveChoice::Discard, false, true, false},
                      CloseCase{"Cancel", true, SaveChoice::Cancel, true, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& tested) { return tested.param.name; });

// A failed save must count as "not closed", or the unsaved data would go with the window. Once a
// later save succeeds, the next close has nothing left to ask.
TEST_F(MainWindowTest, CloseAfterASaveAsksNothingAndAFailedSaveKeepsTheWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    window->example2Action->trigger();
    // A save that fails (a folder that does not exist) is shown, and the window stays.
    dialogs.saveChoices = {SaveChoice::Save};
    // The folder itself exists but its subfolders do not, so the file cannot be created there and
    // the save fails.
    dialogs.saveNames = {folder.filePath("missing/folder/set")};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(window->isVisible());

    dialogs.saveNames = {folder.filePath("set")};
    window->saveInputAction->trigger();
    EXPECT_FALSE(window->document().isModified());
    EXPECT_TRUE(window->windowTitle().startsWith("set.iqx[*]"));
    // The first attempt to close left its question in the record; without clearing it the check
    // that nothing is asked would fail.
    dialogs.questions.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

// A cell still being typed is a change: the question names the opened file.
TEST_F(MainWindowTest, CloseCountsTheCellBeingTyped) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Loading and then saving gives the document a file name and no unsaved changes, so only the
    // open editor can be the reason for the question.
    window->example1Action->trigger();
    dialogs.saveNames = {folder.filePath("opened")};
    window->saveInputAction->trigger();
    ASSERT_FALSE(window->document().isModified());
    window->pages()->setCurrentWidget(window->inputPage());
    const QModelIndex index = stageTable()->model()->index(0, 4);
    stageTable()->setCurrentIndex(index);
    stageTable()->edit(index);
    // The line edit exists inside the grid only while a cell is being edited, so finding it also
    // shows that editing has started.
    auto* editor = stageTable()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The text is now in the editor but not yet in the document. close() has to take it over
    // before it decides whether anything is unsaved.
    editor->setText("70");
    EXPECT_FALSE(window->close());  // the question is left unanswered: cancelled
    ASSERT_EQ(dialogs.saveQuestionDetails.size(), 1);
    EXPECT_TRUE(dialogs.saveQuestionDetails[0].contains("«opened.iqx»"));
    // The text taken over stays in the document even though the closing was cancelled.
    EXPECT_EQ(window->document().stageCell(6, 1), "70");  // grid column 4: the last stage
}

// A hundred stages fill columns 4 to 103, far more than fit the window, so the grid has to scroll.
// The fixed columns are drawn by a second view that must neither move nor show a stage column.
TEST_F(MainWindowTest, FixedColumnsAndHeadingStayInViewWhileStagesScroll) {
    field(InputField::Z)->setText("100");
    FrozenTableView* grid = stageTable();
    QApplication::processEvents();
    QTableView* fixed = grid->frozenView();
    ASSERT_TRUE(fixed->isVisible());
    for (int column = 0; column < 4; ++column) EXPECT_FALSE(fixed->isColumnHidden(column));
    // The second view works with the same columns as the grid and hides the stage ones; the first
    // and the last of them are checked.
    EXPECT_TRUE(fixed->isColumnHidden(4));
    EXPECT_TRUE(fixed->isColumnHidden(103));
    EXPECT_EQ(fixed->width(), grid->frozenWidth());

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    // The fixed view stays at the grid's left edge, just inside its frame, after the grid has been
    // scrolled to the far end.
    EXPECT_EQ(fixed->geometry().left(), grid->frameWidth());
    EXPECT_EQ(fixed->visualRect(fixed->model()->index(0, 1)).left(),
              fixed->columnViewportPosition(1));
    EXPECT_GE(fixed->columnViewportPosition(0), 0);
    EXPECT_TRUE(grid->horizontalHeader()->isVisible());
    EXPECT_TRUE(fixed->horizontalHeader()->isVisible());
    // The last stage column is in view right of the fixed ones.
    const int lastLeft = grid->columnViewportPosition(103);
    // Positions are counted from the viewport's left edge, part of which lies under the fixed
    // columns. A column is fully in view only when it starts at frozenWidth() or later and ends
    // within the viewport's width.
    EXPECT_GE(lastLeft, grid->frozenWidth());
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
    field(InputField::Z)->setText("30");
    // Wide and high enough that all the rows fit with room below them, while thirty stage columns
    // still need scrolling.
    window->resize(1400, 1100);
    FrozenTableView* grid = stageTable();
    QApplication::processEvents();
    QScrollBar* bar = grid->horizontalScrollBar();
    // With columns 60 px wide, 29 and 31 lie on either side of half a column, 150 is two and a
    // half columns, and 1000 falls between 16 and 17 columns (960 and 1020).
    for (const int value : {1, 29, 31, 150, 1000, bar->maximum()}) {
        bar->setValue(value);
        QApplication::processEvents();
        // The first pixel right of the fixed columns is at this position. The column found there
        // must also begin there; a smaller position would mean that its left part is hidden.
        const int edge = grid->frozenWidth();
        const int firstInView = grid->columnAt(edge);
        // columnAt() gives -1 where there is no column, and a number below 4 would be a fixed
        // column; the position check makes sense for neither.
        ASSERT_GE(firstInView, 4) << value;
        EXPECT_EQ(grid->columnViewportPosition(firstInView), edge) << "scrolled to " << value;
    }
    // Row 19 is the last of the twenty. Its bottom is measured inside the viewport, below the
    // headings, while the fixed view's height includes its headings, so the header's height is
    // added in the comparison.
    const int rowsBottom = grid->rowViewportPosition(19) + grid->rowHeight(19);
    ASSERT_LT(rowsBottom, grid->viewport()->height());
    EXPECT_EQ(grid->frozenView()->height(), rowsBottom + grid->horizontalHeader()->height());
}

// With no calculator installed the command says so, naming what it looked for, instead of doing
// nothing.
TEST_F(MainWindowTest, CalculatorThatDoesNotStartIsSaid) {
    // The starter is replaced by one that records each name and refuses it, so no real program
    // runs and every candidate gets tried. The message must then list those names in the order
    // they were tried.
    QStringList tried;
    window->setCalculatorStarter([&tried](const QString& program) {
        tried << program;
        return false;
    });
    window->calculatorAction->trigger();
    EXPECT_FALSE(tried.isEmpty());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith(
        "Калькулятор не запущен: не найдена ни одна из программ " + tried.join(", ")))
        << dialogs.errors[0].toStdString();
    dialogs.errors.clear();

    tried.clear();
    // With a starter that succeeds at once, the search has to end at the first candidate; trying
    // on would open a second calculator.
    window->setCalculatorStarter([&tried](const QString& program) {
        tried << program;
        return true;
    });
    window->calculatorAction->trigger();
    EXPECT_EQ(tried.size(), 1);
}

TEST_F(MainWindowTest, CalculateShowsTheCalculationsErrorInAnErrorBox) {
    window->popupCalculateAction->trigger();  // empty flow data cannot be calculated
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_FALSE(dialogs.errors[0].isEmpty());
    EXPECT_EQ(dialogs.errorTitles[0], texts::kProgramTitle);
}

// The message names the text and its place; then the page "Исходные данные" shows it, selected.
TEST_F(MainWindowTest, AnInputErrorSelectsTheFieldOrCellItNames) {
    // The example gives data that can be calculated, so each error below comes from the one text
    // spoiled after it.
    window->example1Action->trigger();
    // Starting from another page makes the later check meaningful: the error itself has to bring
    // the input page to the front.
    window->pages()->setCurrentIndex(2);
    typeCell(7, 14, "0,3x");  // F2 of stage 3
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0],
              "«0,3x» — не число: ступень 3, \"Выходная площадь рабочей решетки\" (F2)");
    EXPECT_EQ(window->pages()->currentWidget(), window->inputPage());
    const QModelIndex current = stageTable()->currentIndex();
    EXPECT_EQ(current.row(), 14 - 1);
    EXPECT_EQ(current.column(), 7);
    EXPECT_TRUE(stageTable()->selectionModel()->isSelected(current));

    // The cell is mended first, so that the second run's only bad text is in a field and not in
    // the grid.
    typeCell(7, 14, "0,3");
    field(InputField::FlowRatio)->setText("0,6.");
    window->pages()->setCurrentIndex(1);
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.errors[1],
              "«0,6.» — не число: \"Расход пара в переменном режиме в долях от G0\" (G/G0)");
    EXPECT_EQ(window->pages()->currentWidget(), window->inputPage());
    EXPECT_EQ(QApplication::focusWidget(), field(InputField::FlowRatio));
    // The whole text is selected, so typing the right value replaces it.
    EXPECT_EQ(field(InputField::FlowRatio)->selectedText(), "0,6.");
}

// A count of no stage is an error in the window as it is for the command line: one box with the
// message, the field selected, the results sheets left as they were.
TEST_F(MainWindowTest, ACylinderWithoutAStageIsAnErrorThatSelectsTheStageCount) {
    // A good run comes first, so the failure has to change the state of results that already
    // exist.
    window->example1Action->trigger();
    window->calculateAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty());
    // The field takes 0 without a message, so the error counted below comes from the calculation
    // and not from the typing.
    field(InputField::Z)->setText("0");
    window->pages()->setCurrentIndex(1);
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0],
              "«0» — в цилиндре нет ни одной ступени: \"Число ступеней в цилиндре\" (z) должно "
              "быть от 1 до 100");
    EXPECT_EQ(window->pages()->currentWidget(), window->inputPage());
    EXPECT_EQ(QApplication::focusWidget(), field(InputField::Z));
    EXPECT_EQ(window->document().resultsState(), ResultsState::Failed);
}

// An impossible value is calculated as entered, but the run is followed by one box that names
// it, and the first such cell is selected.
TEST_F(MainWindowTest, ImpossibleValuesAreWarnedAboutAfterTheRunAndTheFirstIsSelected) {
    window->example1Action->trigger();
    // The minus sign and the value above 1 are readable numbers, so they pass the check that stops
    // a run on bad text and lead to warnings instead.
    typeCell(6, 14, "-0,5");  // F2 of stage 4
    typeCell(8, 15, "1,5");   // e of stage 2
    window->pages()->setCurrentIndex(1);
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.warnings.size(), 1);
    EXPECT_EQ(dialogs.warningTitles[0], "Предупреждения");
    // The input's two, then what the results of such a stage show.
    const QStringList lines = dialogs.warnings[0].split('\n');
    // At least three lines and not exactly three, since the results of such stages may add more
    // warnings; only the first three are fixed.
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Ступень 4: F2 = -0,5 м²")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Ступень 2: e = 1,5")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Ступень 4 работает в вентиляционном режиме"))
        << lines[2].toStdString();
    EXPECT_EQ(window->pages()->currentWidget(), window->inputPage());
    const QModelIndex current = stageTable()->currentIndex();
    // The selected cell is the one named in the first line, F2 of stage 4, and not e of stage 2
    // from the second.
    EXPECT_EQ(current.row(), 14 - 1);
    EXPECT_EQ(current.column(), 6);
}

// A fault of the arithmetic names the stage, the pass and the quantity; the stage column where
// the run stopped is selected.
TEST_F(MainWindowTest, AnArithmeticFaultSelectsTheStageColumnWhereTheRunStopped) {
    window->example1Action->trigger();
    // Zero is a valid number, so the input is accepted and the run fails only when it divides by
    // this area.
    typeCell(8, 13, "0");  // F1 of stage 2
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].startsWith("Ступень 2, проход 1: деление на нуль при расчёте"))
        << dialogs.errors[0].toStdString();
    EXPECT_EQ(window->pages()->currentWidget(), window->inputPage());
    // Stage 2 of six stands in column 10 - 2 = 8.
    EXPECT_EQ(stageTable()->currentIndex().column(), 8);
    // The whole column is selected and not one cell, because the message names a stage and a
    // calculated quantity rather than an entry of the input.
    EXPECT_TRUE(stageTable()->selectionModel()->isColumnSelected(8, QModelIndex()));
}

}  // namespace
}  // namespace offdesign
