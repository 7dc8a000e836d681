#include "results/results_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/cp1251.h"

namespace offdesign {
namespace {

// A sheet of two stages with cells in rows 1 and 26 only (the rest never written).
TextGrid twoStageSheet() {
    // Row 0 and the first four columns hold no stage results, so 27 rows by 6 columns leave 26
    // result rows for two stages. Column 4 is stage 2 and column 5 is stage 1.
    TextGrid sheet(27, 6);
    sheet.setCell(4, 1, "251,3");
    sheet.setCell(5, 1, "240,17");
    sheet.setCell(4, 26, "1,234E+03");
    return sheet;
}

HeaderTexts header() {
    return {"Расчёт переменного режима ступеней", "Курсовой проект (работа)",
            "Фамилия И.О. группа V-1101", "К-1000-65/3000 ЦНД"};
}

FlowTexts flow() { return {"0,034", "50", "2", "2380", "48,5", "12,4", "0,8"}; }

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Each pass takes the bytes up to the next CR LF and steps over its two bytes. Text after the
    // last CR LF is not returned, but it leaves at short of the size, which the check after the
    // loop reports.
    for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(files::decodeCp1251(bytes.substr(at, end - at)));
    }
    EXPECT_EQ(at, bytes.size()) << "the last line ends with CR LF";
    return lines;
}

TEST(ResultsFile, WritesThirtySevenLinesByteForByte) {
    const std::string expected =
        "1 Расчёт переменного режима ступеней\r\n"
        "2 Курсовой проект (работа)\r\n"
        "3 Фамилия И.О. группа V-1101\r\n"
        "4 К-1000-65/3000 ЦНД\r\n"
        "5 0,034 Конечное давление цилиндра Pk= бар\r\n"
        "6 50 Частота вращения ротора в номинальном режиме n0= 1/с\r\n"
        "7 2 Число ступеней в цилиндре z=\r\n"
        "8 2380 Конечная энтальпия цилиндра ik= кДж/кг\r\n"
        "9 48,5 Частота вращения ротора в переменном режиме n= 1/с\r\n"
        "10 12,4 Сумма внутренних потерь в последней ступени SumdH0= кДж/кг\r\n"
        "11 0,8 Расход пара в переменном режиме в долях от G0 G/G0=\r\n"
        "12 251,3 240,17 Абсолютная скорость входа потока в СР, с1, м/с\r\n"
        "13   Угол направления с1, alfa1, град\r\n"
        "14   Относит. скорость выхода потока из СР, w1, м/с\r\n"
        "15   Угол направления w1, beta1, град\r\n"
        "16   Окружная скорость движения потока в СР, u1, м/с\r\n"
        "17   Абсол. скорость входа потока в РР, c2, м/с\r\n"
        "18   Угол направления с2, alfa2, град\r\n"
        "19   Относит. скорость выхода потока из РР, w2, м/с\r\n"
        "20   Угол направления w2, beta2, град\r\n"
        "21   Окружная скорость движения потока в РР, u2, м/с\r\n"
        "22   Теплоперепад сопловой решётки, h0c, кДж/кг\r\n"
        "23   Теплоперепад рабочей решётки, h0p, кДж/кг\r\n"
        "24   Теплоперепад ступени, h0, кДж/кг\r\n"
        "25   Потери в сопловой решётке, dHc, кДж/кг\r\n"
        "26   Потери в рабочей решётке, dHp, кДж/кг\r\n"
        "27   Энергия входной скорости в ступень, dHвх.с, кДж/кг\r\n"
        "28   Потери от влажности, dHвл, кДж/кг\r\n"
        "29   Потери на трение диска о пар, dHтр, кДж/кг\r\n"
        "30   Потери от парциального подвода пара, dHпарц, кДж/кг\r\n"
        "31   Потери через диафрагменное уплотнение, dHду, кДж/кг\r\n"
        "32   Потери через периферийное уплотнение, dHпу, кДж/кг\r\n"
        "33   Потери с выходной скоростью, dHвс, кДж/кг\r\n"
        "34   Внутренний теплоперепад ступени, hi, кДж/кг\r\n"
        "35   Относительный лопаточный КПД, КПДол, доля\r\n"
        "36   Внутренний относительный КПД, КПДoi, доля\r\n"
        "37 1,234E+03  Мощность ступени, Pi, кВт\r\n";
    const files::ComposedFile file = composeResultsFile(header(), flow(), 2, twoStageSheet());
    ASSERT_FALSE(file.error) << *file.error;
    // The expected text is encoded before comparing, because the literal is not in cp1251 while
    // the file's bytes are.
    EXPECT_EQ(file.bytes, files::encodeCp1251(expected).bytes);
    EXPECT_EQ(linesOf(file.bytes).size(), 37u);
}

