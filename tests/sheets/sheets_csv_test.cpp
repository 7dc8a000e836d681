// The sheets for a spreadsheet: CSV files that a Russian spreadsheet opens directly, and the
// tab-separated block that the clipboard carries.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/cylinder_records.h"
#include "input/stage_row.h"
#include "results/result_sheets.h"
#include "sheets/examples.h"
#include "sheets/sheet_csv.h"
#include "sheets/workbook.h"

namespace offdesign {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Reads CSV as a spreadsheet does: ";" between fields, quoted fields with doubled quotes, CR LF
// between lines. The byte order mark must lead.
Rows readCsv(std::string_view csv) {
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    csv.remove_prefix(3);
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_TRUE(row.empty() && field.empty()) << "the last line ends with CR LF";
    return rows;
}

class CalculatedExample : public ::testing::Test {
  protected:
    void SetUp() override {
        const InputDataSet input = exampleInputData(1, ',');
        workbook = workbookOf(input);
        const CylinderRun run = runCylinder(input);
        ASSERT_TRUE(run.cylinder);
        const int z = run.cylinder->stageCount();
        for (int k = 0; k < z; ++k) {
            writeStageColumn(workbook.mainSheet(), workbook.additionalSheet(),
                             gridColumnOfStage(k + 1, z), z,
                             run.cylinder->stages[static_cast<size_t>(k)], ',');
        }
    }
    Workbook workbook;
};

TEST_F(CalculatedExample, MainSheetCsvHoldsTheSheetsTextsAndReadsBack) {
    const TextGrid& sheet = workbook.mainSheet();
    const std::string csv = sheetCsv(sheet);
    EXPECT_NE(csv.find(';'), std::string::npos);
    const Rows rows = readCsv(csv);
    ASSERT_EQ(rows.size(), 27u);  // the heading row and 26 results
    for (int row = 0; row < 27; ++row) {
        ASSERT_EQ(rows[static_cast<size_t>(row)].size(), 6u + 4u) << "line " << row + 1;
        for (int column = 0; column < 10; ++column) {
            EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
                      sheet.cell(column, row))
                << "line " << row + 1 << " field " << column + 1;
        }
    }
    // Decimal commas stay commas: the field separator is what keeps them apart.
    EXPECT_EQ(rows[1][4], "339,78");
}

TEST_F(CalculatedExample, EverySheetReadsBackWhole) {
    for (const TextGrid* sheet :
         {&workbook.inputSheet(), &workbook.mainSheet(), &workbook.additionalSheet()}) {
        const Rows rows = readCsv(sheetCsv(*sheet));
        ASSERT_EQ(static_cast<int>(rows.size()), sheet->rowCount());
        for (int row = 0; row < sheet->rowCount(); ++row) {
            for (int column = 0; column < sheet->columnCount(); ++column) {
                EXPECT_EQ(rows[static_cast<size_t>(row)][static_cast<size_t>(column)],
                          sheet->cell(column, row));
            }
        }
    }
}

TEST(SheetCsv, QuotesWhatASpreadsheetWouldOtherwiseSplitOrTrim) {
    TextGrid sheet(2, 3);
    sheet.setCell(0, 0, "a;b");
    sheet.setCell(1, 0, "say \"hi\"");
    sheet.setCell(2, 0, "    G0");
    sheet.setCell(0, 1, "two\r\nlines");
    sheet.setCell(1, 1, "0,5");
    EXPECT_EQ(sheetCsv(sheet),
              "\xEF\xBB\xBF\"a;b\";\"say \"\"hi\"\"\";\"    G0\"\r\n\"two\r\nlines\";0,5;\r\n");
    const Rows rows = readCsv(sheetCsv(sheet));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][2], "    G0");
    EXPECT_EQ(rows[1][0], "two\r\nlines");
}

TEST(TabSeparatedBlock, RowsByLinesCellsByTabs) {
    TextGrid sheet(4, 6);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            sheet.setCell(column, row, std::to_string(column) + "," + std::to_string(row));
        }
    }
    sheet.setCell(5, 3, "a\tb");
    EXPECT_EQ(tabSeparatedBlock(sheet, 4, 5, 1, 3), "4,1\t5,1\n4,2\t5,2\n4,3\ta b");
    EXPECT_EQ(tabSeparatedBlock(sheet, 2, 2, 2, 2), "2,2");
}

}  // namespace
}  // namespace offdesign
