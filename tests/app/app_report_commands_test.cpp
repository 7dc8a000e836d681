// The window's commands that hand the results on: the report as PDF and in the print preview,
// the sheets and the table of modes as CSV files, and a block of cells copied for a spreadsheet.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/window/frozen_table_view.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/report_title_dialog.h"
#include "app/window/results_page.h"
#include "app/window/sweep_form.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "report/report_document.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"
#include "sweep/sweep.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/spreadsheet_csv.h"
#include "xlsx/sheet_reader.h"

namespace offdesign {
namespace {

class ReportCommandsTest : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        activate();
        window->inputPage()->removeAboutPanel();
        window->example1Action->trigger();
        window->calculateAction->trigger();
        // A failed assertion here keeps the test body from running, so no test goes on without
        // results.
        ASSERT_TRUE(dialogs.errors.isEmpty());
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

TEST_F(ReportCommandsTest, CtrlCCopiesASelectedBlockOfTheMainResultsAsTabSeparatedText) {
    window->pages()->setCurrentIndex(1);
    FrozenTableView* grid = window->mainResultsPage()->grid();
    // The copy key goes to the grid as a key event, so the grid takes the focus first, and the
    // events this causes are handled before the selection is made.
    grid->setFocus();
    QApplication::processEvents();
    // Three rows (c1, alfa1, w1) of two stage columns (stages 6 and 5).
    const QAbstractItemModel* model = grid->model();
    // Model row 0 is sheet row 1, because the sheet's first row is the heading, while columns
    // count alike in both. Model cell (0, 4) is therefore sheet.cell(4, 1), with the column first.
    grid->selectionModel()->select(QItemSelection(model->index(0, 4), model->index(2, 5)),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const TextGrid& sheet = window->document().sheets().mainSheet();
    const QString expected = QString::fromStdString(
        sheet.cell(4, 1) + "\t" + sheet.cell(5, 1) + "\n" + sheet.cell(4, 2) + "\t" +
        sheet.cell(5, 2) + "\n" + sheet.cell(4, 3) + "\t" + sheet.cell(5, 3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // The same text spelled out: a wrong number in the sheet would pass the comparison above, but
    // not this one.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "339,78\t321,64\n20,9\t16\n145,23\t97,072");
}

// Read back as LibreOffice's default import reads them (tab, comma and semicolon all separators),
// the files give each sheet cell for cell, without the blanks that align its texts.
TEST_F(ReportCommandsTest, TablesCsvWritesEachSheetAsTheGridShowsIt) {
    dialogs.saveNames = {path("расчёт.csv")};
    window->saveTablesAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].filter, kTableFilters);
    const struct {
        const char* name;
        const TextGrid& sheet;
    } files[] = {
        {"расчёт_исходные_данные.csv", window->document().sheets().inputSheet()},
        {"расчёт_основные_результаты.csv", window->document().sheets().mainSheet()},
        {"расчёт_дополнительные_результаты.csv", window->document().sheets().additionalSheet()}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QFile file(path(f.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string bytes = file.readAll().toStdString();
        EXPECT_EQ(bytes, sheetCsv(f.sheet));
        const test::CsvRows rows = test::readCsvAsSpreadsheet(bytes);
        ASSERT_EQ(static_cast<int>(rows.size()), f.sheet.rowCount());
        for (int row = 0; row < f.sheet.rowCount(); ++row) {
            ASSERT_EQ(static_cast<int>(rows[static_cast<size_t>(row)].size()),
                      f.sheet.columnCount());
            for (int column = 0; column < f.sheet.columnCount(); ++column) {
                EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
                          std::string(trimBlanks(f.sheet.cell(column, row))));
            }
        }
    }
}

// Any other name than a ".csv" one is a workbook's: the three sheets in one file, the stage table
// first, cell for cell as the grid shows it, its numbers numbers.
TEST_F(ReportCommandsTest, TablesWithoutCsvNameWriteOneWorkbook) {
    dialogs.saveNames = {path("расчёт")};
    window->saveTablesAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(path("расчёт_исходные_данные.csv")));
    QFile file(path("расчёт.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const xlsx::SheetRead read = xlsx::readFirstSheet(file.readAll().toStdString());
    ASSERT_FALSE(read.error) << *read.error;
    const TextGrid& sheet = window->document().sheets().inputSheet();
    ASSERT_EQ(static_cast<int>(read.rows.size()), sheet.rowCount());
    int numbers = 0;
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column) {
            const std::string text(trimBlanks(sheet.cell(column, row)));
            const auto& cells = read.rows[static_cast<size_t>(row)].cells;
            const xlsx::SheetCell cell = static_cast<size_t>(column) < cells.size()
                                             ? cells[static_cast<size_t>(column)]
                                             : xlsx::SheetCell{};
            if (row > 0 && parseReal(text)) {
                EXPECT_EQ(cell.kind, xlsx::SheetCell::Kind::Number) << row << "," << column;
                EXPECT_EQ(cell.number, *parseReal(text));
                ++numbers;
            } else {
                EXPECT_EQ(cell.text, text) << row << "," << column;
            }
        }
    }
    EXPECT_EQ(numbers, 20 * 7);  // the row numbers and the six stages' values
}

// The table of the modes: the window's headings, the base mode first, every number whole with
// the desktop's decimal comma, each in a cell of its own under LibreOffice's default import.
TEST_F(ReportCommandsTest, TableOfModesCsvReadsBackWithEveryNumberWhole) {
    SweepCommand* command = window->sweepCommand();
    QSignalSpy finished(command, &SweepCommand::finished);
    const std::vector<double> flows = {0.5, 0.7};  // without the base mode's 0.6
    ASSERT_TRUE(command->start(sweepModes(flows, {}), 1));
    ASSERT_TRUE(finished.wait(60000));
    dialogs.saveNames = {path("режимы.csv")};
    ASSERT_TRUE(command->form()->saveTable());
    QFile file(path("режимы.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const test::CsvRows rows = test::readCsvAsSpreadsheet(file.readAll().toStdString());

    const SweepResult& sweep = window->document().lastSweep()->result;
    const TextGrid table = sweepTable(sweep, 6, ',');
    ASSERT_EQ(static_cast<int>(rows.size()), table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        ASSERT_EQ(static_cast<int>(rows[static_cast<size_t>(row)].size()), table.columnCount());
        for (int column = 0; column < table.columnCount(); ++column) {
            EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
                      table.cell(column, row));
        }
    }
    EXPECT_EQ(rows[0][2], "n, 1/с");
    EXPECT_EQ(rows[1][0], "исходный");
    EXPECT_EQ(rows[2][1], "0,5");
    EXPECT_EQ(parseReal(rows[2][9]), sweep.modes[0].totals->internalEfficiency);
}

TEST_F(ReportCommandsTest, ReportPdfIsWrittenAndNamedPdf) {
    // Given without an extension, so the command has to add ".pdf" itself.
    dialogs.saveNames = {path("отчёт")};
    window->reportPdfAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    QFile file(path("отчёт.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
}

// The preview paints the same document; a sweep of the same input adds its four charts, and an
// input changed since drops them again.
TEST_F(ReportCommandsTest, PrintPreviewPaintsTheReportWithASweepCalculatedSince) {
    window->printAction->trigger();
    ASSERT_EQ(dialogs.previewedPages.size(), 1);
    const int withoutSweep = dialogs.previewedPages[0];
    EXPECT_EQ(withoutSweep, static_cast<int>(planReport([&] {
                                                 ReportContent c;
                                                 c.workbook = window->document().sheets();
                                                 c.cylinder =
                                                     runCylinder(exampleInputData(1, ',')).cylinder;
                                                 return c;
                                             }())
                                                 .pages.size()));

    SweepCommand* command = window->sweepCommand();
    QSignalSpy finished(command, &SweepCommand::finished);
    const std::vector<double> flows = {0.5, 0.7};  // without the base mode's 0.6
    ASSERT_TRUE(command->start(sweepModes(flows, {})));
    ASSERT_TRUE(finished.wait(60000));
    window->printAction->trigger();
    ASSERT_EQ(dialogs.previewedPages.size(), 2);
    // The four charts, then the table of the modes.
    const ReportPlan withSweep = planReport(*reportContent(window->document(), "").content);
    const auto tablePages = std::count_if(
        withSweep.pages.begin(), withSweep.pages.end(),
        [](const ReportPage& page) { return page.kind == ReportPage::Kind::ModesTable; });
    EXPECT_GE(tablePages, 1);
    EXPECT_EQ(dialogs.previewedPages[1], withoutSweep + 4 + static_cast<int>(tablePages));

    window->inputPage()->fieldEdit(InputField::FlowRatio)->setText("0,61");
    window->calculateAction->trigger();
    window->printAction->trigger();
    ASSERT_EQ(dialogs.previewedPages.size(), 3);
    EXPECT_EQ(dialogs.previewedPages[2], withoutSweep);
}

// The title page's own fields live in the settings: what is accepted comes back, trimmed, in the
// next dialog and in the report; an emptied field is forgotten, a cancelled edit never kept.
TEST(ReportTitleDialogTest, FieldsAreKeptInTheSettingsAndComeBack) {
    QTemporaryDir folder;
    QSettings settings(folder.filePath("offdesign.conf"), QSettings::IniFormat);
    {
        ReportTitleDialog dialog(settings);
        dialog.performedBy->setText(" Иванов И. И., группа ТЭ-41 ");
        dialog.organisation->setText("Кафедра паровых и газовых турбин");
        dialog.year->setText("2026");
        dialog.accept();
    }
    ReportTitle kept = recallReportTitle(settings);
    EXPECT_EQ(kept.performedBy, "Иванов И. И., группа ТЭ-41");
    EXPECT_EQ(kept.organisation, "Кафедра паровых и газовых турбин");
    EXPECT_EQ(kept.year, "2026");
    EXPECT_TRUE(kept.checkedBy.empty());
    {
        ReportTitleDialog dialog(settings);
        EXPECT_EQ(dialog.performedBy->text(), "Иванов И. И., группа ТЭ-41");
        dialog.year->setText("2027");
        dialog.reject();
    }
    EXPECT_EQ(recallReportTitle(settings).year, "2026");
    {
        ReportTitleDialog dialog(settings);
        dialog.performedBy->clear();
        dialog.accept();
    }
    EXPECT_FALSE(settings.contains("report/performedBy"));
    EXPECT_TRUE(settings.contains("report/year"));
}

}  // namespace
}  // namespace offdesign