// Look-alike letters, checked on the bytes: Cyrillic "с" is 0xF1 in cp1251, Latin "c" is 0x63.
TEST(ResultsFile, LabelsKeepTheirLookAlikeLetters) {
    // With no stages there are no cells, so each result line is its number and label alone.
    const std::string bytes = composeResultsFile(header(), flow(), 0, TextGrid(27, 4)).bytes;
    // Finds line n by skipping n - 1 line ends. The bytes stay undecoded so that the searches can
    // tell a Cyrillic letter from its Latin twin.
    const auto line = [&](int n) {
        std::size_t at = 0;
        for (int i = 1; i < n; ++i) at = bytes.find("\r\n", at) + 2;
        return bytes.substr(at, bytes.find("\r\n", at) - at);
    };
    // The literal is split after \xF1 because a hex escape takes every hex digit that follows;
    // unsplit, the 1 would become part of the escape.
    EXPECT_NE(line(12).find(", \xF1"
                            "1, "),
              std::string::npos);  // с1
    EXPECT_NE(line(13).find(" \xF1"
                            "1, "),
              std::string::npos);                          // с1
    EXPECT_NE(line(17).find(" c2, "), std::string::npos);  // c2, Latin
    EXPECT_NE(line(18).find(" \xF1"
                            "2, "),
              std::string::npos);  // с2
    EXPECT_NE(line(22).find(" h0c, "), std::string::npos);
    EXPECT_NE(line(25).find(" dHc, "), std::string::npos);
    EXPECT_NE(line(26).find(" dHp, "), std::string::npos);
    EXPECT_NE(line(27).find(" dH\xE2\xF5.\xF1, "), std::string::npos);       // dHвх.с
    EXPECT_NE(line(35).find(" \xCA\xCF\xC4\xEE\xEB, "), std::string::npos);  // КПДол
    EXPECT_NE(line(36).find(" \xCA\xCF\xC4oi, "), std::string::npos);        // КПДoi
    EXPECT_NE(line(6).find(" 1/\xF1"), std::string::npos);                   // 1/с
}

TEST(ResultsFile, StageCountDecidesTheCellsOfEachLine) {
    const struct {
        // Passed as the count in place of the sheet's own two stages. At 3 the sheet has no column
        // for the last cell, which is written as empty and adds one blank; a negative count writes
        // no cells, just as 0 does.
        int z;
        const char* line12;
    } cases[] = {
        {2, "12 251,3 240,17 Абсолютная скорость входа потока в СР, с1, м/с"},
        {3, "12 251,3 240,17  Абсолютная скорость входа потока в СР, с1, м/с"},
        {0, "12 Абсолютная скорость входа потока в СР, с1, м/с"},
        {-5, "12 Абсолютная скорость входа потока в СР, с1, м/с"},
    };
    for (const auto& c : cases) {
        const files::ComposedFile file = composeResultsFile(header(), flow(), c.z, twoStageSheet());
        ASSERT_FALSE(file.error);
        EXPECT_EQ(linesOf(file.bytes)[11], c.line12) << c.z;
    }
    // Before any calculation the cells are empty: one blank each.
    const std::vector<std::string> empty =
        linesOf(composeResultsFile(header(), flow(), 2, TextGrid(27, 6)).bytes);
    EXPECT_EQ(empty[11], "12   Абсолютная скорость входа потока в СР, с1, м/с");
}

TEST(ResultsFile, RefusesWhatCp1251CannotHoldAndNamesIt) {
    TextGrid sheet = twoStageSheet();
    sheet.setCell(5, 3, "≈12");
    const files::ComposedFile cell = composeResultsFile(header(), flow(), 2, sheet);
    ASSERT_TRUE(cell.error);
    EXPECT_NE(cell.error->find("Ячейка листа результатов в строке 3 ступени 1 содержит символ "
                               "«≈» (U+2248)"),
              std::string::npos)
        << *cell.error;
    // A refusal leaves no partial output: one character that cannot be encoded empties the whole
    // result.
    EXPECT_TRUE(cell.bytes.empty());

    HeaderTexts text = header();
    text.developer = "Иванов ✓";
    const files::ComposedFile field = composeResultsFile(text, flow(), 2, twoStageSheet());
    ASSERT_TRUE(field.error);
    EXPECT_NE(field.error->find("Поле «Разработчик»"), std::string::npos);

    // These texts all encode, and a count beyond the sheet's columns is accepted at 3, so it is
    // the size of the count that must bring the error.
    EXPECT_TRUE(composeResultsFile(header(), flow(), 2000000000, twoStageSheet()).error);
}

TEST(ResultsFile, CellsAreWrittenAsTheSheetHoldsThem) {
    TextGrid sheet(27, 6);
    sheet.setCell(4, 2, "1 2");
    sheet.setCell(5, 2, " ");
    const std::vector<std::string> lines =
        linesOf(composeResultsFile(header(), flow(), 2, sheet).bytes);
    // Cells are neither trimmed nor quoted. After "1 2" come its separator, the blank that is the
    // second cell, and that cell's separator, making three blanks; an empty second cell would give
    // two.
    EXPECT_EQ(lines[12], "13 1 2   Угол направления с1, alfa1, град");
}

}  // namespace
}  // namespace offdesign
