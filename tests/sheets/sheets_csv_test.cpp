// The sheets and the sweep's table for a spreadsheet: CSV that LibreOffice's default import
// (tab, comma and semicolon all separators) and a Russian Excel read back cell for cell, and the
// tab-separated block that the clipboard carries.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "input/stage_row.h"
#include "results/result_sheets.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"
#include "sheets/workbook.h"
#include "sweep/sweep.h"
#include "tests/support/spreadsheet_csv.h"

namespace offdesign {
namespace {

using test::CsvRows;
using test::readCsvAsSpreadsheet;

// The grid as the CSV should carry it: every text without its aligning blanks.
void expectSameGrid(const CsvRows& rows, const TextGrid& grid) {
    // A fatal assertion here leaves only this helper, so the caller goes on; within the helper it
    // keeps the indexing below in range.
    ASSERT_EQ(static_cast<int>(rows.size()), grid.rowCount());
    for (int row = 0; row < grid.rowCount(); ++row) {
        // Checked for each row on its own, since a separator taken inside a field would lengthen
        // just the row that holds it.
        ASSERT_EQ(static_cast<int>(rows[static_cast<size_t>(row)].size()), grid.columnCount())
            << "line " << row + 1 << " keeps its columns";
        for (int column = 0; column < grid.columnCount(); ++column) {
            // The read-back rows are indexed row first, while the grid's cell takes the column
            // first.
            EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
                      std::string(trimBlanks(grid.cell(column, row))))
                << "line " << row + 1 << " field " << column + 1;
        }
    }
}

// Fixture holding the workbook of example 1 with its calculated stages written in. The input, the
// cylinder run and the sheets all use the decimal comma, which is the case that can collide with a
// separator.
class CalculatedExample : public ::testing::Test {
  protected:
    void SetUp() override {
        const InputDataSet input = exampleInputData(1, ',');
        workbook = workbookOf(input);
        const CylinderRun run = runCylinder(input);
        // A fatal failure in SetUp makes the framework skip the test body, so no test compares
        // sheets without results.
        ASSERT_TRUE(run.cylinder);
        const int z = run.cylinder->stageCount();
        for (int k = 0; k < z; ++k) {
            // Records are indexed from 0 and stage columns are numbered from 1, hence k + 1; one
            // call fills the stage's column on both the main and the additional sheet.
            writeStageColumn(workbook.mainSheet(), workbook.additionalSheet(), k + 1, z,
                             run.cylinder->stages[static_cast<size_t>(k)], ',');
        }
    }
    Workbook workbook;
};

// An unquoted "339,78" would become 339 | 78, and the sheet would grow columns of wrong numbers.
TEST_F(CalculatedExample, EverySheetReadsBackCellForCellUnderLibreOfficesDefaultSeparators) {
    for (const TextGrid* sheet :
         {&workbook.inputSheet(), &workbook.mainSheet(), &workbook.additionalSheet()}) {
        expectSameGrid(readCsvAsSpreadsheet(sheetCsv(*sheet)), *sheet);
    }
    const CsvRows main = readCsvAsSpreadsheet(sheetCsv(workbook.mainSheet()));
    ASSERT_EQ(main.size(), 27u);  // the heading row and 26 results
    // Four leading columns, the symbol and the unit among them, and then one for each of the six
    // stages, so index 4 below is stage 1.
    ASSERT_EQ(main[1].size(), 10u);
    EXPECT_EQ(main[1][4], "339,78");
    EXPECT_EQ(main[1][2], "c1");  // aligned on the sheet as "         c1"
    EXPECT_EQ(main[1][3], "м/с");
}

TEST(SheetCsv, QuotesEveryFieldAndDropsTheAligningBlanks) {
    // The constructor takes rows and then columns, whereas setCell takes column and then row: this
    // is two rows of three cells.
    TextGrid sheet(2, 3);
    sheet.setCell(0, 0, "a;b");
    sheet.setCell(1, 0, "say \"hi\"");
    sheet.setCell(2, 0, "    G0  ");
    sheet.setCell(0, 1, "two\r\nlines");
    sheet.setCell(1, 1, "0,5");
    // The UTF-8 byte order mark comes first, fields are joined by semicolons and each row, the
    // last included, ends in CRLF. Inner quotes are doubled, the line break inside a field stays
    // as it is, and the cell never set still yields a quoted empty field.
    EXPECT_EQ(sheetCsv(sheet),
              "\xEF\xBB\xBF\"a;b\";\"say \"\"hi\"\"\";\"G0\"\r\n"
              "\"two\r\nlines\";\"0,5\";\"\"\r\n");
    const CsvRows rows = readCsvAsSpreadsheet(sheetCsv(sheet));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a;b", "say \"hi\"", "G0"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"two\r\nlines", "0,5", ""}));
}

