// The input's history: every change is a step that undo takes back and redo does again (a typed
// field one step, a pasted block, an open, an import or an example one step each), the file the
// input belongs to follows, and results calculated on a revision belong to it again when undo
// comes back to it. A file that does not read whole changes nothing.

#include <gtest/gtest.h>

#include <string>

#include "files/cp1251.h"
#include "input/input_field.h"
#include "session/calculate_command.h"
#include "session/document.h"
#include "session/input_file_commands.h"
#include "session/stage_table_commands.h"
#include "sheets/sheet_csv.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

// Everything a user could see change: the fields, every stage cell the store holds and the
// number of stage columns the sheets show.
struct Seen {
    std::vector<std::string> fields;
    std::vector<StageColumnTexts> stageColumns;
    int shownStages;
    std::filesystem::path file;
    bool modified;
    bool operator==(const Seen&) const = default;
};

Seen seen(const Document& document) {
    std::vector<std::string> fields;
    for (const InputFieldInfo& info : kInputFields) fields.push_back(document.field(info.id));
    return {fields, document.input().stageColumns, document.sheets().stageCount(),
            document.inputFile(), document.isModified()};
}

TEST(InputHistory, ACellEditIsUndoneAndRedone) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    const Seen before = seen(document);
    document.setStageCell(3, 13, "0,35");
    const Seen after = seen(document);
    EXPECT_EQ(document.undoName(), "ввод в ячейку");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(seen(document), before);
    EXPECT_EQ(document.redoName(), "ввод в ячейку");
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(seen(document), after);
    EXPECT_FALSE(document.canRedo());
}

// A field typed key by key is one step until the user leaves it.
TEST(InputHistory, KeystrokesInOneFieldAreOneStep) {
    Document document;
    const std::string start = document.field(InputField::FlowRatio);
    for (const char* text : {"0", "0,", "0,7"}) document.setField(InputField::FlowRatio, text);
    EXPECT_EQ(document.undoName(), "ввод «G/G0»");
    document.endTyping();
    document.setField(InputField::FlowRatio, "0,75");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.field(InputField::FlowRatio), "0,7");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.field(InputField::FlowRatio), start);
    EXPECT_FALSE(document.canUndo());

    // Another field ends the typing of the first.
    document.setField(InputField::Pk, "0,03");
    document.setField(InputField::N, "50");
    document.setField(InputField::Pk, "0,035");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.field(InputField::Pk), "0,03");
}

// The stage count resizes the sheets key by key; undo and redo show them as each step left them,
// the texts of the stages that dropped out still there.
TEST(InputHistory, TheStageCountComesBackWithItsColumns) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    const Seen six = seen(document);
    document.setField(InputField::Z, "");
    document.setField(InputField::Z, "2");
    document.setField(InputField::Z, "2x");  // not a count: the sheets stay at 2
    const Seen typed = seen(document);
    EXPECT_EQ(typed.shownStages, 2);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(seen(document), six);
    EXPECT_EQ(document.stageCell(6, 1), "64,8");
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(seen(document), typed);
}

TEST(InputHistory, APastedBlockIsOneStep) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    const Seen before = seen(document);
    // Two rows by three stages as a spreadsheet copies them, from stage 4 leftwards to stage 2;
    // the block's fourth column would fall beyond stage 1 and is left out.
    const auto block = tabSeparatedCells("1\t2\t3\t4\t5\r\n6\t7\t8\t9\t10\r\n");
    EXPECT_EQ(pasteIntoStageTable(document, 4, 19, block), 8);
    EXPECT_EQ(document.stageCell(4, 19), "1");
    EXPECT_EQ(document.stageCell(1, 19), "4");
    EXPECT_EQ(document.stageCell(1, 20), "9");
    EXPECT_EQ(document.undoName(), "вставка");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(seen(document), before);

    clearStageCells(document, {{1, 1}, {2, 1}, {7, 1}});
    EXPECT_EQ(document.stageCell(1, 1), "");
    EXPECT_EQ(document.stageCell(2, 1), "");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(seen(document), before);
}

