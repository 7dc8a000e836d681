// The window's commands that hand the results on: the report as PDF and in the print preview,
// the sheets as CSV files, and a block of cells copied for a spreadsheet.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/window/characteristics_form.h"
#include "app/window/frozen_table_view.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/results_page.h"
#include "calc/characteristics.h"
#include "report/report_document.h"
#include "sheets/examples.h"
#include "sheets/sheet_csv.h"
#include "tests/support/scripted_dialogs.h"

namespace offdesign {
namespace {

class ReportCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(dialogs, QLocale(QLocale::Russian, QLocale::Russia));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        window->inputPage()->removeAboutPanel();
        window->example1Action->trigger();
        window->calculateAction->trigger();
        ASSERT_TRUE(dialogs.errors.isEmpty());
    }
    void TearDown() override {
        dialogs.answers = {UserDialogs::Answer::No};
        window->close();
        QGuiApplication::clipboard()->clear();
    }
    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ReportCommandsTest, CtrlCCopiesASelectedBlockOfTheMainResultsAsTabSeparatedText) {
    window->pages()->setCurrentIndex(1);
    FrozenTableView* grid = window->mainResultsPage()->grid();
    grid->setFocus();
    QApplication::processEvents();
    // Three rows (c1, alfa1, w1) of two stage columns (stages 6 and 5).
    const QAbstractItemModel* model = grid->model();
    grid->selectionModel()->select(QItemSelection(model->index(0, 4), model->index(2, 5)),
                                   QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const TextGrid& sheet = window->document().sheets().mainSheet();
    const QString expected = QString::fromStdString(
        sheet.cell(4, 1) + "\t" + sheet.cell(5, 1) + "\n" + sheet.cell(4, 2) + "\t" +
        sheet.cell(5, 2) + "\n" + sheet.cell(4, 3) + "\t" + sheet.cell(5, 3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "339,78\t321,64\n20,9\t16\n145,23\t97,072");
}

TEST_F(ReportCommandsTest, TablesCsvWritesEachSheetAsTheGridShowsIt) {
    dialogs.saveNames = {path("расчёт.csv")};
    window->saveTablesAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_EQ(dialogs.fileDialogs[0].filter, "Таблицы CSV (*.csv)");
    const struct {
        const char* name;
        const TextGrid& sheet;
    } files[] = {
        {"расчёт_исходные_данные.csv", window->document().sheets().inputSheet()},
        {"расчёт_основные_результаты.csv", window->document().sheets().mainSheet()},
        {"расчёт_дополнительные_результаты.csv", window->document().sheets().additionalSheet()}};
    for (const auto& f : files) {
        QFile file(path(f.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.name;
        EXPECT_EQ(file.readAll().toStdString(), sheetCsv(f.sheet)) << f.name;
    }
}

TEST_F(ReportCommandsTest, ReportPdfIsWrittenAndNamedPdf) {
    dialogs.saveNames = {path("отчёт")};
    window->reportPdfAction->trigger();
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(" | ").toStdString();
    QFile file(path("отчёт.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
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

    CharacteristicsCommand* command = window->characteristicsCommand();
    QSignalSpy finished(command, &CharacteristicsCommand::finished);
    const std::vector<double> flows = {0.5, 0.6};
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

}  // namespace
}  // namespace offdesign
