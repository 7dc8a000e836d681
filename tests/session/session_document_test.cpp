// The document: the input as typed, what it counts as a change, the file it belongs to, and the
// commands that bring an input in and write it out.

#include <gtest/gtest.h>

#include <string>

#include "input/input_field.h"
#include "session/document.h"
#include "session/input_file_commands.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

// Drives a Document through its setters and through the load, open, save and import commands, then
// reads back fields, sheet widths, the input revision and the file it belongs to. Edits raise the
// revision and set the modified flag, while markSaved or a completed save or open clears the flag
// and names the file. Tests that touch the disk use a temporary folder, and each test builds its
// own documents, so no state passes between them. Commands that later checks depend on are
// asserted, which ends the test at the first failure.
TEST(Document, StartsAsTheProgramStarts) {
    const Document document;
    for (const InputFieldInfo& info : kInputFields) {
        EXPECT_EQ(document.field(info.id), info.textAtStart) << info.caption;
    }
    // Four leading columns plus one per stage: the starting count of 1 gives 5.
    EXPECT_EQ(document.sheets().inputSheet().columnCount(), 5);
    EXPECT_EQ(document.sheets().inputSheet().cell(1, 0),
              "                           Наименование параметра");
    EXPECT_FALSE(document.isModified());
    EXPECT_TRUE(document.inputFile().empty());
}

// One typed stage count and its outcome, starting from 6 stages and therefore 10 columns. An
// accepted count gives 4 + count columns, so "8" gives 12; a refused one leaves 10.
struct CountCase {
    const char* typed;
    bool refused;
    const char* kept;  // what the field holds afterwards
    int columns;       // of every sheet
};

class StageCountRule : public ::testing::TestWithParam<CountCase> {};

TEST_P(StageCountRule, ResizesTheSheetsOrGivesWay) {
    Document document;
    // A starting count other than the default 1 shows that a refused count falls back to the
    // sheets' current one.
    document.setField(InputField::Z, "6");
    const CountCase& c = GetParam();
    const FieldEdit edit = document.setField(InputField::Z, c.typed);
    EXPECT_EQ(edit.refusal.has_value(), c.refused);
    EXPECT_EQ(edit.text, c.kept);
    EXPECT_EQ(document.field(InputField::Z), c.kept);
    // No run has written results here, so the two results sheets follow the typed count together
    // with the input sheet.
    for (const TextGrid* sheet : {&document.sheets().inputSheet(), &document.sheets().mainSheet(),
                                  &document.sheets().additionalSheet()}) {
        EXPECT_EQ(sheet->columnCount(), c.columns);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StageCountRule,
    ::testing::Values(CountCase{"8", false, "8", 12}, CountCase{"0", false, "0", 4},
                      // Not a number: kept for the user to finish typing, the sheets as they were.
                      CountCase{"1a", true, "1a", 10},
                      // Beyond what the sheets hold: the field gives way to the sheets' count.
                      CountCase{"101", true, "6", 10}));

TEST(Document, EveryRealChangeCountsAndMarksItModified) {
    Document document;
    // Revisions are compared with this starting value, so the test does not depend on where
    // numbering begins.
    const auto start = document.inputRevision();
    document.setField(InputField::Pk, "0,05");
    document.setStageCell(1, 1, "10");  // the one stage of the count the program starts with
    EXPECT_EQ(document.inputRevision(), start + 2);
    EXPECT_TRUE(document.isModified());
    // Marking as saved clears the flag but is not a change itself: the revision is still start + 2
    // below.
    document.markSaved("a.iqx");
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.inputFile(), "a.iqx");
    // Cells outside the stage table are not the input's.
    document.setStageCell(0, 1, "x");
    // With a count of 1, stage 2 lies outside the table, as do rows 0 and 21 of the neighbouring
    // calls.
    document.setStageCell(2, 1, "x");
    document.setStageCell(1, 21, "x");
    EXPECT_EQ(document.inputRevision(), start + 2);
    EXPECT_EQ(document.stageCell(2, 1), "");
}

class DocumentFiles : public test::TemporaryFolderTest {};

