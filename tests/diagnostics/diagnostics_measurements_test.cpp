// Measurement files as users write them (a spreadsheet's CSV, decimal commas or points, quotes,
// a byte order mark) and as they get them wrong: every refusal names the line and the column.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

// Checks the whole way from file text to measurements and back: the text is split into a table of
// headings and cells, the table is turned into loads, and loads are written out again as text.
// Most cases go through this helper, which runs the two reading steps in order and hands back an
// error from either one in the same result, so a test needn't know which step refused. Without a
// stage count it assumes 6, which is why p1_6 is accepted and p0_7 refused. Other cases call the
// table step directly with typed cells, or check the date functions that group loads into tests.
MeasurementsRead readFile(const std::string& text, int stageCount = 6) {
    const files::MeasurementTableRead table = files::readMeasurementTable(text);
    if (!table.table) return {std::nullopt, table.error, {}, {}};
    return measurementsOf(*table.table, stageCount, LoadPlaces::FileLines);
}

TEST(MeasurementFile, ReadsASpreadsheetsCsv) {
    // One text mixes the accepted habits: a byte order mark, CRLF line ends, quoted and bare
    // cells, decimal commas and points, blanks around a number, an empty line between rows, and a
    // last row with two fields under six headings.
    const std::string text =
        "\xEF\xBB\xBF\"G/G0\";\"Pk\";\"i0\";\"p0_1\";\"p0_6\";\"p1_6\"\r\n"
        "\"0,6\";\"0,034\";\"2924,4\";\"2,3057\";\"0,084428\";\"\"\r\n"
        "\r\n"
        "0.8; 0.036 ;;2.9;0.11;0.05\r\n"
        "1;0,04\r\n";
    const MeasurementsRead read = readFile(text);
    ASSERT_TRUE(read.measurements) << read.error.value_or("");
    const Measurements& m = *read.measurements;
    EXPECT_EQ(m.stageCount, 6);
    // An ASSERT, not an EXPECT: the lines below index the loads and must not run if there are
    // fewer. Three is also the proof that the empty line made no load of its own.
    ASSERT_EQ(m.loads.size(), 3u);
    // Exact equality without a tolerance is meant: "0,6" has to give the very double that the
    // literal 0.6 gives.
    EXPECT_EQ(m.loads[0].flowRatio, 0.6);
    EXPECT_EQ(m.loads[0].inletEnthalpy, 2924.4);
    // Stages count from 1 in the headings and from 0 in the arrays, so p0_1 lands in element 0 and
    // p0_6 in element 5.
    EXPECT_EQ(m.loads[0].inletPressures[0], 2.3057);
    EXPECT_EQ(m.loads[0].inletPressures[5], 0.084428);
    // The file has no p0_3 column at all. The stage still has its element, left without a value,
    // just as for an empty cell.
    EXPECT_FALSE(m.loads[0].inletPressures[2]);
    EXPECT_FALSE(m.loads[0].gapPressures[5]);  // an empty cell: not measured
    EXPECT_EQ(m.loads[1].exitPressure, 0.036);
    EXPECT_FALSE(m.loads[1].inletEnthalpy);
    EXPECT_EQ(m.loads[1].gapPressures[5], 0.05);
    EXPECT_EQ(m.loads[2].flowRatio, 1.0);  // the trailing fields a spreadsheet drops
    EXPECT_FALSE(m.loads[2].speed);
}

