// The window's file commands: open, import, save input data, save results, driven through
// scripted dialogs on the offscreen platform. The file formats themselves
// are the file library's tests; these check what the window does around them.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/window/frozen_table_view.h"
#include "app/window/main_window.h"
#include "files/cp1251.h"
#include "input/conversion_messages.h"
#include "input/examples.h"
#include "input/input_field.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "results/results_file.h"
#include "tests/support/cell_editor.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/numbered_lines.h"

namespace offdesign {
namespace {

using test::MainWindowTest;

// The window passes one wording for saving and another for opening: the two .iqx filters differ in
// the blank before the parenthesis. The tests compare the whole string, so the constants must stay
// separate.
const QString kInputFilter = "Файл исходных данных (*.iqx)";
const QString kOpenFilter = "Файл исходных данных(*.iqx)";
const QString kImportFilter = "Файл детального расчёта (*.rpd)";
const QString kResultsFilter = "Файл расчётных данных (*.rqx)";

using test::fileOfLines;

// Each test runs a command and then looks at three things: what the scripted `dialogs` recorded,
// what the window shows, and what lies in `folder`. Answers such as saveNames, openNames and
// saveChoices have to be put in place before the command is triggered, because the command asks
// for them while it runs.
class FileCommandsTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        // A failed assertion returns from SetUp here, so the base fixture is not set up and the
        // test body does not run without a place for its files.
        ASSERT_TRUE(folder.isValid());
        MainWindowTest::SetUp();
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    // A file that cannot be opened reads as an empty string, so a search for expected text in it
    // fails instead of crashing.
    std::string readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // The bytes go out unchanged, with no line-end translation, so a test writes its own "\r\n".
    // The assertions end this helper alone: the calling test carries on after a failure here.
    void writeFile(const QString& name, const std::string& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
                  static_cast<qint64>(bytes.size()));
    }

    // A snapshot in the order of fields(). Two snapshots compare equal when no field's text has
    // changed, blanks included.
    QStringList fieldTexts() const {
        QStringList texts;
        for (QLineEdit* field : fields()) texts << field->text();
        return texts;
    }

    // In the order of the input data file's lines.
    std::vector<QLineEdit*> fields() const {
        std::vector<QLineEdit*> all;
        // The order of kInputFields decides the position of each text, and the import test spells
        // out its expected list in that order.
        for (const InputFieldInfo& info : kInputFields) all.push_back(field(info.id));
        return all;
    }

    void expectStageTableBlank() const {
        const TextGrid& sheet = window->document().sheets().inputSheet();
        for (int column : {4, 9, 100}) {
            for (int row : {1, 9, 20}) {
                EXPECT_EQ(sheet.cell(column, row), " ") << column << ", " << row;
            }
        }
    }

    // Reads the results sheet, not the input table that cell() shows. The column comes first and
    // the row, counted from 1, second; stage columns start at 4.
    QString mainSheetCell(int column, int row) const {
        return QString::fromStdString(window->document().sheets().mainSheet().cell(column, row));
    }

    // googletest builds a new fixture object for each test, so the folder starts empty and is
    // removed with its files afterwards. Tests can therefore reuse file names and check that
    // nothing was written.
    QTemporaryDir folder;
};

