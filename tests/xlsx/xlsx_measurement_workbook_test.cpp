// Measurements handed over as a workbook read as the same table as their CSV, and every message
// of the measurement reader names the workbook's cell as Excel names it.

#include <gtest/gtest.h>

#include <string>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/zip_builder.h"
#include "xlsx/measurement_workbook.h"

namespace offdesign::xlsx {
namespace {

using test::readFile;
using test::workbookArchive;

// A row of inline texts and numbers: "t:" before a text.
std::string row(int number, const std::vector<std::string>& cells, char firstColumn = 'A') {
    // The row number goes into the row and into each cell reference, so a sheet can start below
    // row 1 or leave gaps between its rows.
    std::string out = "<row r=\"" + std::to_string(number) + "\">";
    for (size_t i = 0; i < cells.size(); ++i) {
        // An empty string writes no cell but still uses up its column: row(5, {"", "1"}) gives
        // only B5, a row whose first value is absent rather than blank text.
        if (cells[i].empty()) continue;
        // The column is one character counted up from firstColumn, so a row must end by column Z.
        const std::string reference =
            std::string(1, static_cast<char>(firstColumn + i)) + std::to_string(number);
        // The text goes into the XML as it stands, without escaping, so it must not contain markup
        // characters such as & or <.
        if (cells[i].starts_with("t:")) {
            out += "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + cells[i].substr(2) +
                   "</t></is></c>";
        } else {
            // Numbers are stored with a decimal point whatever separator the reader is later asked
            // for, because the cell value is XML data and not shown text.
            out += "<c r=\"" + reference + "\"><v>" + cells[i] + "</v></c>";
        }
    }
    return out + "</row>";
}

TEST(MeasurementWorkbook, TheSameTableAsTheCsvOfTheSameMeasurements) {
    const std::string csv =
        readFile(OFFDESIGN_SOURCE_DIR "/dist/examples/example-1-measurements.csv");
    const files::MeasurementTableRead fromCsv = files::readMeasurementTable(csv);
    ASSERT_TRUE(fromCsv.table);
    // LibreOffice Calc 7.4 saved the shipped CSV as a workbook, imported in its Russian locale.
    const std::string workbook =
        readFile(OFFDESIGN_SOURCE_DIR "/tests/fixtures/example-1-measurements-libreoffice.xlsx");
    // The name "m" has no extension, so the file has to be recognised by its contents.
    ASSERT_TRUE(isWorkbookFile(workbook, "m"));
    // The comma is the decimal separator for number cells turned into text, which the comparison
    // with the CSV's own strings below depends on.
    const files::MeasurementTableRead fromWorkbook = measurementTableOfWorkbook(workbook, ',');
    ASSERT_FALSE(fromWorkbook.error) << *fromWorkbook.error;
    EXPECT_EQ(fromWorkbook.table->headings, fromCsv.table->headings);
    EXPECT_EQ(fromWorkbook.table->rows, fromCsv.table->rows);
    // Equal line numbers mean that a row of the sheet and the line of the CSV holding the same
    // load carry the same number.
    EXPECT_EQ(fromWorkbook.table->lines, fromCsv.table->lines);
    EXPECT_TRUE(fromWorkbook.table->sheetCells);

    // Parsing both tables for the same 6 stages checks that they agree as numbers too, not just as
    // strings.
    const auto loads = [](const files::MeasurementTable& t) {
        return measurementsOf(t, 6, LoadPlaces::FileLines).measurements;
    };
    ASSERT_TRUE(loads(*fromWorkbook.table));
    EXPECT_EQ(loads(*fromWorkbook.table)->loads[2].inletPressures,
              loads(*fromCsv.table)->loads[2].inletPressures);
}

TEST(MeasurementWorkbook, DatesAsTheFilesWriteThemAndNumbersWithTheSeparator) {
    // A table below a blank row, its dates date cells as LibreOffice saves them.
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"165\" formatCode=\"DD.MM.YYYY\\ "
        "HH:MM\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"165\"/></cellXfs>";
    // The heading sits in row 3 with nothing above it. Style index 1 counts from zero, so it picks
    // the second xf and its date format. The serial 45365.416666666664 is day 45365, 14.03.2024,
    // plus 0.41666 of 24 hours, 10:00.
    const std::string sheet =
        row(3, {"t:Дата", "t:G/G0", "t:Pk"}) +
        "<row r=\"4\"><c r=\"A4\" s=\"1\"><v>45365.416666666664</v></c>"
        "<c r=\"B4\"><v>0.69999999999999996</v></c><c r=\"C4\"><v>1.4</v></c></row>";
    const files::MeasurementTableRead read =
        measurementTableOfWorkbook(workbookArchive(sheet, {}, styles), ',');
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(read.table->headingLine, 3);
    // 0.69999999999999996 is the 17-digit spelling of the double nearest 0.7, so the expected text
    // is the short "0,7" and not the stored digits.
    EXPECT_EQ(read.table->rows,
              (std::vector<std::vector<std::string>>{{"14.03.2024 10:00", "0,7", "1,4"}}));
    EXPECT_EQ(read.table->lines, std::vector<int>{4});
}

// Each place as the workbook's cell: the heading's, the reading's, the row's.
TEST(MeasurementWorkbook, MessagesNameTheCell) {
    struct Case {
        std::string sheet, message;
    };
    // Several tables start below row 1 or skip rows, so that a position within the table cannot
    // pass for the sheet's own row: values in row 5 right after headings in row 1 must be reported
    // as B5.
    const std::vector<Case> cases = {
        {row(1, {"t:G/G0", "t:Pk", "t:p0_1"}) + row(2, {"0.6", "0.034", "t:abc"}),
         "ячейка C2 («p0_1»): «abc» — не число"},
        {row(2, {"t:G/G0", "t:Pk", "t:давление"}) + row(3, {"0.6", "0.034", "1"}),
         "ячейка C2: неизвестный заголовок «давление»"},
        {row(1, {"t:G/G0", "t:Pk", "t:p0_9"}) + row(2, {"0.6", "0.034", "1"}),
         "ячейка C1 («p0_9»): в исходных данных 6 ступеней, ступени 9 нет"},
        {row(1, {"t:G/G0", "t:Pk", "t:G/G0"}) + row(2, {"0.6", "0.034", "1"}),
         "ячейки A1 и C1: заголовок «G/G0» повторяется"},
        {row(1, {"t:G/G0", "t:Pk", "t:t0", "t:t0_1"}) + row(2, {"0.6", "0.034", "1", "1"}),
         "ячейки C1 и D1: «t0» и «t0_1» — одна и та же величина"},
        {row(1, {"t:G/G0", "t:Pk"}) + row(5, {"0.6", "-1"}), "ячейка B5 («Pk»): -1 — давление"},
        {row(1, {"t:G/G0", "t:Pk"}) + row(5, {"", "1"}), "строка 5: не задано G/G0"},
        {row(1, {"t:G/G0", "t:Pk"}) + row(2, {"0.6", "1", "t:заметка"}),
         "ячейка C2: значение правее последнего заголовка (ячейка B1)"},
        {"", "первый лист книги пуст: нет строки заголовков"},
    };
    for (const Case& c : cases) {
        const files::MeasurementTableRead read =
            measurementTableOfWorkbook(workbookArchive(c.sheet), '.');
        // An error may come from reading the sheet or from interpreting the table, and either is
        // accepted. If both succeed the message stays empty and the case fails, since no expected
        // message is empty.
        std::string message = read.error.value_or("");
        if (read.table) {
            message = measurementsOf(*read.table, 6, LoadPlaces::FileLines).error.value_or("");
        }
        // Only the beginning is compared, so a message may go on after the expected words; the
        // whole of it is printed on failure.
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
}

TEST(MeasurementWorkbook, MoreLoadsThanATestHasAreRefusedAsInTheCsv) {
    std::string sheet = row(1, {"t:G/G0", "t:Pk"});
    // Both ends are included, which makes one load more than the limit: with 200 allowed, rows 2
    // to 202 hold 201 loads.
    for (int r = 2; r <= 2 + static_cast<int>(files::kMaxMeasuredLoads); ++r)
        sheet += row(r, {"1", "1"});
    const files::MeasurementTableRead read =
        measurementTableOfWorkbook(workbookArchive(sheet), '.');
    ASSERT_TRUE(read.error);
    EXPECT_EQ(*read.error, "нагрузок больше 200");
}

TEST(MeasurementWorkbook, WorkbooksAreKnownByTheirBytesOrTheirName) {
    // The leading bytes decide even against a .csv name. The hex escape ends before "rest" because
    // r is not a hex digit.
    EXPECT_TRUE(isWorkbookFile("PK\x03\x04rest", "m.csv"));
    // With plain text inside, the extension alone decides, and its case does not matter.
    EXPECT_TRUE(isWorkbookFile("G/G0;Pk", "Испытание.XLSX"));
    EXPECT_TRUE(isWorkbookFile("", "m.xlsm"));
    EXPECT_FALSE(isWorkbookFile("G/G0;Pk\n", "m.csv"));
    // A bare "xlsx" has no dot, so it is a name and not an extension.
    EXPECT_FALSE(isWorkbookFile("", "xlsx"));
}

}  // namespace
}  // namespace offdesign::xlsx
