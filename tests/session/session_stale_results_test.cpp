// Results that always match their input: whatever changes the input after a run leaves the
// results marked as not belonging to it, and nothing passes them on until a run that completes
// on the input as it stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "input/input_field.h"
#include "session/calculate_command.h"
#include "session/document.h"
#include "session/input_file_commands.h"
#include "session/report_content.h"
#include "session/results_notice.h"
#include "session/results_output_commands.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

class StaleResultsTest : public test::TemporaryFolderTest {
  protected:
    void SetUp() override {
        // The base class goes first because it prepares the temporary folder. A fatal failure in
        // SetUp keeps the test body from running on a document without results.
        TemporaryFolderTest::SetUp();
        ASSERT_TRUE(loadExample(document, 1).done());
        ASSERT_TRUE(calculate(document).done());
        ASSERT_EQ(document.resultsState(), ResultsState::Current);
    }

    // Nothing passes the results on: no results file, no tables, no report.
    void expectResultsRefused() {
        EXPECT_TRUE(resultsRefusal(document).has_value());
        const std::filesystem::path file = path("results.rqx");
        const CommandOutcome saved = saveResultsFile(document, file);
        EXPECT_EQ(saved.status, CommandOutcome::Status::Refused);
        EXPECT_EQ(saved.message, kStaleResultsMessage);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(exportSheetTables(document, path("tables")).status,
                  CommandOutcome::Status::Refused);
        EXPECT_TRUE(std::filesystem::is_empty(folder_) ||
                    !std::filesystem::exists(path("tables_основные_результаты.csv")));
        EXPECT_EQ(saveSheetsWorkbook(document, path("tables")).status,
                  CommandOutcome::Status::Refused);
        EXPECT_FALSE(std::filesystem::exists(path("tables.xlsx")));
        const ReportRequest report = reportContent(document, "16.12.2026");
        EXPECT_FALSE(report.content);
        EXPECT_EQ(report.outcome.status, CommandOutcome::Status::Refused);
    }

    Document document;
};

struct Change {
    const char* name;
    // Receives the test's temporary folder for changes that go through a file; the others ignore
    // it.
    std::function<void(Document&, const std::filesystem::path& folder)> apply;
};