TEST_F(FileCommandsTest, SavedInputDataOpensBackIntoTheSheet) {
    window->example1Action->trigger();
    // The leading and inner blanks are part of the value: the comparison after reopening fails if
    // saving or reading trims them.
    field(InputField::Project)->setText("  проект с пробелами");
    // Results must exist before the open, so that the end of the test can tell results kept and
    // marked stale from results never calculated.
    window->calculateAction->trigger();
    const QStringList savedFields = fieldTexts();
    std::vector<QString> savedCells;
    // Example 1 has six stages, which fill columns 4 to 9, and each stage has 20 rows: 120 cells
    // are remembered.
    for (int column = 4; column <= 9; ++column) {
        for (int row = 1; row <= 20; ++row) savedCells.push_back(cell(column, row));
    }

    dialogs.saveNames = {path("set.iqx")};
    EXPECT_TRUE(window->saveInput());
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Сохранение исходных данных");
    EXPECT_EQ(dialogs.fileDialogs[0].filter, kInputFilter);

    // Every field gets a value that is not the saved one, so a field the open forgets would still
    // show "2". The stage count is among them, so the file must also bring back the six columns.
    for (QLineEdit* field : fields()) field->setText("2");
    typeCell(4, 1, "changed");
    dialogs.openNames = {path("set.iqx")};
    // The edits above are unsaved, so the open asks about them first; this answer lets it go on to
    // the file dialog.
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->openAction->trigger();

    ASSERT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_FALSE(dialogs.fileDialogs[1].save);
    EXPECT_EQ(dialogs.fileDialogs[1].title, "Открытие файла исходных данных");
    EXPECT_EQ(dialogs.fileDialogs[1].filter, kOpenFilter);
    EXPECT_EQ(fieldTexts(), savedFields);
    expectStageColumns(6);
    std::vector<QString> openedCells;
    for (int column = 4; column <= 9; ++column) {
        for (int row = 1; row <= 20; ++row) openedCells.push_back(cell(column, row));
    }
    EXPECT_EQ(openedCells, savedCells);
    // Index 6 is the seventh column, the first one past the six stages at indexes 0 to 5.
    EXPECT_EQ(window->document().input().stageColumns[6][0], " ");  // beyond z: blanked
    EXPECT_EQ(mainSheetCell(4, 1), "339,78");  // the results stay, marked as another input's
    EXPECT_EQ(window->document().resultsState(), ResultsState::Stale);
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// The given extension is replaced, not added to: "name.txt" becomes "name.iqx".
TEST_F(FileCommandsTest, SavingForcesTheInputFileExtension) {
    window->example1Action->trigger();
    dialogs.saveNames = {path("name.txt")};
    window->saveInputAction->trigger();
    EXPECT_TRUE(QFileInfo::exists(path("name.iqx")));
    EXPECT_FALSE(QFileInfo::exists(path("name.txt")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// No names are scripted, which stands for a cancelled dialog. Both dialogs still open, and
// saveInput() reports the cancel by returning false, without an error box.
TEST_F(FileCommandsTest, CancelledSavesWriteNothing) {
    window->example1Action->trigger();
    // With current results the save of results goes straight to its dialog; otherwise it would
    // first ask to calculate.
    window->calculateAction->trigger();
    EXPECT_FALSE(window->saveInput());
    window->saveResultsAction->trigger();
    EXPECT_EQ(dialogs.fileDialogs.size(), 2);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(FileCommandsTest, SaveCommitsTheCellBeingTyped) {
    // The cell editor needs a window that is really active, so the test waits for that before
    // opening it.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The view counts rows from 0 and the sheet from 1: view row 0, column 4 is the cell read
    // below as cell(4, 1).
    QLineEdit* editor = openCellEditor(stageTable(), 0, 4);
    ASSERT_NE(editor, nullptr);
    // The text stays in the open editor, with no Enter and no change of focus, so the save itself
    // has to commit it.
    editor->setText("77,5");
    dialogs.saveNames = {path("typed")};
    ASSERT_TRUE(window->saveInput());
    dialogs.openNames = {path("typed.iqx")};
    window->openAction->trigger();
    EXPECT_EQ(cell(4, 1), "77,5");
}

TEST_F(FileCommandsTest, WriteFailureIsShownInTheErrorBox) {
    window->example1Action->trigger();
    window->calculateAction->trigger();
    // The parent folders do not exist, so the file cannot be created. The dialog did give a name,
    // which makes this a failure to report and not a cancel.
    dialogs.saveNames = {path("no/such/folder/set.iqx")};
    EXPECT_FALSE(window->saveInput());
    dialogs.saveNames = {path("no/such/folder/report.rqx")};
    window->saveResultsAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_TRUE(dialogs.errors[0].contains("set.iqx")) << dialogs.errors[0].toStdString();
    EXPECT_TRUE(dialogs.errors[1].contains("report.rqx")) << dialogs.errors[1].toStdString();
}

struct RefusedCountCase {
    const char* command;  // "input" or "results"
    const char* stageCount;
};

// Joins the file fixture to a parameter, so each refused count starts with its own window and an
// empty folder.
class RefusedCountTest : public FileCommandsTest,
                         public ::testing::WithParamInterface<RefusedCountCase> {};

TEST_P(RefusedCountTest, SaveStopsBeforeItsDialog) {
    const RefusedCountCase& c = GetParam();
    window->example1Action->trigger();
    field(InputField::Z)->setText(c.stageCount);  // the stage-count rule shows its own box here
    // Drops the box shown while the count was typed, so that the single error expected below is
    // the one raised by the save.
    dialogs.errors.clear();
    // A usable name is ready on purpose: if the dialog did open, a file would appear and the check
    // for an empty folder would fail.
    dialogs.saveNames = {path("never")};
    // Results are saved only once calculated: the run asked for first stops on the count.
    dialogs.answers = {UserDialogs::Answer::Yes};
    (QString(c.command) == "input" ? window->saveInputAction : window->saveResultsAction)
        ->trigger();

    const std::string count = c.stageCount;
    // The message depends on whether the text reads as an integer. "abc" does not, so the expected
    // text quotes it and names the field; a number would give the message about its size.
    const std::string expected = parseInteger(count)
                                     ? stageCountTooLargeToSaveMessage(*parseInteger(count))
                                     : notAnIntegerMessage(count, InputField::Z);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0].toStdString(), expected);
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothSaves, RefusedCountTest,
                         ::testing::Values(RefusedCountCase{"input", "abc"},
                                           RefusedCountCase{"input", ""},
                                           RefusedCountCase{"results", "abc"}));

// A count above the sheets' limit never stays in the field: the save takes the sheets' count.
TEST_F(FileCommandsTest, ACountAboveTheLimitGivesWayAndTheSaveGoesOn) {
    window->example1Action->trigger();
    field(InputField::Z)->setText("101");
    EXPECT_EQ(field(InputField::Z)->text(), "6");
    // Clears whatever the refused 101 put up, so that the empty list checked below speaks for the
    // save alone.
    dialogs.errors.clear();
    dialogs.saveNames = {path("data")};
    window->saveInputAction->trigger();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("data.iqx")));
}

// What differs between opening an input data file and importing a detailed calculation.
struct ReadCommand {
    const char* name;
    // Chooses the action, the file extension, the dialog title and the filter.
    bool import;
    int stageCountLine;  // where the file holds z
    int fileLines;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadCommand. Without it a failing case prints as raw bytes.
void PrintTo(const ReadCommand& c, std::ostream* os) { *os << c.name; }

// Runs the same checks for Open and Import, since both must leave the window alone until a file
// has been read successfully.
class ReadCommandTest : public FileCommandsTest, public ::testing::WithParamInterface<ReadCommand> {
  protected:
    QAction* command() const {
        return GetParam().import ? window->importAction : window->openAction;
    }
    QString fileName() const { return GetParam().import ? "file.rpd" : "file.iqx"; }

    // A file whose stage-count line holds `stageCount`.
    void writeWithStageCount(const std::string& stageCount) const {
        const int line = GetParam().stageCountLine;
        // Each line starts with its own number, then the value: the count "abc" gives "7 abc" in
        // an input data file and "5 abc" in a detailed calculation.
        writeFile(fileName(), fileOfLines(GetParam().fileLines,
                                          {{1, "1 Проект из файла"},
                                           {line, std::to_string(line) + " " + stageCount}}));
    }

    void startWithData() {
        window->example1Action->trigger();
        window->calculateAction->trigger();
        // Taken once the example is in place, because the tests compare the fields with this state
        // after the command.
        fieldsBefore = fieldTexts();
        // The example is no file's: the command asks first, and is told to go on.
        dialogs.saveChoices = {UserDialogs::SaveChoice::Discard, UserDialogs::SaveChoice::Discard};
    }

    QStringList fieldsBefore;
};

// A user who cancels the dialog, or names a file that cannot be read, keeps every value typed.
TEST_P(ReadCommandTest, ACancelledDialogLeavesTheInputDataUntouched) {
    startWithData();
    const QString stageCellBefore = cell(4, 1);
    QString shownWhileAsked;
    // Runs while the file dialog is up, so it catches a command that blanks the table first and
    // restores it after a cancel. If the hook were never called, the string would stay empty and
    // differ from the cell.
    dialogs.onFileDialog = [&] { shownWhileAsked = cell(4, 1); };
    command()->trigger();

    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_FALSE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].title, GetParam().import ? "Импорт файла детального расчёта"
                                                              : "Открытие файла исходных данных");
    EXPECT_EQ(dialogs.fileDialogs[0].filter, GetParam().import ? kImportFilter : kOpenFilter);
    EXPECT_EQ(shownWhileAsked, stageCellBefore);
    EXPECT_EQ(cell(4, 1), stageCellBefore);
    // Stage 1 stands in the last stage column, far from cell (4, 1), and is compared with the
    // example's own data. The 6 is the example's stage count.
    EXPECT_EQ(window->document().stageCell(1, 20), exampleInputData(1, ',').stageCell(1, 6, 20));
    EXPECT_EQ(fieldTexts(), fieldsBefore);
    EXPECT_EQ(mainSheetCell(4, 1), "339,78");
    EXPECT_TRUE(window->document().resultsCurrent());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_P(ReadCommandTest, MissingFileIsReportedAndChangesNothing) {
    startWithData();
    const QString stageCellBefore = cell(4, 1);
    // The name becomes "missingfile.iqx" or "missingfile.rpd", which no test creates.
    dialogs.openNames = {path("missing" + fileName())};
    command()->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains("missing")) << dialogs.errors[0].toStdString();
    EXPECT_EQ(cell(4, 1), stageCellBefore);
    EXPECT_EQ(fieldTexts(), fieldsBefore);
}

