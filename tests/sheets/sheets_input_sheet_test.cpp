/*
 * Checks the grid that makeInputSheet creates and what layoutInputSheet then writes into it. The
 * fresh grid is tested for its sizes and blank stage cells, the laid-out one for headings,
 * parameter rows and stage numbers. Texts are compared exactly, so the leading blanks that
 * position a text in its cell are part of the expected value.
 */
#include <gtest/gtest.h>

#include <string>

#include "sheets/input_sheet_layout.h"

namespace offdesign {
namespace {

TextGrid laidOutSheet() {
    TextGrid sheet = makeInputSheet();
    layoutInputSheet(sheet);
    return sheet;
}

TEST(InputSheetLayout, FreshSheetHasOneEmptyStageColumnAndTheDesignSizes) {
    const TextGrid sheet = makeInputSheet();
    // The 21 rows are the heading row and parameters 1 to 20; the five columns are four fixed ones
    // and one stage.
    EXPECT_EQ(sheet.rowCount(), 21);
    EXPECT_EQ(sheet.columnCount(), 5);
    EXPECT_EQ(sheet.columnWidth(4), 60);
    // Column 57 lies beyond the five counted columns and still answers with the stage width, so
    // the width must not depend on the current column count.
    EXPECT_EQ(sheet.columnWidth(57), 60);
    EXPECT_EQ(sheet.rowHeight(1), 24);
    EXPECT_EQ(sheet.rowHeight(2), 25);
    EXPECT_EQ(sheet.rowHeight(20), 24);
    for (int row = 0; row < sheet.rowCount(); ++row) EXPECT_EQ(sheet.cell(4, row), "");
}

TEST(InputSheetLayout, HeadingRowAndFixedColumnWidths) {
    const TextGrid sheet = laidOutSheet();
    EXPECT_EQ(sheet.cell(0, 0), "N п/п");
    EXPECT_EQ(sheet.cell(0, 0)[0], 'N');  // a Latin N
    EXPECT_EQ(sheet.cell(1, 0), std::string(27, ' ') + "Наименование параметра");
    EXPECT_EQ(sheet.cell(2, 0), "Обозначение");
    EXPECT_EQ(sheet.cell(3, 0), "Ед. измер.");
    EXPECT_EQ(sheet.columnWidth(0), 35);
    EXPECT_EQ(sheet.columnWidth(1), 300);
    EXPECT_EQ(sheet.columnWidth(2), 75);
    EXPECT_EQ(sheet.columnWidth(3), 65);
}

struct RowCase {
    int row;
    const char* name;
    const char* symbol;
    const char* unit;
};

TEST(InputSheetLayout, RowsKeepTheirLeadingBlanks) {
    const RowCase cases[] = {
        {1, "Расход в номинальном режиме", "         G0", "      кг/с"},
        {2, "Коэф.скорости сопловой решётки", "        Fi01", "         -"},
        {4, "Коэф.расхода сопловой решётки", "       Myu01", "         -"},
        {6, "Абсол. скорость выхода потока из сопловой решётки", "        c01", "       м/с"},
        {10, "Корневой диаметр ступени", "         dk", "        м"},
        {15, "Парциальность ступени", "          e", "         -"},
        {16, "Ширина первого ряда рабочих лопаток", "         B2", "       мм"},
        {18, "Выходной угол сопловой решетки", "       alfa1", "      град"},
        {20, "Зазор между диафрагмой и диском", "          s", "       мм"},
    };
    const TextGrid sheet = laidOutSheet();
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        // Row 0 holds the headings, so parameter n sits in row n and c.row serves both as the
        // index and as the text of column 0.
        EXPECT_EQ(sheet.cell(0, c.row), std::to_string(c.row));
        EXPECT_EQ(sheet.cell(1, c.row), c.name);
        EXPECT_EQ(sheet.cell(2, c.row), c.symbol);
        EXPECT_EQ(sheet.cell(3, c.row), c.unit);
    }
}

// A Latin letter among Cyrillic ones looks the same on screen and differs in every file.
TEST(InputSheetLayout, NamesAndUnitsHoldNoLatinLetters) {
    for (const StageRowInfo& row : kStageRows) {
        for (const std::string& text : {std::string(row.name), std::string(row.unit)}) {
            // The loop goes byte by byte. In UTF-8 each byte of a Cyrillic letter is 0x80 or
            // higher, so none can fall into A-Z or a-z. Symbols are left out because they are
            // Latin, as in G0.
            for (const char c : text) {
                EXPECT_FALSE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << text;
            }
        }
    }
}

TEST(InputSheetLayout, NumbersTheStageColumnsAgainstTheFlow) {
    TextGrid sheet = makeInputSheet();
    // Seven columns less four fixed ones leave three stages in columns 4 to 6. Each heading is the
    // stage count minus the offset from column 4: 3 - 0, 3 - 1, 3 - 2.
    sheet.setColumnCount(7);
    // Stored before the layout runs: a new layout may replace headings but must leave stage values
    // alone.
    sheet.setCell(5, 3, "kept");
    layoutInputSheet(sheet);
    EXPECT_EQ(sheet.cell(4, 0), "3");
    EXPECT_EQ(sheet.cell(5, 0), "2");
    EXPECT_EQ(sheet.cell(6, 0), "1");
    EXPECT_EQ(sheet.cell(5, 3), "kept");
}

}  // namespace
}  // namespace offdesign
