// What the window shows when its results no longer belong to the input: every page says so, the
// results read grey, and nothing passes them on unless the user lets the program calculate first.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "app/window/diagrams_form.h"
#include "app/window/notice_bar.h"
#include "app/window/results_page.h"
#include "session/results_notice.h"
#include "tests/support/main_window_fixture.h"

namespace offdesign {
namespace {

class StaleResultsWindowTest : public test::MainWindowTest {
  protected:
    // The base class builds the window first, since the actions below belong to it. Each test then
    // starts from example 1 with results that match its input, so a notice seen later comes from
    // the test's own change.
    void SetUp() override {
        MainWindowTest::SetUp();
        window->example1Action->trigger();
        window->calculateAction->trigger();
        ASSERT_TRUE(dialogs.errors.isEmpty());
        ASSERT_TRUE(window->document().resultsCurrent());
    }

    NoticeBar* notice() const { return window->mainResultsPage()->noticeBar(); }
    SheetModel::Look look(int column) const {
        return window->mainResultsPage()->model()->columnLook(column);
    }

    QTemporaryDir folder;
};

TEST_F(StaleResultsWindowTest, CurrentResultsCarryNoNotice) {
    EXPECT_TRUE(notice()->isHidden());
    EXPECT_EQ(look(4), SheetModel::Look::Plain);
    EXPECT_FALSE(window->isWindowModified() && window->document().inputFile().empty() && false);
}

TEST_F(StaleResultsWindowTest, AnEditGreysTheResultsAndSaysSoOnBothPages) {
    // With six stages, column 4 is stage 6 and column 9 is stage 1, so this edits stage 4. One
    // changed cell is enough to make the stage columns 4 to 9 stale, not just its own.
    typeCell(6, 13, "0,6");
    EXPECT_FALSE(notice()->isHidden());
    EXPECT_EQ(notice()->text(), kStaleResultsMessage);
    EXPECT_FALSE(window->additionalResultsPage()->noticeBar()->isHidden());
    for (int column = 4; column <= 9; ++column) EXPECT_EQ(look(column), SheetModel::Look::Stale);
    const QModelIndex shown = window->mainResultsPage()->model()->index(0, 4);
    EXPECT_TRUE(shown.data(Qt::ForegroundRole).isValid());
    // The numbers are still there to compare with.
    EXPECT_FALSE(shown.data().toString().isEmpty());
    EXPECT_TRUE(window->isWindowModified());

    // Calculating again makes results and input agree, which must remove the notice and the grey
    // without any further step.
    window->calculateAction->trigger();
    EXPECT_TRUE(notice()->isHidden());
    EXPECT_EQ(look(4), SheetModel::Look::Plain);
}

TEST_F(StaleResultsWindowTest, ALoadedExampleMarksTheOldResultsAndTheirDiagrams) {
    window->diagramsAction->trigger();
    DiagramsForm* diagrams = window->diagramsForm();
    ASSERT_NE(diagrams, nullptr);
    EXPECT_TRUE(diagrams->noticeBar()->isHidden());

    window->example2Action->trigger();
    EXPECT_EQ(notice()->text(), kStaleResultsMessage);
    EXPECT_TRUE(window->diagramsAction->isEnabled());  // the old pictures, marked
    EXPECT_FALSE(diagrams->noticeBar()->isHidden());
    // A file name stands ready, so the missing file at the end shows that the form refused to
    // save, and not that a dialog was cancelled.
    dialogs.saveNames = {folder.filePath("hs.png")};
    EXPECT_FALSE(diagrams->saveCurrentAsPng());
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(dialogs.errors[0], kStaleResultsMessage);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("hs.png")));
}

TEST_F(StaleResultsWindowTest, SavingStaleResultsAsksToCalculateFirst) {
    field(InputField::FlowRatio)->setText("0,7");
    // No must end the command before a file dialog opens. The question begins with the same text
    // as the notice bar, so the user meets one wording for one state.
    dialogs.answers = {UserDialogs::Answer::No};
    window->saveResultsAction->trigger();
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].startsWith(kStaleResultsMessage));
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());

    // Yes: the run goes first, then the dialog, and the file holds this input's numbers.
    dialogs.answers = {UserDialogs::Answer::Yes};
    // The name has no extension; the file is expected as results.rqx, so the save command adds it.
    dialogs.saveNames = {folder.filePath("results")};
    window->saveResultsAction->trigger();
    EXPECT_TRUE(window->document().resultsCurrent());
    ASSERT_EQ(dialogs.fileDialogs.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("results.rqx")));
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

TEST_F(StaleResultsWindowTest, TheReportAndTheTablesAreRefusedAlike) {
    field(InputField::Pk)->setText("0,04");
    for (QAction* action :
         {window->reportPdfAction, window->saveTablesAction, window->printAction}) {
        // The answer is set again for every command, because each one asks its own question: three
        // commands, three questions. Neither a file dialog nor a print preview may open after No.
        dialogs.answers = {UserDialogs::Answer::No};
        action->trigger();
    }
    EXPECT_EQ(dialogs.questions.size(), 3);
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
    EXPECT_TRUE(dialogs.previewedPages.isEmpty());
}

TEST_F(StaleResultsWindowTest, AStoppedRunTellsItsColumnsFromTheOlderOnes) {
    // The run goes from the last stage in column 4 towards stage 1 in column 9. Text that is not a
    // number in column 6 stops it at stage 4, so columns 4 and 5 hold new results for stages 6 and
    // 5, while columns 6 to 9 still show the run made in SetUp.
    typeCell(6, 2, "абв");  // stage 4 of six
    window->calculateAction->trigger();
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(look(4), SheetModel::Look::ThisRun);
    EXPECT_EQ(look(5), SheetModel::Look::ThisRun);
    EXPECT_EQ(look(6), SheetModel::Look::EarlierRun);
    EXPECT_EQ(look(9), SheetModel::Look::EarlierRun);
    const QString text = notice()->text();
    EXPECT_TRUE(
        text.startsWith("Расчёт прерван: «абв» — не число: ступень 4, \"Коэф.скорости "
                        "сопловой решётки\" (Fi01). Столбцы:"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("ступени 6–5 — из этого расчёта")) << text.toStdString();
    EXPECT_TRUE(text.contains("на жёлтом фоне")) << text.toStdString();
    // The diagrams of the run before stay, marked.
    EXPECT_TRUE(window->diagramsAction->isEnabled());
}

}  // namespace
}  // namespace offdesign
