// "Диагностика проточной части" in the main window: measurements opened, typed and pasted into
// the grid, the fit run off the window's thread with the answer in the tables and pictures, a bad
// cell refused with its load and column, and the answer marked stale when the input changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/window/chart_view.h"
#include "app/window/diagnosis_form.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/measurement_grid.h"
#include "app/window/notice_bar.h"
#include "files/measurement_file.h"
#include "session/diagnosis_command.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "xlsx/sheet_reader.h"

namespace offdesign {
namespace {

const QString kExampleMeasurements =
    QString(OFFDESIGN_SOURCE_DIR) + "/dist/examples/example-1-measurements.csv";

class DiagnosisWindowTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->inputPage()->removeAboutPanel();
        window->example1Action->trigger();
        window->diagnosisAction->trigger();
        form = window->diagnosisForm();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        // The example's input and any typed measurements go unsaved.
        dialogs.saveChoices = {UserDialogs::SaveChoice::Discard, UserDialogs::SaveChoice::Discard};
        MainWindowTest::TearDown();
    }
    // Runs the fit and waits for its answer.
    void fit() {
        QSignalSpy finished(form->runner(), &DiagnosisRunner::finished);
        ASSERT_TRUE(form->calculate(2)) << dialogs.errors.join("\n").toStdString();
        ASSERT_TRUE(finished.wait(30000));
    }
    QString cell(QTableView* table, int row, int column) const {
        return table->model()->index(row, column).data().toString();
    }

    DiagnosisForm* form = nullptr;
};

// A workbook as LibreOffice saves the shipped measurements opens to the grid of the CSV.
TEST_F(DiagnosisWindowTest, AWorkbookOfMeasurementsOpensAsItsCsv) {
    const auto gridTexts = [this] {
        QStringList texts;
        const QAbstractItemModel* grid = form->gridModel();
        for (int row = 0; row < grid->rowCount(); ++row) {
            texts << grid->headerData(row, Qt::Vertical).toString();
            for (int column = 0; column < grid->columnCount(); ++column) {
                texts << grid->index(row, column).data().toString();
            }
        }
        return texts;
    };
    dialogs.openNames = {kExampleMeasurements, OFFDESIGN_SOURCE_DIR
                         "/tests/fixtures/example-1-measurements-libreoffice.xlsx"};
    ASSERT_TRUE(form->openMeasurements());
    const QStringList fromCsv = gridTexts();
    ASSERT_TRUE(form->openMeasurements());
    EXPECT_EQ(dialogs.fileDialogs.back().filter, "Измерения (*.csv *.xlsx);;Все файлы (*)");
    EXPECT_TRUE(form->gridTitle()->text().contains("example-1-measurements-libreoffice.xlsx"));
    EXPECT_EQ(gridTexts(), fromCsv);
    EXPECT_TRUE(fromCsv.contains("0,8"));
}