TEST(MeasurementFile, WritesWhatItReadsBack) {
    Measurements m;
    m.stageCount = 3;
    LoadMeasurement load;
    load.flowRatio = 0.7;
    load.exitPressure = 0.034;
    load.speed = 50;
    load.inletTemperatures = {227.25, std::nullopt, std::nullopt};
    // This sum is not the double nearest to 0.3. Writing it with fewer than 17 significant digits
    // would read back as another number and fail the comparison below.
    load.inletPressures = {2.3057, std::nullopt, 0.1 + 0.2};  // 0.30000000000000004 exactly
    load.gapPressures = {std::nullopt, 1.0 / 3, std::nullopt};
    // Both loads start as copies, and only the second gets another flow ratio, so the first can
    // still be compared with the local load after reading back.
    m.loads = {load, load};
    m.loads[1].flowRatio = 1.1;
    // The comma here is the decimal mark, not the field separator: fields still come out split by
    // semicolons, as the next checks show.
    const std::string text = files::measurementTableText(measurementTable(m, ','));
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    // Columns without a value in either load are left out, so p0_2, t0_2, t0_3, p1_1 and p1_3 are
    // absent, as are the date, i0 and tk. The closing line end in the searched text makes sure
    // that nothing follows p1_2.
    EXPECT_NE(text.find("\"G/G0\";\"Pk\";\"n\";\"p0_1\";\"p0_3\";\"t0_1\";\"p1_2\"\n"),
              std::string::npos)
        << text;
    // The piece searched for stops before the p1_2 cell, which holds 1/3; the exact comparison
    // after reading back covers its digits.
    EXPECT_NE(text.find("\"0,7\";\"0,034\";\"50\";\"2,3057\";\"0,30000000000000004\";\"227,25\""),
              std::string::npos)
        << text;
    const MeasurementsRead read = readFile(text, 3);
    ASSERT_TRUE(read.measurements) << read.error.value_or("");
    ASSERT_EQ(read.measurements->loads.size(), 2u);
    const LoadMeasurement& back = read.measurements->loads[0];
    // Whole arrays are compared, so a missing value must come back missing and at the same stage,
    // not merely the given numbers.
    EXPECT_EQ(back.inletPressures, load.inletPressures);
    EXPECT_EQ(back.gapPressures, load.gapPressures);
    EXPECT_EQ(back.inletTemperatures, load.inletTemperatures);
    EXPECT_EQ(read.measurements->loads[1].flowRatio, 1.1);
}

// The tail shared by the unknown-heading messages. It is compared letter for letter, so a heading
// added to the reader's list has to be added here too.
constexpr const char* kAllowed =
    "Дата, G/G0, Pk, n, i0, tk, p0_1 … p0_z, t0_1 … t0_z (t0 — то же, что t0_1) и p1_1 … p1_z";

// One refused file and the full message expected for it. The message is a std::string because some
// cases build it by joining kAllowed to other text.
struct BadFile {
    const char* what;
    const char* text;
    std::string message;
};

class BadMeasurementFile : public testing::TestWithParam<BadFile> {};

