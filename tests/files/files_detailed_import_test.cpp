/*
 * Feeds made-up detailed-calculation files to the import and checks which lines reach which fields
 * and cells of an input data set. DetailedFile composes the bytes, import() reads them into an
 * outcome and applies its effects to a set filled with marker texts, and the tests compare the
 * effects, the error or the resulting set. The markers carry the meaning: "before" in a field or "
 * " in a cell says the import left it alone, while "" says it took an empty value. The last test
 * converts such a file straight into an input data file.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "files/detailed_import.h"
#include "files/detailed_to_input.h"
#include "files/read_outcome.h"
#include "input/input_field.h"
#include "input/stage_row.h"

namespace offdesign::files {
namespace {

// Stage lines of the format and the stage-table row (0: a flow field) each one fills.
const std::map<int, int> kStageLineRows = {
    {30, 6},   {39, 7},   {57, 13},  {58, 14},  {59, 8},   {72, 0},  {85, 4},
    {87, 2},   {88, 5},   {90, 3},   {92, 18},  {95, 19},  {121, 1}, {126, 0},
    {131, 11}, {132, 12}, {134, 16}, {135, 20}, {144, 17},
};

// A detailed-calculation file of `z` stages; stage line L holds "L_k" for stage k, followed by
// one value too many and some words; every line that is not read holds a trap.
class DetailedFile {
  public:
    // The stage count is a text, so that a test can also pass "", "3.0" or "x". Traps go in first
    // and the lines that are read overwrite them, so a value taken from a wrong line shows up as
    // "trap".
    explicit DetailedFile(const std::string& z, int lineCount = 150) {
        for (int line = 1; line <= lineCount; ++line) lines_.push_back("trap trap trap trap");
        set(1, "1 Проект  ЦНД");
        set(2, "2 Курсовой проект");
        set(3, "3 Иванов И.И.");
        set(4, "4 К-300-240");
        set(5, "z " + z + " ступеней");
        set(6, "n0 50 1/с");
        set(9, "Pk 0.05 бар");
        for (const auto& [line, row] : kStageLineRows) {
            std::string text = "name";
            // Four values whatever z is: with z = 3 the text "121_4" is the surplus one, and
            // finding it in a cell would mean the reader ran past z.
            for (int k = 1; k <= 4; ++k)
                text += " " + std::to_string(line) + "_" + std::to_string(k);
            set(line, text + " хвост строки");
        }
    }
    void set(int line, const std::string& text) {
        // A line beyond the end is dropped, not appended, so a short file keeps its length; call
        // endAfter() last, since a later set() past the cut does nothing.
        if (line <= static_cast<int>(lines_.size()))
            lines_[static_cast<std::size_t>(line - 1)] = text;
    }
    void endAfter(int line) { lines_.resize(static_cast<std::size_t>(line)); }
    std::string bytes() const {
        std::string text;
        for (const std::string& line : lines_) text += line + "\r\n";
        return encodeCp1251(text).bytes;
    }

  private:
    std::vector<std::string> lines_;
};

// The outcome is kept beside the set, as the order and number of effects cannot be told from the
// set afterwards.
struct Imported {
    ReadOutcome outcome;
    InputDataSet data;
};

// Imports into a sheet that held a set before: blanked, with texts in every field.
Imported import(const std::string& bytes) {
    Imported result;
    for (const InputFieldInfo& field : kInputFields) result.data.text(field.id) = "before";
    blankStageTable(result.data);
    // The effects are applied even when the outcome holds an error, so the tests see what was
    // taken before the import stopped.
    result.outcome = readDetailedCalculationFile(bytes);
    applyTo(result.outcome, result.data);
    return result;
}

TEST(DetailedImport, PutsStageKIntoTheColumnHeadedK) {
    const Imported imported = import(DetailedFile("3").bytes());
    ASSERT_FALSE(imported.outcome.error);
    const InputDataSet& data = imported.data;
    // The file lists the stages in the flow's order, the sheets against it.
    EXPECT_EQ(data.stageColumns[2][0], "121_1");
    EXPECT_EQ(data.stageColumns[1][0], "121_2");
    EXPECT_EQ(data.stageColumns[0][0], "121_3");  // the first column: stage z, the last stage
    for (const auto& [line, row] : kStageLineRows) {
        if (row == 0) continue;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(data.stageCell(k, 3, row), std::to_string(line) + "_" + std::to_string(k))
                << "line " << line << ", stage " << k;
        }
        EXPECT_EQ(data.stageColumns[3][static_cast<std::size_t>(row - 1)], " ")
            << "the fourth value is not read";
    }
}

TEST(DetailedImport, TakesHeaderFlowDataAndTheLastStagesIkAndSumdH0) {
    const InputDataSet data = import(DetailedFile("3").bytes()).data;
    EXPECT_EQ(data.header.project, "Проект  ЦНД");
    EXPECT_EQ(data.header.workKind, "Курсовой проект");
    EXPECT_EQ(data.header.developer, "Иванов И.И.");
    EXPECT_EQ(data.header.turbineType, "К-300-240");
    EXPECT_EQ(data.flow.z, "3");
    EXPECT_EQ(data.flow.n0, "50");
    EXPECT_EQ(data.flow.pk, "0.05");  // copied as it stands, point included
    EXPECT_EQ(data.flow.ik, "72_3");
    EXPECT_EQ(data.flow.sumdH0, "126_3");
}

TEST(DetailedImport, LeavesFpuDkEAndTheNewModeAlone) {
    const Imported imported = import(DetailedFile("3").bytes());
    for (int stage = 1; stage <= 3; ++stage) {
        // The 17 table rows in kStageLineRows leave three of the 20 without a source line; these
        // must keep the blanking's " ", not become "".
        for (const StageRow row : {StageRow::Fpu, StageRow::dk, StageRow::e}) {
            EXPECT_EQ(imported.data.stageCell(stage, 3, static_cast<int>(row)), " ");
        }
    }
    EXPECT_EQ(imported.data.flow.n, "before");
    EXPECT_EQ(imported.data.flow.flowRatio, "before");
    // Effects in file order: header, z, n0, Pk, then the stage lines.
    ASSERT_EQ(imported.outcome.effects.size(), 4u + 3u + 17u * 3u + 2u);
    // Four header texts take effects 0 to 3, z is 4, n0 and Pk are 5 and 6, so cells start at 7.
    // The lowest stage line is 30, which fills row 6, and its first value belongs to stage 1.
    const auto* z = std::get_if<FieldAssignment>(&imported.outcome.effects[4]);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->field, InputField::Z);
    const auto* firstCell = std::get_if<CellAssignment>(&imported.outcome.effects[7]);
    ASSERT_TRUE(firstCell);
    EXPECT_EQ(*firstCell, (CellAssignment{1, 6, "30_1"}));
}

TEST(DetailedImport, MissingLinesReadAsEmptyTexts) {
    DetailedFile file("2");
    file.endAfter(100);
    const InputDataSet data = import(file.bytes()).data;
    EXPECT_EQ(data.stageCell(2, 2, 11), "");  // line 131 is missing
    EXPECT_EQ(data.stageCell(1, 2, 17), "");  // line 144 is missing
    EXPECT_EQ(data.stageCell(2, 2, 3), "90_2");
    EXPECT_EQ(data.flow.sumdH0, "");
    EXPECT_EQ(data.flow.ik, "72_2");
}

TEST(DetailedImport, ReadsOnlyTheLinesItNeeds) {
    DetailedFile file("2");
    file.set(7, std::string(100000, 'x'));  // an overlong line that is not read
    file.set(145, "name 145_1 145_2");
    const Imported imported = import(file.bytes());
    EXPECT_FALSE(imported.outcome.error);
    EXPECT_EQ(imported.data.stageCell(1, 2, 17), "144_1");
}

// Before it was refused, the import copied a NUL on into the input data file it wrote.
TEST(DetailedImport, RefusesANulByteInALineItReadsOnly) {
    DetailedFile file("2");
    file.set(7, std::string("unread \0 line", 13));
    file.set(121, std::string("G0 64,8 67\0,1", 14));
    const Imported imported = import(file.bytes());
    ASSERT_TRUE(imported.outcome.error);
    EXPECT_EQ(*imported.outcome.error,
              "строка 121 содержит нулевой байт, которого не бывает в текстовом файле");
    EXPECT_EQ(imported.data.stageCell(1, 2, 1), " ");
    EXPECT_TRUE(convertDetailedToInputFile(file.bytes()).error);
}

TEST(DetailedImport, StageCountLine) {
    const struct {
        const char* z;
        std::size_t effects;
        const char* error;
    } cases[] = {
        {"", 5, "строка 5: не задано: \"Число ступеней в цилиндре\" (z)"},
        {"3.0", 5, "строка 5: «3.0» — не целое число: \"Число ступеней в цилиндре\" (z)"},
        {"2000000000", 4, "строка 5: число ступеней 2000000000 больше допустимого (100)"},
        {"0", 7, nullptr},  // header, z, n0, Pk: no stage values, ik and SumdH0 untouched
        {"-1", 7, nullptr},
        {"100", 7 + 17 * 100 + 2, nullptr},
    };
    // Expected counts tell where the import stopped: 5 is the header and z, so a malformed count
    // is still put into its field, while 4 means one above the limit is not. With z = 100 there
    // are 7 + 1700 + 2 effects, although the stage lines hold just four values.
    for (const auto& c : cases) {
        const Imported imported = import(DetailedFile(c.z).bytes());
        EXPECT_EQ(imported.outcome.effects.size(), c.effects) << c.z;
        if (c.error) {
            ASSERT_TRUE(imported.outcome.error) << c.z;
            EXPECT_EQ(*imported.outcome.error, c.error);
            EXPECT_EQ(imported.data.flow.n0, "before") << "the import stops at line 5";
        } else {
            EXPECT_FALSE(imported.outcome.error) << c.z;
            EXPECT_EQ(imported.data.flow.n0, "50");
        }
        if (c.effects <= 7) {
            EXPECT_EQ(imported.data.flow.ik, "before") << c.z;
        }
    }
}

TEST(DetailedToInputFile, RowsTheImportLeavesBlankBecomeEmptyFields) {
    const ComposedFile file = convertDetailedToInputFile(DetailedFile("3").bytes());
    ASSERT_FALSE(file.error) << *file.error;
    const std::string text = decodeCp1251(file.bytes);
    EXPECT_NE(text.find("\r\n9  Частота вращения ротора в переменном режиме n= 1/с\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n12 121_3 121_2 121_1 Расход пара"), std::string::npos);
    EXPECT_NE(text.find("\r\n20    эквивалентная площадь уплотнений, EkvivalPloschadZazora"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n21    корневой диаметр, dk, м\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n26    парциальность ступени, e\r\n"), std::string::npos);

    // A count that is not a number must give an error and no bytes, so that no partial file can be
    // written.
    const ComposedFile refused = convertDetailedToInputFile(DetailedFile("x").bytes());
    ASSERT_TRUE(refused.error);
    EXPECT_TRUE(refused.bytes.empty());
}

}  // namespace
}  // namespace offdesign::files