TEST_F(DiagnosisWindowTest, OpenedMeasurementsFindTheNarrowedStage) {
    dialogs.openNames = {kExampleMeasurements};
    ASSERT_TRUE(form->openMeasurements());
    EXPECT_TRUE(form->gridTitle()->text().contains("example-1-measurements.csv"));
    // One column per load and one more to begin the next; a row per quantity, units named.
    EXPECT_EQ(form->gridModel()->columnCount(), 4);
    EXPECT_EQ(form->gridModel()->headerData(6, Qt::Vertical).toString(), "p0_1, бар");
    EXPECT_EQ(form->gridModel()->index(1, 1).data().toString(), "0,8");

    fit();
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(window->document().diagnosisCurrent());
    EXPECT_TRUE(form->noticeBar()->text().isEmpty());
    QTableView* stages = form->stageTable();
    EXPECT_EQ(cell(stages, 2, 0), "3");
    EXPECT_EQ(cell(stages, 2, 1), "-2,97");
    EXPECT_EQ(cell(stages, 2, 11), "отклонение");
    EXPECT_EQ(cell(stages, 1, 11), "");
    // Without gap pressures the rows' own columns say nothing and are hidden.
    EXPECT_FALSE(stages->isColumnHidden(1));
    EXPECT_TRUE(stages->isColumnHidden(3));
    EXPECT_TRUE(form->summary()->text().contains("Ступень 3: площадь -2,97 %"));
    EXPECT_TRUE(form->areaView()->hasPicture());
    EXPECT_FALSE(form->areaView()->isFaded());

    // The tables for a spreadsheet: a workbook whose first sheet is the stage table, numbers as
    // numbers, or the CSV.
    QTemporaryDir folder;
    dialogs.saveNames = {folder.filePath("диагностика"), folder.filePath("диагностика.csv")};
    ASSERT_TRUE(form->saveTables());
    ASSERT_TRUE(form->saveTables());
    EXPECT_EQ(dialogs.fileDialogs.back().filter, kTableFilters);
    QFile workbook(folder.filePath("диагностика.xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    const xlsx::SheetRead read = xlsx::readFirstSheet(workbook.readAll().toStdString());
    ASSERT_FALSE(read.error) << *read.error;
    ASSERT_EQ(read.rows.size(), 7u);
    EXPECT_EQ(read.rows[0].cells[0].text, "Ступень");
    EXPECT_EQ(read.rows[3].cells[1].kind, xlsx::SheetCell::Kind::Number);
    EXPECT_DOUBLE_EQ(read.rows[3].cells[1].number, -2.97);
    EXPECT_TRUE(QFile::exists(folder.filePath("диагностика.csv")));

    // An edit of the input makes the answer stale, and its pictures say so.
    window->document().setField(InputField::Pk, "0,035");
    window->inputPage()->commitOpenEditor();
    form->refresh();
    EXPECT_EQ(form->noticeBar()->text(),
              "Диагностика выполнена по другим исходным данным — рассчитайте её заново");
    EXPECT_TRUE(form->areaView()->isFaded());
    EXPECT_FALSE(form->saveTables());
    EXPECT_EQ(dialogs.errors.back(), form->noticeBar()->text());
}

// A stale answer is washed out on every page, its tables and warnings as well as its pictures:
// a figure read off the table is as wrong as the bar.
TEST_F(DiagnosisWindowTest, EveryPageOfAStaleAnswerIsWashedOut) {
    ASSERT_TRUE(openMeasurementFile(window->document(), kExampleMeasurements.toStdString()).done());
    form->refresh();
    fit();
    const auto textColour = [](QTableView* table) {
        return table->model()->index(2, 1).data(Qt::ForegroundRole);
    };
    QTableView* loads = form->findChild<QTableView*>("DiagnosisLoads");
    ASSERT_NE(loads, nullptr);
    EXPECT_FALSE(textColour(form->stageTable()).isValid());
    EXPECT_FALSE(textColour(loads).isValid());
    const QColor plainText = form->summary()->palette().color(QPalette::WindowText);

    // A reading retyped: the measurements are not those of the answer any more.
    MeasurementModel* model = form->gridModel();
    const QString reading = model->index(5, 0).data().toString();
    ASSERT_TRUE(model->setData(model->index(5, 0), "2,31"));
    EXPECT_EQ(form->noticeBar()->text(),
              "Измерения изменены после диагностики — рассчитайте её заново");
    EXPECT_TRUE(form->areaView()->isFaded());
    EXPECT_TRUE(textColour(form->stageTable()).isValid());
    EXPECT_TRUE(textColour(loads).isValid());
    EXPECT_NE(form->summary()->palette().color(QPalette::WindowText), plainText);
    EXPECT_NE(form->warnings()->palette().color(QPalette::Text),
              QApplication::palette(form->warnings()).color(QPalette::Text));

    // Typed back as it was, the answer belongs to the measurements again.
    ASSERT_TRUE(model->setData(model->index(5, 0), reading));
    fit();
    EXPECT_FALSE(textColour(form->stageTable()).isValid());
    EXPECT_EQ(form->summary()->palette().color(QPalette::WindowText), plainText);
}

// Enter ends a typed reading and goes down the column, to the next quantity of the same load.
TEST_F(DiagnosisWindowTest, EnterGoesDownTheColumn) {
    MeasurementGrid* grid = form->grid();
    form->show();
    QApplication::setActiveWindow(form);
    grid->setFocus();
    grid->setCurrentIndex(form->gridModel()->index(1, 0));
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget* editor = grid->indexWidget(grid->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "0,6");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(grid->indexWidget(form->gridModel()->index(1, 0)) == nullptr);
    EXPECT_EQ(measurementCell(window->document().measurementTexts(), "G/G0", 0), "0,6");
    EXPECT_EQ(grid->currentIndex(), form->gridModel()->index(2, 0));
    // Enter on a cell not being edited goes down as well.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentIndex(), form->gridModel()->index(3, 0));
}

// "Шрифт" gives its font to the diagnosis window too, open or opened later.
TEST_F(DiagnosisWindowTest, TheWindowFollowsTheFontCommand) {
    QFont large = window->pageFont;
    large.setPointSize(14);
    dialogs.fonts = {large};
    window->fontAction->trigger();
    EXPECT_EQ(form->font().pointSize(), 14);
    EXPECT_EQ(form->grid()->font().pointSize(), 14);
}

// Opening a measurement file over typed readings asks first, as closing does.
TEST_F(DiagnosisWindowTest, OpeningOverTypedMeasurementsAsksFirst) {
    MeasurementModel* model = form->gridModel();
    ASSERT_TRUE(model->setData(model->index(1, 0), "0,6"));
    dialogs.openNames = {kExampleMeasurements};
    dialogs.saveChoices = {UserDialogs::SaveChoice::Cancel};
    EXPECT_FALSE(form->openMeasurements());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions.back(), "Сохранить измерения?");
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty()) << "no file dialog after Отмена";
    EXPECT_EQ(window->document().measurementTexts().rows.size(), 1u);

    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};
    EXPECT_TRUE(form->openMeasurements());
    EXPECT_EQ(window->document().measurementTexts().rows.size(), 3u);
    // Just opened: a second open asks nothing.
    dialogs.openNames = {kExampleMeasurements};
    EXPECT_TRUE(form->openMeasurements());
    EXPECT_EQ(dialogs.questions.size(), 2);
}