// Each case is read with the default 6 stages and must give no measurements and exactly the stated
// text. A missing error is compared as an empty string, so it shows as a plain mismatch with the
// case's label.
TEST_P(BadMeasurementFile, SaysWhereInRussian) {
    const BadFile& c = GetParam();
    const MeasurementsRead read = readFile(c.text);
    EXPECT_FALSE(read.measurements) << c.what;
    EXPECT_EQ(read.error.value_or(""), c.message) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeasurementFile,
    testing::Values(
        BadFile{"no Pk column", "G/G0;p0_1\n0,6;2,3\n", "нет столбца «Pk»"},
        BadFile{"letters", "G/G0;Pk;p0_1;p0_2\n0,6;0,034;2,3;1,5\n0,7;0,034;2,4;абв\n",
                "строка 3, столбец «p0_2»: «абв» — не число"},
        BadFile{"negative pressure", "G/G0;Pk;p0_4\n0,6;0,034;-0,87\n",
                "строка 2, столбец «p0_4»: -0,87 — давление должно быть больше нуля"},
        BadFile{"more stages than z", "G/G0;Pk;p0_7\n0,6;0,034;1\n",
                "столбец «p0_7»: в исходных данных 6 ступеней, ступени 7 нет"},
        BadFile{"unknown heading", "G/G0;Pk;P0_1\n0,6;0,034;1\n",
                std::string("столбец 3: неизвестный заголовок «P0_1»; допустимы ") + kAllowed},
        BadFile{"repeated heading", "G/G0;Pk;p0_1;p0_1\n", "столбец «p0_1» повторяется"},
        BadFile{"stage zero", "G/G0;Pk;p0_0\n",
                std::string("столбец 3: неизвестный заголовок «p0_0»; допустимы ") + kAllowed},
        BadFile{"negative stage", "G/G0;Pk;p1_-1\n0,6;0,034;1\n",
                std::string("столбец 3: неизвестный заголовок «p1_-1»; допустимы ") + kAllowed},
        BadFile{"no flow in a row", "G/G0;Pk;p0_1\n;0,034;2\n", "строка 2: не задано G/G0"},
        BadFile{"zero flow", "G/G0;Pk\n0;0,034\n",
                "строка 2, столбец «G/G0»: 0 — значение должно быть больше нуля"},
        BadFile{"t0 without p0_1", "G/G0;Pk;t0;p0_2\n0,6;0,034;230;1,5\n",
                "строка 2: t0 задана без p0_1 — энтальпия перед ступенью 1 определяется по "
                "давлению и температуре"},
        BadFile{"i0 and t0", "G/G0;Pk;i0;t0;p0_1\n0,6;0,034;2924;227;2,3\n",
                "строка 2: заданы и i0, и t0 — оставьте одно из них"},
        BadFile{"temperature off the tables", "G/G0;Pk;t0;p0_1\n0,6;0,034;900;2,3\n",
                "строка 2, столбец «t0»: 900 — температура вне области свойств пара (0…800 °C)"},
        BadFile{"pressure below the tables", "G/G0;Pk;p0_1;p0_2\n0,6;0,034;2,3;1e-10\n",
                "строка 2, столбец «p0_2»: 1e-10 — давление вне области свойств пара (от 1 Па "
                "до 1000 бар)"},
        BadFile{"exit pressure at the smallest double", "G/G0;Pk\n0,6;1e-300\n",
                "строка 2, столбец «Pk»: 1e-300 — давление вне области свойств пара (от 1 Па до "
                "1000 бар)"},
        BadFile{"gap pressure above the tables", "G/G0;Pk;p1_1\n0,6;0,034;1500\n",
                "строка 2, столбец «p1_1»: 1500 — давление вне области свойств пара (от 1 Па до "
                "1000 бар)"},
        BadFile{"too many fields", "G/G0;Pk\n0,6;0,034;2\n", "строка 2: полей 3, а заголовков 2"},
        BadFile{"quote left open", "G/G0;Pk\n\"0,6;0,034\n", "строка 2: кавычка поля не закрыта"},
        BadFile{"no loads", "G/G0;Pk\n\n",
                "в файле нет ни одной нагрузки: после строки заголовков нет строк"},
        BadFile{"empty file", "\xEF\xBB\xBF", "файл пуст: нет строки заголовков"},
        BadFile{"cp1251 text", "G/G0;Pk;p0_1\n0,6;0,034;\xE0\xE1\xE2\n",
                "файл не в кодировке UTF-8 (сохраните его как «CSV, UTF-8»)"},
        // The separators.
        BadFile{"decimal commas between commas", "G/G0,Pk,p0_1\n0,6,0,034,2,3\n",
                "строка 2: полей 6, а заголовков 3 — поля разделены запятой (так в строке "
                "заголовков), а запятая стоит и в числах: при разделителе «,» десятичный "
                "разделитель — точка (или числа в кавычках); либо сохраните файл с разделителем "
                "«;»"},
        BadFile{"rows split otherwise than the headings", "G/G0\tPk\tp0_1\n0,6;0,034;2,3\n",
                "строка 2, столбец «G/G0»: «0,6;0,034;2,3» — не число — похоже, поля в этой "
                "строке разделены иначе, чем в строке заголовков"},
        BadFile{"quoted fields split by another separator", "G/G0;Pk\n\"0,6\",\"0,034\"\n",
                "строка 2: после закрывающей кавычки поля — лишний текст «,»: в строке заголовков "
                "поля разделены знаком «;»"},
        BadFile{"headings split by blanks", "G/G0 Pk p0_1\n0,6 0,034 2,3\n",
                std::string("столбец 1: неизвестный заголовок «G/G0 Pk p0_1»; допустимы ") +
                    kAllowed +
                    " (поля строки заголовков разделяются знаком «;», «,» или табуляцией)"},
        // Temperatures and dates.
        BadFile{"t0_3 without p0_3", "G/G0;Pk;t0_3;p0_2\n0,6;0,034;230;1,5\n",
                "строка 2: t0_3 задана без p0_3 — энтальпия перед ступенью 3 определяется по "
                "давлению и температуре"},
        BadFile{"t0 and t0_1", "G/G0;Pk;t0;t0_1\n",
                "столбцы «t0» и «t0_1» — одна и та же величина"},
        BadFile{"i0 and t0_1", "G/G0;Pk;i0;t0_1;p0_1\n0,6;0,034;2924;227;2,3\n",
                "строка 2: заданы и i0, и t0_1 — оставьте одно из них"},
        BadFile{"tk off the tables", "G/G0;Pk;tk\n0,6;0,034;-5\n",
                "строка 2, столбец «tk»: -5 — температура вне области свойств пара (0…800 °C)"},
        BadFile{"a date that does not exist", "Дата;G/G0;Pk\n31.02.2026;0,6;0,034\n",
                "строка 2, столбец «Дата»: «31.02.2026» — такой даты нет"},
        BadFile{"not a date", "Дата;G/G0;Pk\n12/03/2026;0,6;0,034\n",
                "строка 2, столбец «Дата»: «12/03/2026» — не дата: нужно ДД.ММ.ГГГГ или "
                "ГГГГ-ММ-ДД, можно с ЧЧ:ММ"},
        BadFile{"an hour that does not exist", "Дата;G/G0;Pk\n2026-03-12 24:10;0,6;0,034\n",
                "строка 2, столбец «Дата»: «2026-03-12 24:10» — такого времени суток нет"},
        BadFile{"dates out of order",
                "Дата;G/G0;Pk\n12.03.2026;0,6;0,034\n12.03.2026;0,8;0,034\n01.02.2026;0,6;0,034\n",
                "строка 4, столбец «Дата»: 01.02.2026 раньше 12.03.2026 в строке 3 — испытания "
                "должны идти по порядку дат, нагрузки одного испытания подряд"},
        BadFile{"a test's loads apart",
                "Дата;G/G0;Pk\n12.03.2026;0,6;0,034\n14.03.2026;0,6;0,034\n12.03.2026;0,8;0,034\n",
                "строка 4, столбец «Дата»: 12.03.2026 раньше 14.03.2026 в строке 3 — испытания "
                "должны идти по порядку дат, нагрузки одного испытания подряд"},
        BadFile{"a test without a load", "Дата;G/G0;Pk\n12.03.2026;0,6;0,034\n14.03.2026;;\n",
                "строка 3: испытание 14.03.2026 без нагрузки — в строке только дата"},
        BadFile{
            "a row without its date", "Дата;G/G0;Pk\n12.03.2026;0,6;0,034\n;0,8;0,034\n",
            "строка 3: не задана дата — в файле со столбцом «Дата» она нужна в каждой строке"}));