// A file is read and checked whole before the window changes: one whose stage count does not
// read leaves every value as it was, and its one box names the file and the line.
TEST_P(ReadCommandTest, AStageCountThatDoesNotReadLeavesTheWindowAsItWas) {
    // The two counts fail at different steps: "abc" is not a number at all, while 2000000000 still
    // fits a 32-bit integer and is refused for its size.
    const struct {
        const char* count;
        std::string message;
    } cases[] = {
        {"abc", "«abc» — не целое число: \"Число ступеней в цилиндре\" (z)"},
        {"2000000000", stageCountTooLargeInFileMessage(2000000000)},
    };
    // Loaded once for both cases, so the second also shows that the first refusal left the window
    // in working order.
    startWithData();
    const QString stageCellBefore = cell(4, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        dialogs.errors.clear();
        writeWithStageCount(c.count);
        dialogs.openNames = {path(fileName())};
        command()->trigger();
        ASSERT_EQ(dialogs.errors.size(), 1);
        // The box joins file, line and reason. For Open with "abc" it reads: Файл «…/file.iqx» не
        // открыт: строка 7: «abc» — не целое число, followed by the field's name and a full stop.
        EXPECT_EQ(dialogs.errors[0].toStdString(),
                  "Файл «" + path(fileName()).toStdString() + "» не открыт: строка " +
                      std::to_string(GetParam().stageCountLine) + ": " + c.message + ".");
        EXPECT_EQ(fieldTexts(), fieldsBefore);
        EXPECT_EQ(cell(4, 1), stageCellBefore);
        expectStageColumns(6);
        EXPECT_TRUE(window->document().resultsCurrent());
    }
}