// A fit stopped with "Отмена" leaves the earlier answer as it was and says nothing.
TEST_F(DiagnosisWindowTest, CancelledFitKeepsTheEarlierAnswer) {
    ASSERT_TRUE(openMeasurementFile(window->document(), kExampleMeasurements.toStdString()).done());
    form->refresh();
    fit();
    QSignalSpy finished(form->runner(), &DiagnosisRunner::finished);
    form->exact->setChecked(true);
    ASSERT_TRUE(form->calculate(1));
    EXPECT_FALSE(form->calculate(1)) << "a second fit while one runs";
    form->runner()->cancel();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_TRUE(window->document().diagnosisCurrent());
    EXPECT_EQ(cell(form->stageTable(), 2, 11), "отклонение");
}

// Typing a reading keeps the cell where the typing goes on, and the grid grows a column to begin
// the next load.
TEST_F(DiagnosisWindowTest, ATypedReadingKeepsTheCurrentCell) {
    MeasurementModel* model = form->gridModel();
    form->grid()->setCurrentIndex(model->index(6, 0));
    ASSERT_TRUE(model->setData(model->index(6, 0), "2,3"));
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(form->grid()->currentIndex(), model->index(6, 0));
    window->document().setField(InputField::Pk, "0,035");
    form->refresh();
    EXPECT_EQ(form->grid()->currentIndex(), model->index(6, 0));
    // A stage count that changes the rows shows them anew.
    window->document().setField(InputField::Z, "7");
    form->refresh();
    EXPECT_EQ(model->headerData(12, Qt::Vertical).toString(), "p0_7, бар");
}