// Spreadsheets separate fields by ";", "," or tabs; the heading row tells which. LibreOffice's
// default export of the shipped file (commas, numbers quoted) reads to the same loads.
TEST(MeasurementFile, TheHeadingRowTellsTheSeparator) {
    // With tabs between fields, decimal commas need no quotes.
    const MeasurementsRead tabs = readFile("G/G0\tPk\tp0_1\n0,6\t0,034\t2,3\n");
    ASSERT_TRUE(tabs.measurements) << tabs.error.value_or("");
    EXPECT_EQ(tabs.measurements->loads[0].inletPressures[0], 2.3);
    // When the comma separates fields, a number needs a decimal point, as in the first row, or
    // quotes around its decimal comma, as in the second.
    const MeasurementsRead commas =
        readFile("G/G0,Pk,p0_1\n0.6,0.034,2.3\n\"0,8\",0.034,\"2,9\"\n");
    ASSERT_TRUE(commas.measurements) << commas.error.value_or("");
    EXPECT_EQ(commas.measurements->loads[1].flowRatio, 0.8);
    EXPECT_EQ(commas.measurements->loads[1].inletPressures[0], 2.9);

    // Two functions of the same name meet here: the one in the test namespace fetches the file's
    // text from disk, and the local one parses that text.
    const auto read = [](const std::filesystem::path& path) {
        return readFile(test::readFile(path));
    };
    // The path is built from a macro that must be defined when compiling, so the test doesn't
    // depend on the folder it is run from.
    const std::filesystem::path root(OFFDESIGN_SOURCE_DIR);
    const MeasurementsRead shipped = read(root / "dist/examples/example-1-measurements.csv");
    const MeasurementsRead exported =
        read(root / "tests/fixtures/example-1-measurements-libreoffice.csv");
    ASSERT_TRUE(shipped.measurements && exported.measurements) << exported.error.value_or("");
    ASSERT_EQ(exported.measurements->loads.size(), 3u);
    for (size_t l = 0; l < 3; ++l) {
        const LoadMeasurement& a = shipped.measurements->loads[l];
        const LoadMeasurement& b = exported.measurements->loads[l];
        EXPECT_EQ(a.flowRatio, b.flowRatio);
        EXPECT_EQ(a.inletEnthalpy, b.inletEnthalpy);
        EXPECT_EQ(a.inletPressures, b.inletPressures);
    }
}