INSTANTIATE_TEST_SUITE_P(OpenAndImport, ReadCommandTest,
                         ::testing::Values(ReadCommand{"Open", false, 7, 31},
                                           ReadCommand{"Import", true, 5, 144}),
                         [](const ::testing::TestParamInfo<ReadCommand>& c) {
                             // Names the instances Open and Import in place of 0 and 1. googletest
                             // accepts letters, digits and underscores here, and the names must
                             // differ.
                             return std::string(c.param.name);
                         });

// Open, Import and the examples replace what was typed only after the question closing asks:
// Отмена leaves everything (no file dialog even), Сохранить saves first, Не сохранять goes on.
TEST_F(FileCommandsTest, ReplacingTypedInputAsksFirst) {
    window->example1Action->trigger();
    // Makes the input differ from example 1, so the typed text can be told from a freshly loaded
    // example.
    field(InputField::FlowRatio)->setText("0,7");
    const QStringList typed = fieldTexts();
    const struct {
        const char* name;
        QAction* action;
    } commands[] = {{"Открыть", window->openAction},
                    {"Импорт", window->importAction},
                    {"Пример 2", window->example2Action}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        // The lists grow over the whole test, so they are emptied to count one question and no
        // file dialog for each command.
        dialogs.questions.clear();
        dialogs.fileDialogs.clear();
        dialogs.saveChoices = {UserDialogs::SaveChoice::Cancel};
        c.action->trigger();
        EXPECT_EQ(dialogs.questions, QStringList{"Сохранить изменения?"});
        EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
        EXPECT_EQ(fieldTexts(), typed);
        EXPECT_TRUE(window->isWindowModified());
    }

    // Сохранить: the save dialog first, then the example; the title names no file then.
    dialogs.saveChoices = {UserDialogs::SaveChoice::Save};
    dialogs.saveNames = {path("typed.iqx")};
    window->example2Action->trigger();
    EXPECT_TRUE(QFileInfo::exists(path("typed.iqx")));
    // This value comes from example 2 and shows that the command went on after the save.
    EXPECT_EQ(field(InputField::Pk)->text(), "1,4");
    EXPECT_TRUE(window->windowTitle().startsWith("Без имени"))
        << window->windowTitle().toStdString();
    // The example belongs to no file, so it counts as unsaved although the earlier input has just
    // been written.
    EXPECT_TRUE(window->isWindowModified());

    // Just opened, nothing is at stake: the next open asks nothing.
    dialogs.questions.clear();
    // One answer is enough: it is for example 2, still unsaved when the first open runs.
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    dialogs.openNames = {path("typed.iqx")};
    window->openAction->trigger();
    // The fields match the text typed before the save, so the file was written before example 2
    // replaced the input.
    EXPECT_EQ(fieldTexts(), typed);
    dialogs.openNames = {path("typed.iqx")};
    window->openAction->trigger();
    // Two opens, one question: the first asked about example 2, and the second found the data
    // unchanged since they were read.
    EXPECT_EQ(dialogs.questions.size(), 1);
}

