// Measurement files as users write them (a spreadsheet's CSV, decimal commas or points, quotes,
// a byte order mark) and as they get them wrong: every refusal names the line and the column.

#include <gtest/gtest.h>

#include <string>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"

namespace offdesign {
namespace {

MeasurementsRead readFile(const std::string& text, int stageCount = 6) {
    const files::MeasurementTableRead table = files::readMeasurementTable(text);
    if (!table.table) return {std::nullopt, table.error, {}, {}};
    return measurementsOf(*table.table, stageCount, LoadPlaces::FileLines);
}

TEST(MeasurementFile, ReadsASpreadsheetsCsv) {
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
    ASSERT_EQ(m.loads.size(), 3u);
    EXPECT_EQ(m.loads[0].flowRatio, 0.6);
    EXPECT_EQ(m.loads[0].inletEnthalpy, 2924.4);
    EXPECT_EQ(m.loads[0].inletPressures[0], 2.3057);
    EXPECT_EQ(m.loads[0].inletPressures[5], 0.084428);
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
    load.inletTemperature = 227.25;
    load.inletPressures = {2.3057, std::nullopt, 0.1 + 0.2};  // 0.30000000000000004 exactly
    load.gapPressures = {std::nullopt, 1.0 / 3, std::nullopt};
    m.loads = {load, load};
    m.loads[1].flowRatio = 1.1;
    const std::string text = files::measurementTableText(measurementTable(m, ','));
    EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(text.find("\"G/G0\";\"Pk\";\"n\";\"t0\";\"p0_1\";\"p0_3\";\"p1_2\"\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"0,7\";\"0,034\";\"50\";\"227,25\""), std::string::npos) << text;
    const MeasurementsRead read = readFile(text, 3);
    ASSERT_TRUE(read.measurements) << read.error.value_or("");
    ASSERT_EQ(read.measurements->loads.size(), 2u);
    const LoadMeasurement& back = read.measurements->loads[0];
    EXPECT_EQ(back.inletPressures, load.inletPressures);
    EXPECT_EQ(back.gapPressures, load.gapPressures);
    EXPECT_EQ(back.inletTemperature, load.inletTemperature);
    EXPECT_EQ(read.measurements->loads[1].flowRatio, 1.1);
}

struct BadFile {
    const char* what;
    const char* text;
    const char* message;
};

class BadMeasurementFile : public testing::TestWithParam<BadFile> {};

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
                "столбец 3: неизвестный заголовок «P0_1»; допустимы G/G0, Pk, n, i0, t0, p0_1 … "
                "p0_z и p1_1 … p1_z"},
        BadFile{"repeated heading", "G/G0;Pk;p0_1;p0_1\n", "столбец «p0_1» повторяется"},
        BadFile{"stage zero", "G/G0;Pk;p0_0\n",
                "столбец 3: неизвестный заголовок «p0_0»; "
                "допустимы G/G0, Pk, n, i0, t0, p0_1 … p0_z и "
                "p1_1 … p1_z"},
        BadFile{"negative stage", "G/G0;Pk;p1_-1\n0,6;0,034;1\n",
                "столбец 3: неизвестный заголовок «p1_-1»; "
                "допустимы G/G0, Pk, n, i0, t0, p0_1 … p0_z и "
                "p1_1 … p1_z"},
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
                "файл не в кодировке UTF-8 (сохраните его как «CSV, UTF-8»)"}));

// The window's grid names the load, not a line.
TEST(MeasurementTable, TypedLoadsAreNamedByNumber) {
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