// A machine's history: dated tests (either form, a time allowed), temperatures before the
// stages ("t0" the same as "t0_1") and after the last.
TEST(MeasurementFile, DatesGroupTheLoadsIntoTests) {
    // The second row stops before t0_2 and the third leaves tk and t0 empty, so missing cells are
    // met both at the end and in the middle of a row. Every temperature before a stage has that
    // stage's p0 beside it, since a row without it is refused.
    const std::string text =
        "Дата;G/G0;Pk;tk;t0;p0_1;p0_2;t0_2\n"
        "12.03.2025 09:30;0,6;1,5;185;280;5,9;4,6;262\n"
        "12.03.2025 14:00;0,8;1,5;190;282;7,6;6\n"
        "2026-01-20;0,7;1,5;;;6,8;5,3;261,5\n";
    const MeasurementsRead read = readFile(text);
    ASSERT_TRUE(read.measurements) << read.error.value_or("");
    const Measurements& m = *read.measurements;
    EXPECT_EQ(m.loads[0].inletTemperatures[0], 280);
    EXPECT_EQ(m.loads[0].inletTemperatures[1], 262);
    EXPECT_FALSE(m.loads[1].inletTemperatures[1]);
    EXPECT_EQ(m.loads[1].exitTemperature, 190);
    // The time of day is kept as minutes since midnight: 09:30 gives 570.
    EXPECT_EQ(m.loads[0].date->minutes, 9 * 60 + 30);
    // Loads are grouped by day, not by time: 09:30 and 14:00 on 12.03.2025 make one test of two
    // loads, which carries the date and time of its first load. The load of 2026-01-20 makes the
    // second test, starting at index 2.
    const std::vector<TestLoads> tests = testsOf(m);
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_EQ(tests[0].count, 2u);
    EXPECT_EQ(testDateText(*tests[0].date), "12.03.2025 09:30");
    EXPECT_EQ(isoDateText(*tests[1].date), "2026-01-20");
    EXPECT_EQ(tests[1].first, 2u);
    EXPECT_EQ(testMeasurements(m, tests[1]).loads.size(), 1u);

    // Written back: the date first, the stage-1 temperature under its own name.
    const std::string back = files::measurementTableText(measurementTable(m, ','));
    // The column read as "t0" is written as "t0_1" and moves behind the p0 columns, so the text
    // written is not a copy of the text read.
    EXPECT_NE(back.find("\"Дата\";\"G/G0\";\"Pk\";\"tk\";\"p0_1\";\"p0_2\";\"t0_1\";\"t0_2\"\n"),
              std::string::npos)
        << back;
    EXPECT_NE(back.find("\"12.03.2025 09:30\";\"0,6\""), std::string::npos) << back;
}

