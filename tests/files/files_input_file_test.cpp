/*
 * Checks the input data file from both sides: composeInputDataFile turns a data set into 31
 * numbered cp1251 lines, and readInputDataFile turns bytes into an ordered list of effects plus an
 * optional error. The first 11 lines hold the header and flow fields, the next 20 the rows of the
 * stage table, so row r is on line r + 11. Most checks run a set through the writer, the reader or
 * both and compare lines, effects or cells. Reading stops at the first error but keeps the effects
 * gathered so far, whereas a refused write gives no bytes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "files/cp1251.h"
#include "files/input_file_reader.h"
#include "files/input_file_writer.h"
#include "files/read_outcome.h"
#include "tests/support/numbered_lines.h"

namespace offdesign::files {
namespace {

// Encodes expected texts and input for the tests; the check inside makes a character that cp1251
// lacks fail here, with its text, rather than later as a puzzling mismatch.
std::string cp1251(const std::string& utf8) {
    const Cp1251Encoding encoded = encodeCp1251(utf8);
    EXPECT_FALSE(encoded.failure) << utf8;
    return encoded.bytes;
}

// The CR LF lines of a file, decoded; fails when a line lacks its CR.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        // Without this break the npos would wrap around in end + 2 and the loop would start again
        // near the beginning.
        if (end == std::string::npos) break;
        // The search looks for CR LF pairs, so a bare LF would otherwise pass unnoticed inside a
        // line.
        EXPECT_EQ(bytes.substr(at, end - at).find('\n'), std::string::npos);
        lines.push_back(decodeCp1251(bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines;
}

// Reads into a freshly blanked set, so a cell still holding " " was not assigned and one holding
// "" was read as empty. Effects are applied even after an error, which lets tests see how far
// reading got; pass outcome to get the error and the effects too.
InputDataSet readBack(const std::string& bytes, ReadOutcome* outcome = nullptr) {
    InputDataSet data;
    blankStageTable(data);
    const ReadOutcome read = readInputDataFile(bytes);
    applyTo(read, data);
    if (outcome) *outcome = read;
    return data;
}

// A six-stage set whose every cell is distinct, so that a shifted value shows: row r of the
// k-th value on its line (k = 4 for the last stage, 9 for the first) is "r,kE-1".
InputDataSet sixStages() {
    InputDataSet data;
    data.header = {"Проект", "Курсовой проект (работа)", "Фамилия И.О. группа V-1101",
                   "К-1000-65/3000 ЦНД"};
    data.flow = {"0,034", "50", "6", "2380", "48,5", "12,4", "0,8"};
    for (int stage = 1; stage <= 6; ++stage) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            // For example, row 9 of stage 6 is "9,4E-1" and of stage 1 "9,9E-1". Rows give the
            // part before the comma and stages the digit after it, so the 120 cells all differ.
            data.setStageCell(stage, 6, row,
                              std::to_string(row) + "," + std::to_string(10 - stage) + "E-1");
        }
    }
    return data;
}

TEST(InputFileWriter, WritesTheFirstExamplesLinesByteForByte) {
    InputDataSet data;
    data.flow.pk = "0,034";
    data.flow.z = "6";
    const char* g0[] = {"64,8", "67,1", "67,1", "72,2", "72,2", "234,9"};
    // The values are listed as the file prints them, last stage first, so the first goes to stage
    // 6 and 234,9 to stage 1.
    for (int k = 0; k < 6; ++k) data.setStageCell(6 - k, 6, 1, g0[k]);

    const ComposedFile file = composeInputDataFile(data, 6);
    ASSERT_FALSE(file.error) << *file.error;
    const std::string line5 = cp1251("5 0,034 Конечное давление цилиндра Pk= бар\r\n");
    const std::string line7 = cp1251("7 6 Число ступеней в цилиндре z=\r\n");
    const std::string line12 =
        cp1251("12 64,8 67,1 67,1 72,2 72,2 234,9 Расход пара в расчётном режиме, G0, кг/с\r\n");
    // The line break in front pins the match to the start of a line; without it "5 0,034" could
    // also match the end of a longer number such as 15.
    EXPECT_NE(file.bytes.find("\r\n" + line5), std::string::npos);
    EXPECT_NE(file.bytes.find("\r\n" + line7), std::string::npos);
    EXPECT_NE(file.bytes.find("\r\n" + line12), std::string::npos);
    // "бар" in cp1251, independent of the codec under test.
    EXPECT_NE(file.bytes.find("Pk= \xE1\xE0\xF0\r\n"), std::string::npos);
}

TEST(InputFileWriter, WritesThirtyOneLabelledLines) {
    const ComposedFile file = composeInputDataFile(sixStages(), 6);
    ASSERT_FALSE(file.error) << *file.error;
    const std::vector<std::string> lines = linesOf(file.bytes);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[0], "1 Проект");
    EXPECT_EQ(lines[3], "4 К-1000-65/3000 ЦНД");
    EXPECT_EQ(lines[5], "6 50 Частота вращения ротора в номинальном режиме n0= 1/с");
    EXPECT_EQ(lines[9], "10 12,4 Сумма внутренних потерь в последней ступени SumdH0= кДж/кг");
    EXPECT_EQ(lines[10], "11 0,8 Расход пара в переменном режиме в долях от G0 G/G0=");
    EXPECT_EQ(lines[19],
              "20 9,4E-1 9,5E-1 9,6E-1 9,7E-1 9,8E-1 9,9E-1 эквивалентная площадь уплотнений, "
              "EkvivalPloschadZazora, м2");
    EXPECT_EQ(lines[30],
              "31 20,4E-1 20,5E-1 20,6E-1 20,7E-1 20,8E-1 20,9E-1 зазор между "
              "диафрагмой и диском, s, мм");
    for (int n = 1; n <= 31; ++n) {
        EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)].rfind(std::to_string(n) + " ", 0), 0u);
    }
}

TEST(InputFile, SavedSetReadsBackWhole) {
    InputDataSet data = sixStages();
    // Header texts are free text, so blanks must survive at both ends and inside, unlike field
    // values, which lose their outer ones. An empty text must come back empty and not as its line
    // number.
    data.header.project = "  Расчёт  переменного режима ";  // leading, inner, trailing blanks
    data.header.developer = "";
    const ComposedFile file = composeInputDataFile(data, 6);
    ASSERT_FALSE(file.error) << *file.error;

    ReadOutcome outcome;
    const InputDataSet back = readBack(file.bytes, &outcome);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(back.header.project, data.header.project);
    EXPECT_EQ(back.header.workKind, data.header.workKind);
    EXPECT_EQ(back.header.developer, "");
    EXPECT_EQ(back.header.turbineType, data.header.turbineType);
    EXPECT_EQ(back.flow.pk, "0,034");
    EXPECT_EQ(back.flow.n0, "50");
    EXPECT_EQ(back.flow.z, "6");
    EXPECT_EQ(back.flow.ik, "2380");
    EXPECT_EQ(back.flow.n, "48,5");
    EXPECT_EQ(back.flow.sumdH0, "12,4");
    EXPECT_EQ(back.flow.flowRatio, "0,8");
    for (int stage = 1; stage <= 6; ++stage) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            // Since no two cells are alike, a shift by one stage or one row cannot pass as a
            // correct value.
            EXPECT_EQ(back.stageCell(stage, 6, row), data.stageCell(stage, 6, row))
                << "stage " << stage << " row " << row;
        }
    }
}

// The blanking leaves " " in every cell; written as it stood, a blank cell would become two
// fields and shift the rest of its row.
TEST(InputFile, BlankAndEmptyCellsAreWrittenAsEmptyFieldsAndKeepTheirColumns) {
    InputDataSet data;
    blankStageTable(data);
    data.flow.z = "3";
    data.flow.pk = " ";
    data.setStageCell(3, 3, 1, "64,8");
    data.setStageCell(1, 3, 1, "234,9");  // stage 2 keeps the blanking's " "
    data.setStageCell(2, 3, 2, "");       // an empty cell
    // Outer blanks are dropped on writing, so this cell becomes the single field 0,97; kept, they
    // would count as extra separators.
    data.setStageCell(1, 3, 2, " 0,97 ");

    const ComposedFile file = composeInputDataFile(data, 3);
    ASSERT_FALSE(file.error) << *file.error;
    const std::vector<std::string> lines = linesOf(file.bytes);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[4], "5  Конечное давление цилиндра Pk= бар");
    EXPECT_EQ(lines[11], "12 64,8  234,9 Расход пара в расчётном режиме, G0, кг/с");
    EXPECT_EQ(lines[12], "13   0,97 Коэф.скорости сопловой решётки, Fi0");
    EXPECT_EQ(lines[13], "14    Коэф.скорости рабочей решётки, Psi0");

    const InputDataSet back = readBack(file.bytes);
    EXPECT_EQ(back.stageCell(3, 3, 1), "64,8");
    // A blank cell goes out as " " and comes back as "": the round trip keeps its column, not its
    // text.
    EXPECT_EQ(back.stageCell(2, 3, 1), "");
    EXPECT_EQ(back.stageCell(1, 3, 1), "234,9");
    EXPECT_EQ(back.stageCell(3, 3, 2), "");
    EXPECT_EQ(back.stageCell(2, 3, 2), "");
    EXPECT_EQ(back.stageCell(1, 3, 2), "0,97");
    // With z = 3 the table columns 0 to 2 are filled; column 3 is the first that reading must
    // leave alone.
    EXPECT_EQ(back.stageColumns[3][1], " ");  // beyond z: the blanking's text, untouched
}

TEST(InputFileWriter, RefusesWhatTheFileCannotHoldAndNamesIt) {
    const struct {
        const char* what;
        void (*change)(InputDataSet&);
        const char* named;
    } cases[] = {
        {"check mark in the project", [](InputDataSet& d) { d.header.project = "Готово ✓"; },
         "Поле «Проект» содержит символ «✓» (U+2713), которого нет в кодировке Windows-1251; "
         "файл не записан."},
        {"CJK in a stage cell", [](InputDataSet& d) { d.setStageCell(6, 6, 1, "中"); },
         "Ячейка G0 ступени 6 содержит символ «中» (U+4E2D)"},
        {"invalid UTF-8", [](InputDataSet& d) { d.flow.ik = "23\xFF"; },
         "Поле «ik» содержит байты, которые не являются текстом в кодировке UTF-8"},
        {"line break in a header", [](InputDataSet& d) { d.header.turbineType = "К-300\nЦНД"; },
         "Поле «Тип турбины» содержит перевод строки; файл не записан."},
        {"space inside a flow value", [](InputDataSet& d) { d.flow.pk = " 0 034"; },
         "Поле «Pk» содержит пробел внутри значения «0 034»"},
        {"space inside a cell", [](InputDataSet& d) { d.setStageCell(1, 6, 20, "1 2"); },
         "Ячейка s ступени 1 содержит пробел внутри значения «1 2»"},
    };
    // Each case spoils one value of a fresh valid set, so the error can come from nothing else.
    // The expected text is searched for within the message, which lets some cases give just its
    // beginning; the bytes must be empty, so a refused set cannot leave a partial file.
    for (const auto& c : cases) {
        InputDataSet data = sixStages();
        c.change(data);
        const ComposedFile file = composeInputDataFile(data, 6);
        ASSERT_TRUE(file.error) << c.what;
        EXPECT_NE(file.error->find(c.named), std::string::npos) << c.what << ": " << *file.error;
        EXPECT_TRUE(file.bytes.empty()) << c.what;
    }
    // 100 is the largest count allowed, so 101 is the first one refused, and the message names the
    // count instead of a field.
    const ComposedFile tooMany = composeInputDataFile(sixStages(), 101);
    ASSERT_TRUE(tooMany.error);
    EXPECT_EQ(*tooMany.error, "Число ступеней 101 больше допустимого (100); файл не записан.");
}

// The stage count passed in decides how many values a row gets, not the z text of the set, which
// is still "6" here. With none, the label follows the number after a single space, and a negative
// count gives the same line as 0.
TEST(InputFileWriter, StageCountBelowOneWritesNoStageValues) {
    const ComposedFile file = composeInputDataFile(sixStages(), 0);
    ASSERT_FALSE(file.error);
    const std::vector<std::string> lines = linesOf(file.bytes);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[11], "12 Расход пара в расчётном режиме, G0, кг/с");
    EXPECT_EQ(linesOf(composeInputDataFile(sixStages(), -4).bytes)[11], lines[11]);
}

// The column of a stage depends on z, so z must be assigned before the cells: it is effect 6, and
// the cells begin at 11. Six stages give 11 + 20 * 6 = 131 effects.
TEST(InputFileReader, RestoresTheStageCountBeforeAnyStageCell) {
    const ReadOutcome outcome = readInputDataFile(composeInputDataFile(sixStages(), 6).bytes);
    ASSERT_FALSE(outcome.error);
    ASSERT_EQ(outcome.effects.size(), 11u + 20u * 6u);
    const InputField order[] = {
        InputField::Project, InputField::WorkKind, InputField::Developer, InputField::TurbineType,
        InputField::Pk,      InputField::N0,       InputField::Z,         InputField::Ik,
        InputField::N,       InputField::SumdH0,   InputField::FlowRatio};
    for (std::size_t i = 0; i < 11; ++i) {
        const auto* field = std::get_if<FieldAssignment>(&outcome.effects[i]);
        ASSERT_TRUE(field) << i;
        EXPECT_EQ(field->field, order[i]) << i;
    }
    // Row by row, from the last stage to the first.
    const auto* first = std::get_if<CellAssignment>(&outcome.effects[11]);
    const auto* second = std::get_if<CellAssignment>(&outcome.effects[12]);
    const auto* last = std::get_if<CellAssignment>(&outcome.effects.back());
    ASSERT_TRUE(first && second && last);
    EXPECT_EQ(*first, (CellAssignment{6, 1, "1,4E-1"}));
    EXPECT_EQ(*second, (CellAssignment{5, 1, "1,5E-1"}));
    EXPECT_EQ(*last, (CellAssignment{1, 20, "20,9E-1"}));
}

// An input data file's lines, 31 unless fewer are asked for.
std::string fileOfLines(const std::map<int, std::string>& given, int count = 31) {
    return test::fileOfLines(count, given);
}

// A file that ends early is damaged: it is refused, naming what it lacks, rather than read as
// empty values (a file cut at line 20 of 31 once opened without a word).
TEST(InputFileReader, AFileCutShortSaysWhatIsMissing) {
    const struct {
        std::string bytes;
        const char* error;  // nullptr: read whole
    } cases[] = {
        {fileOfLines({{7, "7 2 z="}}, 20),
         "файл обрывается после строки 20 из 31: нет строк 21–31 (с «dk» таблицы ступеней по «s» "
         "таблицы ступеней)"},
        {fileOfLines({{7, "7 2 z="}}, 30),
         "файл обрывается после строки 30 из 31: нет строки 31 "
         "(«s» таблицы ступеней)"},
        // The last line without its line end still counts.
        {fileOfLines({{7, "7 2 z="}}).substr(0, fileOfLines({{7, "7 2 z="}}).size() - 2), nullptr},
        {cp1251("1 П\r\n2 В"),
         "файл обрывается после строки 2 из 31: нет строк 3–31 (с «Разработчик» по «s» таблицы "
         "ступеней)"},
        {"", "файл пуст"},
        // Without a stage the stage lines are not needed.
        {fileOfLines({{7, "7 0 z="}}, 11), nullptr},
        {fileOfLines({{7, "7 0 z="}}, 10),
         "файл обрывается после строки 10 из 31: нет строк 11–31 (с «G/G0» по «s» таблицы "
         "ступеней)"},
    };
    for (const auto& c : cases) {
        const ReadOutcome outcome = readInputDataFile(c.bytes);
        if (c.error) {
            // Putting a text in place of a missing error makes an unexpectedly accepted file fail
            // with a readable difference, without dereferencing an empty optional.
            EXPECT_EQ(outcome.error.value_or("read whole"), c.error);
        } else {
            EXPECT_FALSE(outcome.error) << *outcome.error;
        }
    }
}

TEST(InputFileReader, IgnoresExtraValuesExtraLinesAndLineNumbers) {
    std::string text = "1 a\n2 b\n3 c\n4 d\nx 0,034\nx 50 n0=\nx 2\nx 1\nx 2\nx 3\nx 4\n";
    for (int row = 1; row <= kStageRowCount; ++row) {
        text += "? v" + std::to_string(row) + " w" + std::to_string(row) + " extra more label\n";
    }
    text += "32 ignored\n33 also ignored\n";
    ReadOutcome outcome;
    const InputDataSet data = readBack(cp1251(text), &outcome);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(outcome.effects.size(), 11u + 40u);
    EXPECT_EQ(data.flow.pk, "0,034");  // a flow line without trailer words
    EXPECT_EQ(data.flow.n0, "50");
    EXPECT_EQ(data.stageCell(2, 2, 20), "v20");
    EXPECT_EQ(data.stageCell(1, 2, 20), "w20");
    EXPECT_EQ(data.stageColumns[2][19], " ");
}

TEST(InputFileReader, StageCountLine) {
    const struct {
        const char* text;
        std::size_t effects;  // the header and flow lines up to z, z itself when assigned
        const char* error;    // nullptr: read on
    } cases[] = {
        {"", 7, "строка 7: не задано: \"Число ступеней в цилиндре\" (z)"},
        {"шесть", 7, "строка 7: «шесть» — не целое число: \"Число ступеней в цилиндре\" (z)"},
        {"6,0", 7, "строка 7: «6,0» — не целое число: \"Число ступеней в цилиндре\" (z)"},
        {"99999999999999999999", 7,
         "строка 7: «99999999999999999999» — не целое число: \"Число ступеней в цилиндре\" (z)"},
        {"2000000000", 6, "строка 7: число ступеней 2000000000 больше допустимого (100)"},
        {"101", 6, "строка 7: число ступеней 101 больше допустимого (100)"},
        {"100", 11 + 20 * 100, nullptr},
        {"+2", 11 + 20 * 2, nullptr},
        {"0", 11, nullptr},
        {"-3", 11, nullptr},
    };
    // A malformed count gives 7 effects: it is still put into the z field, so the user's text
    // stays visible, and then reading stops. One above 100 gives 6, as z is not assigned. Twenty
    // nines do not fit an integer and so count as no whole number, not as too many; "+2" is
    // accepted, and 0 or -3 read on without stages.
    for (const auto& c : cases) {
        const std::string bytes =
            fileOfLines({{7, "7 " + std::string(c.text) + " z="}, {8, "8 g"}, {12, "12 h"}});
        ReadOutcome outcome;
        const InputDataSet data = readBack(bytes, &outcome);
        EXPECT_EQ(outcome.effects.size(), c.effects) << c.text;
        if (c.error) {
            ASSERT_TRUE(outcome.error) << c.text;
            EXPECT_EQ(*outcome.error, c.error);
            EXPECT_EQ(data.stageColumns[0][0], " ") << "the stage table stays blank";
            EXPECT_EQ(data.flow.ik, "") << "reading stops at line 7";
        } else {
            EXPECT_FALSE(outcome.error) << c.text;
            EXPECT_EQ(data.flow.ik, "g") << c.text;
        }
    }
}

TEST(InputFileReader, RefusesAnOverlongLineItUses) {
    const std::string bytes =
        "1 a\r\n2 " + std::string(70000, 'x') + "\r\n3 c\r\n4 d\r\n5 e\r\n6 f\r\n7 1\r\n";
    const ReadOutcome outcome = readInputDataFile(bytes);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, "строка 2 длиннее 65536 байт");
    EXPECT_EQ(outcome.effects.size(), 1u);
}

// A NUL byte in Pk once reached the calculation, whose message then ended at the NUL.
TEST(InputFileReader, RefusesALineWithANulByte) {
    // The length is given because a plain literal would end at the NUL, leaving "5 0,0" as the
    // last line. The four effects are the header texts; Pk itself must not be assigned.
    const std::string bytes("1 a\r\n2 b\r\n3 c\r\n4 d\r\n5 0,0\0 34 Pk= bar\r\n6 f\r\n7 1\r\n", 43);
    const ReadOutcome outcome = readInputDataFile(bytes);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error,
              "строка 5 содержит нулевой байт, которого не бывает в текстовом файле");
    EXPECT_EQ(outcome.effects.size(), 4u);
}

TEST(InputFileWriter, RefusesANulByteItsReaderWouldRefuse) {
    InputDataSet data = sixStages();
    // The literal is split because "\034" in one piece would be a single octal escape, with no NUL
    // in it. The length is given so that the string does not end at the NUL.
    data.flow.pk = std::string(
        "0,0\0"
        "34",
        5);
    const ComposedFile file = composeInputDataFile(data, 6);
    ASSERT_TRUE(file.error);
    EXPECT_EQ(*file.error, "Поле «Pk» содержит нулевой байт; файл не записан.");
}

}  // namespace
}  // namespace offdesign::files