const Change kChanges[] = {
    {"a field edited", [](Document& d, auto&) { d.setField(InputField::FlowRatio, "0,7"); }},
    {"a stage cell edited", [](Document& d, auto&) { d.setStageCell(4, 13, "0,6"); }},
    {"the stage count changed", [](Document& d, auto&) { d.setField(InputField::Z, "5"); }},
    {"an input data file opened",
     [](Document& d, const std::filesystem::path& folder) {
         Document other;
         ASSERT_TRUE(loadExample(other, 2).done());
         ASSERT_TRUE(saveInputFile(other, folder / "example2.iqx").done());
         ASSERT_TRUE(openInputFile(d, folder / "example2.iqx").done());
     }},
    {"a detailed calculation imported",
     [](Document& d, auto&) {
         ASSERT_TRUE(importDetailedFile(
                         d, OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd")
                         .done());
     }},
    {"the other example loaded", [](Document& d, auto&) { loadExample(d, 2); }},
};

// The fixture is not parameterized itself, so the parameter interface is added beside it; this way
// the plain tests below share the same setup.
class AfterAChange : public StaleResultsTest, public ::testing::WithParamInterface<Change> {};

TEST_P(AfterAChange, ResultsAreStaleAndRefusedUntilARunCompletes) {
    GetParam().apply(document, folder_);
    // Stale means the last run completed but the input has moved on since; a run that stops gives
    // Failed instead.
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    EXPECT_EQ(resultsNotice(document), kStaleResultsMessage);
    expectResultsRefused();
    // The sheets still show what was calculated: marked, not wiped.
    EXPECT_FALSE(document.sheets().mainSheet().cell(4, 1).empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, AfterAChange, ::testing::ValuesIn(kChanges),
                         [](const auto& change) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so blanks are dropped: "a field
                             // edited" becomes "afieldedited". Two descriptions that differ only
                             // in blanks would collide.
                             std::string name;
                             for (const char* c = change.param.name; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST_F(StaleResultsTest, AFreshRunClearsTheMarkAndTheResultsFileHoldsItsOwnInput) {
    loadExample(document, 2);
    // Confirms the results were stale before the run, so that Current afterwards is the work of
    // the second calculation.
    ASSERT_EQ(document.resultsState(), ResultsState::Stale);
    ASSERT_TRUE(calculate(document).done());
    EXPECT_EQ(document.resultsState(), ResultsState::Current);
    EXPECT_EQ(resultsNotice(document), "");
    EXPECT_FALSE(resultsRefusal(document));
    const std::filesystem::path file = path("results.rqx");
    ASSERT_TRUE(saveResultsFile(document, file).done());
    // Example 2's header and its own numbers: Pi of its last stage, 466,62 kW.
    const std::string bytes = test::readFile(file);
    EXPECT_NE(bytes.find("P-8-10"), std::string::npos);
    EXPECT_NE(bytes.find("466,62"), std::string::npos);
}

TEST_F(StaleResultsTest, AnEditUndoneByHandStaysStale) {
    // The document counts changes; it does not compare texts with the run's.
    const std::string before = document.field(InputField::FlowRatio);
    document.setField(InputField::FlowRatio, "0,7");
    document.setField(InputField::FlowRatio, before);
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
}

TEST_F(StaleResultsTest, SettingTheSameTextIsNoChange) {
    document.setField(InputField::Pk, document.field(InputField::Pk));
    document.setStageCell(6, 1, document.stageCell(6, 1));
    EXPECT_EQ(document.resultsState(), ResultsState::Current);
}

TEST_F(StaleResultsTest, ARunStoppedByATextSaysWhereAndWhichColumnsItWrote) {
    document.setStageCell(4, 2, "абв");  // Fi01 of stage 4 of six
    const CommandOutcome outcome = calculate(document);
    ASSERT_EQ(outcome.status, CommandOutcome::Status::Failed);
    EXPECT_EQ(outcome.stage, 4);
    EXPECT_EQ(outcome.pass, 1);
    ASSERT_TRUE(outcome.place);
    EXPECT_EQ(outcome.place->stage, 4);
    EXPECT_EQ(document.resultsState(), ResultsState::Failed);
    expectResultsRefused();
    // Stages 6 and 5 are this run's, stages 4 to 1 the run before's.
    EXPECT_EQ(document.columnPass(6), 1);
    EXPECT_EQ(document.columnPass(5), 1);
    EXPECT_EQ(document.columnPass(4), 0);
    const std::string notice = resultsNotice(document);
    EXPECT_NE(notice.find("не число: ступень 4"), std::string::npos) << notice;
    EXPECT_EQ(notice.find(".."), std::string::npos) << notice;
    EXPECT_NE(notice.find("ступени 6–5 — из этого расчёта (проход 1)"), std::string::npos)
        << notice;
    EXPECT_NE(notice.find("ступени 4–1 — от предыдущего расчёта"), std::string::npos) << notice;

    // Any change after it, mending or not, and nothing on the sheets belongs to the input.
    document.setStageCell(3, 2, "0,97");
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    EXPECT_EQ(resultsNotice(document), kStaleResultsMessage);
    expectResultsRefused();

    document.setStageCell(4, 2, "0,973");
    EXPECT_TRUE(calculate(document).done());
    EXPECT_EQ(document.resultsState(), ResultsState::Current);
}

TEST_F(StaleResultsTest, ARunStoppedByArithmeticInALaterPassLeavesOnlyItsOwnColumns) {
    // A condenser pressure too low for the full flow: the last stage's rotor row fails.
    document.setField(InputField::Pk, "0,017");
    document.setField(InputField::FlowRatio, "1");
    const CommandOutcome outcome = calculate(document);
    ASSERT_EQ(outcome.status, CommandOutcome::Status::Failed);
    // Fatal, because the pass is dereferenced below and an empty optional must not be.
    ASSERT_TRUE(outcome.pass);
    EXPECT_EQ(document.resultsState(), ResultsState::Failed);
    expectResultsRefused();
    const std::string notice = resultsNotice(document);
    EXPECT_NE(notice.find("Расчёт прерван: ступень " + std::to_string(*outcome.stage) +
                          ", проход " + std::to_string(*outcome.pass)),
              std::string::npos)
        << notice;
    // The first pass has rewritten the columns of all stages, so a stop in a later one leaves
    // nothing of the run before. In pass 1 older columns may remain, and the notice may say so.
    if (*outcome.pass > 1) {
        EXPECT_EQ(notice.find("от предыдущего расчёта"), std::string::npos) << notice;
    }
}

TEST_F(StaleResultsTest, ARunStoppedOnTheFlowDataWritesNothing) {
    document.setField(InputField::Pk, "x");
    const CommandOutcome outcome = calculate(document);
    ASSERT_EQ(outcome.status, CommandOutcome::Status::Failed);
    EXPECT_FALSE(outcome.stage);
    ASSERT_TRUE(outcome.place);
    EXPECT_EQ(outcome.place->field, InputField::Pk);
    for (int stage = 1; stage <= 6; ++stage) EXPECT_EQ(document.columnPass(stage), 0);
    EXPECT_NE(resultsNotice(document).find("Расчёт не выполнен"), std::string::npos);
}

// A run that fails after warnings of its input names them as the likely cause: the arithmetic
// gives up far from the impossible value, at the steam tables' edge.
TEST_F(StaleResultsTest, ARunThatFailsAfterInputWarningsNamesThemAsTheCause) {
    for (int stage = 1; stage <= 6; ++stage) document.setStageCell(stage, 2, "1,5");  // Fi01
    const CommandOutcome outcome = calculate(document);
    ASSERT_EQ(outcome.status, CommandOutcome::Status::Failed);
    ASSERT_EQ(outcome.warnings.size(), 6u);
    const std::string cause =
        "Вероятная причина — недопустимые значения исходных данных, о которых были "
        "предупреждения (6), первое: ступень " +
        outcome.warnings.front().message.substr(std::string("Ступень ").size());
    EXPECT_NE(outcome.message.find("\n" + cause), std::string::npos) << outcome.message;
    EXPECT_NE(resultsNotice(document).find(cause), std::string::npos) << resultsNotice(document);
}

// Results columns keep the numbers of the run that wrote them: a smaller stage count typed after
// a run does not relabel stages 6 and 5 as 2 and 1, and the next run of two stages starts clean.
TEST_F(StaleResultsTest, ColumnsKeepTheStageNumbersOfTheirRun) {
    const std::string stage6 = document.sheets().resultCell(ResultSheet::Main, 6, 6, 1);
    document.setField(InputField::Z, "2");
    EXPECT_EQ(document.sheets().mainSheet().columnCount(), 10);
    EXPECT_EQ(document.sheets().mainSheet().cell(4, 0), "6");
    EXPECT_EQ(document.sheets().mainSheet().cell(4, 1), stage6);
    EXPECT_EQ(document.sheets().inputSheet().columnCount(), 6);

    // The next run lays them out for its own two stages; the six-stage run's texts do not stay
    // behind under the numbers 2 and 1.
    const CommandOutcome run = calculate(document);
    ASSERT_TRUE(document.lastRunWroteResults()) << run.message;
    EXPECT_EQ(document.sheets().mainSheet().columnCount(), 6);
    EXPECT_EQ(document.sheets().mainSheet().cell(4, 0), "2");
    EXPECT_NE(document.sheets().mainSheet().cell(4, 1), stage6);
    document.setField(InputField::Z, "6");
    EXPECT_EQ(document.sheets().mainSheet().columnCount(), 6);
    EXPECT_EQ(document.sheets().mainSheet().cell(5, 0), "1");
}

TEST(NoResults, NothingIsPassedOnBeforeTheFirstRun) {
    Document document;
    EXPECT_EQ(document.resultsState(), ResultsState::None);
    EXPECT_EQ(resultsNotice(document), "");
    // Without a run there is nothing to mark, so the notice is empty, but output is still refused,
    // with a message of its own instead of the one for stale results.
    EXPECT_EQ(resultsRefusal(document), std::string(kNoResultsMessage));
    EXPECT_FALSE(document.lastCylinder());
}

}  // namespace
}  // namespace offdesign