TEST(ExactNumberText, ShortestFixedTextThatReadsBackToTheSameDouble) {
    // The sum 0.1 + 0.2 is a different double from 0.3 and needs 17 significant digits to say so,
    // while -41.480532019038712 is already identified by 16. Values that are not finite give an
    // empty text.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.3, "0,3"},
        {0.1 + 0.2, "0,30000000000000004"},
        {50, "50"},
        {-41.480532019038712, "-41,48053201903871"},
        {1e-5, "0,00001"},  // "1e-05" is text to a spreadsheet that does not look for exponents
        {1.5e20, "150000000000000000000"},
        {0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exactNumberText(c.value, ','), c.text) << c.value;
    }
    EXPECT_EQ(exactNumberText(2924.3601040198514, '.'), "2924.3601040198514");
    // The extremes of the range: fixed notation needs hundreds of digits here, which is where an
    // exponent or a short buffer would show.
    for (const double value : {std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::denorm_min(), 2924.3601040198514}) {
        const std::string text = exactNumberText(value, ',');
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        // parseReal returns an optional, and an empty one never equals a number, so unreadable
        // text fails here as well.
        EXPECT_EQ(parseReal(text), value) << text;
    }
}

// The table of the modes: the window's headings, the base mode first, every number whole.
TEST(SweepCsv, ReadsBackUnderLibreOfficesDefaultSeparatorsWithEveryNumberWhole) {
    const InputDataSet input = exampleInputData(1, ',');
    // Two flows by two exit pressures give four modes; the pressure varies fastest, so the last
    // mode is flow 0.7 at 1e-5 bar.
    const std::vector<double> flows = {0.5, 0.7};
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.threads = 1;
    options.held = HeldState::Exit;
    const SweepResult sweep =
        runSweep(input, sweepModes(flows, {}, std::vector{0.034, 1e-5}), never, options);
    const int z = sweepStageCount(sweep);
    ASSERT_EQ(z, 6);

    const CsvRows rows = readCsvAsSpreadsheet(sweepCsv(sweep, z, ','));
    expectSameGrid(rows, sweepTable(sweep, z, ','));
    ASSERT_EQ(rows.size(), 2u + 4u);
    const std::vector<std::string>& heading = rows[0];
    // Thirteen columns for the mode, five for each of six stages and two closing ones, 45 in all.
    ASSERT_EQ(heading.size(), 13u + 5u * 6u + 2u);
    EXPECT_EQ(std::vector<std::string>(heading.begin(), heading.begin() + 4),
              (std::vector<std::string>{"Режим", "G/G0", "n, 1/с", "Pk, бар"}));
    EXPECT_EQ(heading[12], "Запирание");
    EXPECT_EQ(heading[13], "КПДoi ст. 1");
    EXPECT_EQ(heading[15], "Pi ст. 1, кВт");
    EXPECT_EQ(heading[heading.size() - 2], "Предупреждения");
    EXPECT_EQ(heading.back(), "Ошибка");
    EXPECT_EQ(rows[1][0], "исходный");
    EXPECT_EQ(rows[2][0], "1");
    EXPECT_EQ(rows[5][3], "0,00001");
    EXPECT_FALSE(rows[5].back().empty()) << "Pk of 1 Pa is beyond the steam tables";

    // Reads a field back as a number. Text that does not parse is reported and becomes NaN, which
    // equals nothing, so the caller's comparison fails too instead of reading an empty optional.
    const auto value = [&](size_t row, size_t column) {
        const auto number = parseReal(rows[row][column]);
        EXPECT_TRUE(number) << rows[row][column];
        return number.value_or(NAN);
    };
    for (size_t m = 0; m < sweep.modes.size(); ++m) {
        SCOPED_TRACE("mode " + std::to_string(m + 1));
        const ModeRow r = modeRow(sweep.modes[m], sweep.base, z);
        // Row 0 is the heading and row 1 the base mode, so mode m stands in row m + 2.
        const size_t row = m + 2;
        EXPECT_EQ(value(row, 1), r.flowRatio);
        EXPECT_EQ(value(row, 3), r.exitPressureBar);
        // A failed mode still shows its flow and pressure, checked above, but its efficiency is
        // blank and its message fills the last column. The result columns below are compared only
        // for modes that were calculated.
        if (!r.error.empty()) {
            EXPECT_EQ(rows[row][9], "");
            EXPECT_EQ(rows[row].back(), r.error);
            continue;
        }
        EXPECT_EQ(value(row, 4), r.exitEnthalpyKj);
        EXPECT_EQ(value(row, 9), r.efficiency);
        EXPECT_EQ(value(row, 11), r.isentropicHeatDropKj);
        EXPECT_EQ(value(row, 13 + 5 * 5 + 2), r.stages[5].piKw);  // Pi of stage 6
        EXPECT_EQ(rows[row][12], r.choked);
    }
}