TEST(TabSeparatedCells, SplitsAsASpreadsheetCopies) {
    using Block = std::vector<std::vector<std::string>>;
    EXPECT_EQ(tabSeparatedCells("a\tb\nc\td\n"), (Block{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(tabSeparatedCells("a\t\r\n\tb"), (Block{{"a", ""}, {"", "b"}}));
    EXPECT_EQ(tabSeparatedCells("one"), (Block{{"one"}}));
    EXPECT_EQ(tabSeparatedCells(""), Block{});
    EXPECT_EQ(tabSeparatedCells("\n"), Block{});
}

// Undo back to the revision a run was calculated on makes its results current again; a new edit
// after that is a revision of its own.
TEST(InputHistory, ResultsBelongToTheRevisionUndoComesBackTo) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    ASSERT_TRUE(calculate(document).done());
    ASSERT_TRUE(document.resultsCurrent());
    document.setStageCell(2, 1, "70");
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.resultsCurrent());
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    ASSERT_TRUE(document.undo());
    document.setStageCell(2, 1, "71");
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    EXPECT_FALSE(document.canRedo()) << "a new edit ends what redo could do";
}

// A run that stopped is stale too once the input changes after it.
TEST(InputHistory, AFailedRunIsStaleAfterAnEdit) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    document.setStageCell(4, 2, "абв");
    EXPECT_FALSE(calculate(document).done());
    EXPECT_EQ(document.resultsState(), ResultsState::Failed);
    ASSERT_TRUE(loadExample(document, 2).done());
    EXPECT_EQ(document.resultsState(), ResultsState::Stale);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.resultsState(), ResultsState::Failed);
}

class InputFileHistory : public test::TemporaryFolderTest {
  protected:
    std::filesystem::path saveExample(const std::string& name, int number) {
        Document source;
        EXPECT_TRUE(loadExample(source, number).done());
        EXPECT_TRUE(saveInputFile(source, path(name)).done());
        return path(name);
    }
};

// An open is one step: undo brings back the data, the file they belonged to and whether they were
// saved; redo opens again.
TEST_F(InputFileHistory, AnOpenIsOneStepWithItsFile) {
    const auto first = saveExample("first.iqx", 1);
    const auto second = saveExample("second.iqx", 2);
    Document document;
    ASSERT_TRUE(openInputFile(document, first).done());
    document.setField(InputField::FlowRatio, "0,7");
    const Seen typed = seen(document);
    ASSERT_TRUE(typed.modified);
    ASSERT_TRUE(openInputFile(document, second).done());
    const Seen opened = seen(document);
    EXPECT_EQ(opened.file, second);
    EXPECT_FALSE(opened.modified);
    EXPECT_EQ(document.undoName(), "открытие «second.iqx»");

    ASSERT_TRUE(document.undo());
    EXPECT_EQ(seen(document), typed);
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.inputFile(), first);
    EXPECT_FALSE(document.isModified()) << "back to what the first file holds";
    ASSERT_TRUE(document.redo());
    ASSERT_TRUE(document.redo());
    EXPECT_EQ(seen(document), opened);
}

// Saving marks the position that matches the file: undo away from it is a change, redo back is
// none.
TEST_F(InputFileHistory, UndoPastASaveIsAChange) {
    Document document;
    document.setField(InputField::Pk, "0,05");
    ASSERT_TRUE(saveInputFile(document, path("saved")).done());
    EXPECT_FALSE(document.isModified());
    ASSERT_TRUE(document.undo());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.inputFile(), path("saved.iqx")) << "a save is no step";
    ASSERT_TRUE(document.redo());
    EXPECT_FALSE(document.isModified());
    // Typing after the save is a step of its own, not the continuation of the one before it.
    document.setField(InputField::Pk, "0,06");
    ASSERT_TRUE(document.undo());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.field(InputField::Pk), "0,05");
}

TEST_F(InputFileHistory, AnImportAndAnExampleBelongToNoFile) {
    const auto saved = saveExample("saved.iqx", 1);
    Document document;
    ASSERT_TRUE(openInputFile(document, saved).done());
    ASSERT_TRUE(loadExample(document, 2).done());
    EXPECT_TRUE(document.inputFile().empty()) << "the title must not name the file replaced";
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.undoName(), "пример 2");
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.inputFile(), saved);
    EXPECT_FALSE(document.isModified());

    ASSERT_TRUE(importDetailedFile(
                    document, OFFDESIGN_SOURCE_DIR "/fuzz/corpus/detailed_import/two_stages.rpd")
                    .done());
    EXPECT_TRUE(document.inputFile().empty());
    EXPECT_TRUE(document.isModified());
    ASSERT_TRUE(document.undo());
    EXPECT_EQ(document.inputFile(), saved);
    EXPECT_EQ(document.field(InputField::Z), "6");
}