// An open that fails changes nothing in the window and names the file: a two-line file over
// example 1 once left a half-loaded sheet.
TEST_F(FileCommandsTest, AFailedOpenLeavesTheWindowAsItWas) {
    window->example1Action->trigger();
    window->calculateAction->trigger();
    const QStringList before = fieldTexts();
    const QString title = window->windowTitle();
    writeFile("garbage.iqx", "garbage\r\nmore garbage\r\n");
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    dialogs.openNames = {path("garbage.iqx")};
    window->openAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0],
              "Файл «" + path("garbage.iqx") +
                  "» не открыт: файл обрывается после строки 2 из 31: нет строк 3–31 (с "
                  "«Разработчик» по «s» таблицы ступеней).");
    EXPECT_EQ(fieldTexts(), before);
    EXPECT_EQ(cell(4, 1), "64,8");
    expectStageColumns(6);
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_TRUE(window->document().resultsCurrent());
    // Loading the file and then undoing it would restore the same values but leave a step to redo;
    // a refused file must not touch the history at all.
    EXPECT_FALSE(window->document().canRedo());
}

// "Сохранить" (Ctrl+S) puts the data back into their file without a dialog; the dialogs open in
// the file's folder with its name proposed.
TEST_F(FileCommandsTest, SaveGoesBackIntoTheFileAndTheDialogsProposeItsName) {
    window->example1Action->trigger();
    dialogs.saveNames = {path("set")};
    window->saveAction->trigger();  // no file yet: Ctrl+S asks for a name
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].start, "") << "the dialog opens where the last one was";
    ASSERT_FALSE(window->isWindowModified());

    field(InputField::FlowRatio)->setText("0,7");
    ASSERT_TRUE(window->isWindowModified());
    window->saveAction->trigger();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1) << "no dialog for a file the data belong to";
    EXPECT_FALSE(window->isWindowModified());
    // The sought text is plain ASCII, so the raw bytes can be searched without decoding the file.
    EXPECT_NE(readFile("set.iqx").find("0,7"), std::string::npos);

    // From here no names are scripted, so the dialogs are cancelled, yet each still records where
    // it started. Five commands open one dialog each, which with the first makes six, and their
    // order fixes the indexes checked below.
    window->saveInputAction->trigger();
    // Current results let the commands that follow reach their dialogs without the question about
    // calculating first.
    window->calculateAction->trigger();
    window->saveResultsAction->trigger();
    window->reportPdfAction->trigger();
    window->saveTablesAction->trigger();
    window->openAction->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 6);
    EXPECT_EQ(dialogs.fileDialogs[1].start, path("set.iqx"));
    // The proposals for results, report and tables keep the input file's folder and base name and
    // change the extension.
    EXPECT_EQ(dialogs.fileDialogs[2].start, path("set.rqx"));
    EXPECT_EQ(dialogs.fileDialogs[3].start, path("set.pdf"));
    EXPECT_EQ(dialogs.fileDialogs[4].start, path("set.xlsx"));
    // Opening proposes the folder alone, since the user is about to choose another file.
    EXPECT_EQ(dialogs.fileDialogs[5].start, QFileInfo(path("set.iqx")).absolutePath());
}