TEST(TabSeparatedBlock, RowsByLinesCellsByTabsWithoutAligningBlanks) {
    TextGrid sheet(4, 6);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            // Each cell spells its own column and row, so an exchanged or shifted index shows in
            // the text.
            sheet.setCell(column, row, std::to_string(column) + "," + std::to_string(row));
        }
    }
    // A tab inside a cell would split it on pasting, so the block is expected to carry a blank in
    // its place.
    sheet.setCell(5, 3, "a\tb");
    sheet.setCell(1, 2, "      м/с");
    // The bounds are first and last column, then first and last row, all inclusive. No line end
    // follows the last row.
    EXPECT_EQ(tabSeparatedBlock(sheet, 4, 5, 1, 3), "4,1\t5,1\n4,2\t5,2\n4,3\ta b");
    EXPECT_EQ(tabSeparatedBlock(sheet, 2, 2, 2, 2), "2,2");
    EXPECT_EQ(tabSeparatedBlock(sheet, 0, 2, 2, 2), "0,2\tм/с\t2,2");
}

// What a spreadsheet puts on the clipboard comes apart cell by cell, and so does the copy of a
// sheet's own block.
TEST(TabSeparatedCells, RowsAtLineEndsCellsAtTabs) {
    using Rows = std::vector<std::vector<std::string>>;
    // A final line end closes the last row and opens no further one, so a lone line end gives no
    // rows. An empty line between others is a row with one empty cell, and a lone tab separates
    // two empty cells.
    const struct {
        const char* block;
        Rows rows;
    } cases[] = {
        {"", {}},
        {"\n", {}},
        {"0,5", {{"0,5"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"a\n\nb", {{"a"}, {""}, {"b"}}},
        {"\t", {{"", ""}}},
        {"x\t\ty\n", {{"x", "", "y"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tabSeparatedCells(c.block), c.rows) << c.block;
    }
    TextGrid sheet(3, 3);
    sheet.setCell(1, 1, "1,5");
    sheet.setCell(2, 2, "б");
    // The unset cells must survive the round trip as empty strings, or the values after them would
    // move to the left.
    EXPECT_EQ(tabSeparatedCells(tabSeparatedBlock(sheet, 1, 2, 1, 2)),
              (Rows{{"1,5", ""}, {"", "б"}}));
}

}  // namespace
}  // namespace offdesign