// A file is read and checked whole before anything changes: one that stops anywhere leaves the
// document as it was, history included, and the message names the file.
TEST_F(InputFileHistory, AFileThatDoesNotReadWholeChangesNothing) {
    const auto cp1251 = [](const std::string& text) { return files::encodeCp1251(text).bytes; };
    std::string cut = test::readFile(saveExample("cut.iqx", 2));
    std::string lines20;
    for (std::size_t at = 0, line = 0; line < 20; ++line) {
        const std::size_t end = cut.find("\r\n", at) + 2;
        lines20 += cut.substr(at, end - at);
        at = end;
    }
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"garbage.iqx", "garbage\r\nmore\r\n",
         "» не открыт: файл обрывается после строки 2 из 31: нет строк 3–31 (с «Разработчик» по "
         "«s» таблицы ступеней)."},
        {"cut.iqx", lines20,
         "» не открыт: файл обрывается после строки 20 из 31: нет строк 21–31 (с «dk» таблицы "
         "ступеней по «s» таблицы ступеней)."},
        {"count.iqx", cp1251("1 a\r\n2 b\r\n3 c\r\n4 d\r\n5 0,03\r\n6 50\r\n7 500\r\n"),
         "» не открыт: строка 7: число ступеней 500 больше допустимого (100)."},
        {"nul.iqx", std::string("1 a\r\n2 \0\r\n", 10),
         "» не открыт: строка 2 содержит нулевой байт, которого не бывает в текстовом файле."},
    };
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    document.setField(InputField::FlowRatio, "0,7");
    const Seen before = seen(document);
    const auto revision = document.inputRevision();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(path(c.name), c.bytes);
        const CommandOutcome outcome = openInputFile(document, path(c.name));
        EXPECT_EQ(outcome.status, CommandOutcome::Status::Failed);
        EXPECT_EQ(outcome.message, "Файл «" + path(c.name).string() + c.message);
        EXPECT_EQ(seen(document), before);
        EXPECT_EQ(document.inputRevision(), revision);
        EXPECT_EQ(document.undoName(), "ввод «G/G0»");
    }
}

// The oldest steps are forgotten past the bound; a save among them can no longer be reached.
TEST(InputHistory, IsBounded) {
    Document document;
    document.markSaved("a.iqx");
    for (std::size_t i = 0; i <= InputHistory::kMaxSteps; ++i) {
        document.setStageCell(1, 1, std::to_string(i));
    }
    int undone = 0;
    while (document.undo()) ++undone;
    EXPECT_EQ(undone, static_cast<int>(InputHistory::kMaxSteps));
    EXPECT_EQ(document.stageCell(1, 1), "0");
    EXPECT_TRUE(document.isModified());
}

// Opens record the whole stage table: many of them are bounded by the texts they changed.
TEST(InputHistory, IsBoundedByTheTextsItHolds) {
    Document document;
    const int loads = static_cast<int>(InputHistory::kMaxSteps);
    for (int i = 0; i < loads; ++i) ASSERT_TRUE(loadExample(document, 1 + i % 2).done());
    int undone = 0;
    while (document.undo()) ++undone;
    EXPECT_GT(undone, loads / 2);
    EXPECT_LT(undone, loads) << "some 250 texts a load";
}

TEST(InputHistory, ACancelledGroupLeavesNothing) {
    Document document;
    ASSERT_TRUE(loadExample(document, 1).done());
    const Seen before = seen(document);
    const auto revision = document.inputRevision();
    document.beginEdit("открытие");
    document.blankStageTable();
    document.setField(InputField::Z, "3");
    document.markSaved("b.iqx");
    document.cancelEdit();
    document.endEdit();
    EXPECT_EQ(seen(document), before);
    EXPECT_EQ(document.inputRevision(), revision);
    EXPECT_EQ(document.undoName(), "пример 1");
}

}  // namespace
}  // namespace offdesign