TEST_F(FileCommandsTest, ImportPutsStageKIntoTheColumnHeadedK) {
    // The imported file supplies neither of these two values, so they must still be there
    // afterwards: "50" and "0,8" in the expected list.
    field(InputField::N)->setText("50");
    field(InputField::FlowRatio)->setText("0,8");
    // The stage lines and the rows they fill.
    const std::map<int, int> rowOfLine = {
        {30, 6},  {39, 7},  {57, 13}, {58, 14},  {59, 8},   {85, 4},   {87, 2},   {88, 5},  {90, 3},
        {92, 18}, {95, 19}, {121, 1}, {131, 11}, {132, 12}, {134, 16}, {135, 20}, {144, 17}};
    std::map<int, std::string> lines = {
        {1, "1 Проект"},  {2, "2 Вид работы"},    {3, "3 Разработчик"},
        {4, "4 Т-100"},   {5, "5 3 z"},           {6, "6 52 n0"},
        {9, "9 0,05 Pk"}, {72, "72 a1 a2 a3 ik"}, {126, "126 s1 s2 s3 SumdH0"}};
    for (const auto& [line, row] : rowOfLine) {
        std::string text = std::to_string(line);
        for (int k = 1; k <= 3; ++k) text += " r" + std::to_string(row) + "k" + std::to_string(k);
        lines[line] = text + " tail";
    }
    // Six lines longer than the last stage line, 144: what follows the data must not disturb the
    // import.
    writeFile("design.rpd", fileOfLines(150, lines));
    dialogs.openNames = {path("design.rpd")};
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    window->importAction->trigger();

    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(fieldTexts(), (QStringList{"Проект", "Вид работы", "Разработчик", "Т-100", "0,05",
                                         "52", "3", "a3", "50", "s3", "0,8"}));
    expectStageColumns(3);
    for (const auto& [line, row] : rowOfLine) {
        for (int k = 1; k <= 3; ++k) {
            // Stages run from right to left: with z = 3, stage 1 goes to column 6, stage 2 to
            // column 5 and stage 3 to column 4.
            EXPECT_EQ(cell(3 + 4 - k, row), QString("r%1k%2").arg(row).arg(k))
                << "line " << line << ", stage " << k;
        }
    }
    for (int row : {9, 10, 15}) {
        for (int column = 4; column <= 6; ++column) EXPECT_EQ(cell(column, row), " ");
    }
}

TEST_F(FileCommandsTest, SaveResultsWritesTheMainSheetsCells) {
    window->example1Action->trigger();
    window->calculateAction->trigger();
    dialogs.saveNames = {path("report.txt")};
    window->saveResultsAction->trigger();

    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(dialogs.fileDialogs[0].save);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Сохранение расчётных данных");
    EXPECT_EQ(dialogs.fileDialogs[0].filter, kResultsFilter);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("report.txt")));
    QFile file(path("report.rqx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QStringList lines =
        QString::fromStdString(
            files::decodeCp1251(std::string_view(bytes.data(), static_cast<size_t>(bytes.size()))))
            .split("\r\n");
    // Stops the test here if the file is too short, since lines[11] below would be out of range.
    ASSERT_GE(lines.size(), 12);
    QString expected = "12 ";
    for (int column = 4; column <= 9; ++column) expected += mainSheetCell(column, 1) + " ";
    expected += QString::fromUtf8(kResultsLineLabels[0].data(),
                                  static_cast<qsizetype>(kResultsLineLabels[0].size()));
    EXPECT_EQ(lines[11], expected);
    // The expected line is built from the sheet itself, so a known number is checked too;
    // otherwise an empty sheet and an empty line could agree.
    EXPECT_TRUE(lines[11].startsWith("12 339,78 "));
}

}  // namespace
}  // namespace offdesign