TEST(TestDate, ReadsTheTwoFormsAndCountsDays) {
    struct Case {
        const char* text;
        const char* shown;  // empty: refused
    };
    // Blanks around the date and a "T" before the time are accepted. Day, month and hour need two
    // digits and the year four, so 1.3.2026, 12.03.26 and 9:30 are refused. 29 February passes in
    // 2024, a leap year, and fails in 2025; the year 1899 is refused although the day exists.
    for (const Case& c : {Case{"29.02.2024", "29.02.2024"}, Case{" 2024-02-29 ", "29.02.2024"},
                          Case{"01.01.1970 12:00", "01.01.1970 12:00"},
                          Case{"2026-12-31T23:59", "31.12.2026 23:59"}, Case{"29.02.2025", ""},
                          Case{"2026-13-01", ""}, Case{"1.3.2026", ""}, Case{"12.03.26", ""},
                          Case{"12.03.2026 9:30", ""}, Case{"12.03.1899", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.text);
        const TestDateRead read = parseTestDate(c.text);
        EXPECT_EQ(read.date ? testDateText(*read.date) : "", c.shown) << read.error.value_or("");
        // Exactly one of date and error must be set: both or neither makes the two flags equal and
        // fails.
        EXPECT_NE(read.date.has_value(), read.error.has_value());
    }
    // Day 0 is 01.01.1970 and the time is a fraction of a day, so noon gives 0.5.
    EXPECT_EQ(parseTestDate("01.01.1970 12:00").date->dayNumber(), 0.5);
    // Worked out: 56 years of 365 days make 20440, 14 leap days bring it to 20454 for 1 January
    // 2026, and 31 + 28 + 11 more days reach 12 March, 20524.
    EXPECT_EQ(parseTestDate("2026-03-12").date->dayNumber(), 20524);
    EXPECT_EQ(monthText(20524 + 365), "03.2027");
    // A day number far beyond the calendar is held at an upper limit. Converting 1e300 straight to
    // an integer would be undefined behaviour in C++.
    EXPECT_EQ(isoDateText(dateOfDayNumber(1e300)), "2200-01-01");
}

// The window's grid names the load, not a line.
TEST(MeasurementTable, TypedLoadsAreNamedByNumber) {
    // The table is filled by hand, as cells already split, so separators, quotes and encoding play
    // no part here.
    files::MeasurementTable table;
    table.headings = {"G/G0", "Pk", "p0_1"};
    table.rows = {{"0,6", "0,034", "2,3"}, {"0,7", "0,034", "x"}};
    const MeasurementsRead read = measurementsOf(table, 6, LoadPlaces::LoadNumbers);
    EXPECT_EQ(read.error.value_or(""), "нагрузка 2, «p0_1»: «x» — не число");
    // The cell to mend, for the grid to select.
    EXPECT_EQ(read.errorLoad, 1u);
    EXPECT_EQ(read.errorHeading.value_or(""), "p0_1");

    // A load that lacks a quantity points at its empty cell.
    table.rows = {{"0,6", "", "2,3"}};
    const MeasurementsRead lacking = measurementsOf(table, 6, LoadPlaces::LoadNumbers);
    EXPECT_EQ(lacking.errorLoad, 0u);
    EXPECT_EQ(lacking.errorHeading.value_or(""), "Pk");
}

}  // namespace
}  // namespace offdesign