TEST_F(DocumentFiles, SavedInputOpensBackAndBelongsToItsFile) {
    Document saved;
    ASSERT_TRUE(loadExample(saved, 1).done());
    saved.setField(InputField::Developer, "Иванов И.И.");
    const CommandOutcome written = saveInputFile(saved, path("set"));  // ".iqx" is forced
    ASSERT_TRUE(written.done()) << written.message;
    EXPECT_EQ(saved.inputFile(), path("set.iqx"));
    EXPECT_FALSE(saved.isModified());

    Document opened;
    ASSERT_TRUE(openInputFile(opened, path("set.iqx")).done());
    EXPECT_EQ(opened.input().header.developer, "Иванов И.И.");
    EXPECT_EQ(opened.input().flow.ik, saved.input().flow.ik);
    EXPECT_EQ(opened.stageCell(1, 1), "234,9");
    EXPECT_FALSE(opened.isModified());
    EXPECT_EQ(opened.inputFile(), path("set.iqx"));
}

TEST_F(DocumentFiles, AFileThatCannotBeReadChangesNothing) {
    Document document;
    ASSERT_TRUE(loadExample(document, 2).done());
    // A copy, not a reference, so the comparison at the end is with the texts as they were before
    // the failed open.
    const InputDataSet before = document.input();
    const auto revision = document.inputRevision();
    const CommandOutcome outcome = openInputFile(document, path("missing.iqx"));
    EXPECT_EQ(outcome.status, CommandOutcome::Status::Failed);
    EXPECT_NE(outcome.message.find("missing.iqx"), std::string::npos);
    EXPECT_EQ(document.inputRevision(), revision);
    EXPECT_EQ(document.input().stageColumns, before.stageColumns);
}

TEST_F(DocumentFiles, ACountTooLargeInAFileGivesOneMessage) {
    // The file also ends after its seventh line, yet the message expected is only about the count
    // of 500, and the field keeps its starting "1".
    test::writeFile(path("big.iqx"), "1 a\r\n2 b\r\n3 c\r\n4 d\r\n5 0,03\r\n6 50\r\n7 500\r\n");
    Document document;
    const CommandOutcome outcome = openInputFile(document, path("big.iqx"));
    EXPECT_EQ(outcome.status, CommandOutcome::Status::Failed);
    EXPECT_EQ(outcome.message, "Файл «" + path("big.iqx").string() +
                                   "» не открыт: строка 7: число ступеней 500 больше допустимого "
                                   "(100).");
    EXPECT_EQ(document.field(InputField::Z), "1");
}

TEST_F(DocumentFiles, AnImportedDesignIsNoFilesAndAwaitsSaving) {
    Document document;
    // Gives the document a file and a clear flag first, so the checks below can show that the
    // import drops both.
    document.markSaved(path("before.iqx"));
    ASSERT_TRUE(importDetailedFile(
                    document, OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd")
                    .done());
    EXPECT_TRUE(document.inputFile().empty());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.field(InputField::Z), "2");
}

TEST(DocumentExamples, AnExampleKeepsTheHeaderTheUserTyped) {
    Document document(',');
    document.setField(InputField::Developer, "Петров П.П.");
    ASSERT_TRUE(loadExample(document, 1).done());
    EXPECT_EQ(document.field(InputField::Developer), "Петров П.П.");
    EXPECT_EQ(document.field(InputField::TurbineType), "К-800-240 ЛМЗ");
    EXPECT_EQ(document.field(InputField::Pk), "0,034");
    // An example number that does not exist is Refused, unlike an unreadable file, which is
    // Failed.
    EXPECT_EQ(loadExample(document, 3).status, CommandOutcome::Status::Refused);
}

TEST(DocumentSaving, ACountThatIsNoNumberIsToldBeforeTheDialog) {
    Document document;
    // The field keeps text that is not a number, so the count has to be checked again when saving.
    document.setField(InputField::Z, "abc");
    const StageCountForSaving z = stageCountForSaving(document);
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(z.error);
    EXPECT_EQ(*z.error, "«abc» — не целое число: \"Число ступеней в цилиндре\" (z)");
}

}  // namespace
}  // namespace offdesign