TEST_F(DiagnosisWindowTest, PastedBlockFillsLoadsAndABadCellIsNamed) {
    // As a spreadsheet copies two loads by three quantities: G/G0, Pk, n.
    form->grid()->setCurrentIndex(form->gridModel()->index(1, 0));
    form->grid()->pasteBlock("0,6\t0,8\n0,034\t0,034\n50\tпятьдесят\n");
    EXPECT_EQ(form->gridModel()->columnCount(), 3);
    EXPECT_EQ(measurementCell(window->document().measurementTexts(), "n", 1), "пятьдесят");
    EXPECT_FALSE(form->calculate(1));
    ASSERT_FALSE(dialogs.errors.isEmpty());
    EXPECT_EQ(dialogs.errors.back(), "Измерения: нагрузка 2, «n»: «пятьдесят» — не число.");
    // The cell the message names is the current one, for the user to mend.
    EXPECT_EQ(form->grid()->currentIndex(), form->gridModel()->indexOf("n", 1));
    EXPECT_EQ(form->grid()->currentIndex().column(), 1);
    EXPECT_EQ(form->grid()->currentIndex().data().toString(), "пятьдесят");

    // Delete empties the selection; the emptied load goes.
    form->grid()->selectionModel()->select(
        QItemSelection(form->gridModel()->index(1, 1), form->gridModel()->index(3, 1)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(form->grid(), Qt::Key_Delete);
    EXPECT_EQ(window->document().measurementTexts().rows.size(), 1u);
    EXPECT_EQ(form->gridModel()->columnCount(), 2);
}

// Measurements typed and not saved are not lost without a question when the program closes.
TEST_F(DiagnosisWindowTest, ClosingAsksForTypedMeasurements) {
    form->gridModel()->setData(form->gridModel()->index(1, 0), "0,6");
    // The example's input is a change too: it is asked about first.
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard, UserDialogs::SaveChoice::Cancel};
    EXPECT_FALSE(window->close());
    ASSERT_FALSE(dialogs.questions.isEmpty());
    EXPECT_EQ(dialogs.questions.back(), "Сохранить измерения?");

    QTemporaryDir folder;
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard, UserDialogs::SaveChoice::Save};
    dialogs.saveNames = {folder.filePath("typed.csv")};
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QFile::exists(folder.filePath("typed.csv")));
    EXPECT_FALSE(window->document().measurementsModified());
}

TEST_F(DiagnosisWindowTest, TypedMeasurementsSaveAsTheFileTheyOpenFrom) {
    QTemporaryDir folder;
    form->gridModel()->setData(form->gridModel()->index(1, 0), "0,6");
    form->gridModel()->setData(form->gridModel()->index(2, 0), "0,034");
    dialogs.saveNames = {folder.filePath("test")};
    ASSERT_TRUE(form->saveMeasurements());
    QFile saved(folder.filePath("test.csv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), "\xEF\xBB\xBF\"G/G0\";\"Pk\"\n\"0,6\";\"0,034\"\n");
}

// Example 2's history: the page "Динамика" pictures the tests and their trends, its table the
// rates, the limit date and the patterns, and the thermometers' σ and the limit are the fit's.
TEST_F(DiagnosisWindowTest, TheHistoryShowsOnThePageDynamics) {
    dialogs.saveChoices = {UserDialogs::SaveChoice::Discard};  // example 1, typed over
    window->loadExample(2);
    ASSERT_EQ(window->document().field(InputField::Pk), "1,4");
    dialogs.openNames = {QString(OFFDESIGN_SOURCE_DIR) + "/dist/examples/example-2-history.csv"};
    ASSERT_TRUE(form->openMeasurements());
    EXPECT_EQ(form->gridModel()->headerData(0, Qt::Vertical).toString(), "Дата");
    EXPECT_EQ(form->gridModel()->index(0, 3).data().toString(), "19.09.2024 09:30");
    form->pressureSigma->setValue(0.05);
    form->temperatureSigma->setValue(0.2);
    form->limitPercent->setValue(4);
    fit();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("\n").toStdString();
    EXPECT_EQ(form->pages()->tabText(4), "Динамика");
    EXPECT_TRUE(form->historyView()->hasPicture());
    QTableView* trends = form->trendTable();
    ASSERT_EQ(trends->model()->rowCount(), 6);  // a row per stage under the heading
    EXPECT_EQ(cell(trends, 1, 5), "отклонение");
    EXPECT_EQ(cell(trends, 1, 6), "-4 %");
    EXPECT_EQ(cell(trends, 3, 5), "отклонение");
    EXPECT_EQ(cell(trends, 0, 5), "");
    EXPECT_EQ(window->document().lastDiagnosis()->result.tests.size(), 5u);
    EXPECT_EQ(window->document().lastDiagnosis()->sigmas.temperatureSigma, 0.2);
}

}  // namespace
}  // namespace offdesign
