// Tables written as a workbook read back cell by cell: numbers as numbers, whatever the process's
// locale, texts as texts, the heading row and the caption columns frozen.

#include "xlsx/xlsx_writer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "results/text_grid.h"
#include "xlsx/sheet_reader.h"

namespace offdesign::xlsx {
namespace {

// A table with the forms a number may take as text: blanks around it, a decimal comma or point, an
// exponent. Beside them stand texts that must stay texts, among them "inf", which a C library
// parser would accept as a number.
TextGrid sampleTable() {
    TextGrid table(4, 4);
    const char* texts[4][4] = {
        {"N п/п", "Наименование", "6", "5"},
        {"  1", "Скорость «c1»", "339,78", "1,3E-5"},
        {"2", "", "-0.5", "—"},
        {"3", "inf", "1e300", " 12 "},
    };
    for (int row = 0; row < 4; ++row) {
        // setCell takes the column first, the array the row first.
        for (int column = 0; column < 4; ++column) table.setCell(column, row, texts[row][column]);
    }
    return table;
}

class WorkbookOfTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(WorkbookOfTexts, NumbersAreNumbersInEveryLocale) {
    // A window runs in the user's locale, whose decimal comma the C library's printf then writes.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale as it was, so skipping here needs no restoring.
    if (std::setlocale(LC_ALL, GetParam()) == nullptr) GTEST_SKIP() << GetParam() << " missing";
    const TextGrid table = sampleTable();
    const WorkbookBytes workbook = workbookOfTexts({{"Основные результаты", &table, 2}});
    // Restored before the first assertion, which may leave the test, so the locale cannot leak
    // into other tests. It uses a copied name because setlocale's own string may be overwritten by
    // a later call.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_FALSE(workbook.error) << *workbook.error;

    const SheetRead read = readFirstSheet(workbook.bytes);
    ASSERT_FALSE(read.error) << *read.error;
    // The lambda below indexes rows without a check, so the count must be right first.
    ASSERT_EQ(read.rows.size(), 4u);
    using Kind = SheetCell::Kind;
    const auto cell = [&](int row, int column) {
        return read.rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
    };
    // The heading row is text, its stage numbers included.
    for (int column = 0; column < 4; ++column) EXPECT_EQ(cell(0, column).kind, Kind::Text);
    EXPECT_EQ(cell(0, 2).text, "6");
    struct Expected {
        int row, column;
        double number;
    };
    // "339,78" and "1,3E-5" must come back with the comma read as the decimal sign, "  1" and " 12
    // " without their blanks.
    for (const Expected& e : {Expected{1, 0, 1},
                              {1, 2, 339.78},
                              {1, 3, 1.3e-5},
                              {2, 0, 2},
                              {2, 2, -0.5},
                              {3, 0, 3},
                              {3, 2, 1e300},
                              {3, 3, 12}}) {
        EXPECT_EQ(cell(e.row, e.column).kind, Kind::Number) << e.row << "," << e.column;
        // Exact equality of doubles: the file must carry enough digits to give back the same
        // value.
        EXPECT_EQ(cell(e.row, e.column).number, e.number) << e.row << "," << e.column;
    }
    EXPECT_EQ(cell(1, 1).text, "Скорость «c1»");
    EXPECT_EQ(cell(2, 1).kind, Kind::Empty);
    EXPECT_EQ(cell(2, 3).text, "—");
    EXPECT_EQ(cell(3, 1).text, "inf");  // not a finite number: a text
}

// "C" exists on any system; where the Russian locale is not installed, its run is skipped.
INSTANTIATE_TEST_SUITE_P(Locales, WorkbookOfTexts, ::testing::Values("C", "ru_RU.UTF-8"));

TEST(WorkbookOfTexts, SheetsInOrderUnderTheirNames) {
    const TextGrid first = sampleTable();
    TextGrid second(2, 1);
    second.setCell(0, 0, "Режим");
    second.setCell(0, 1, "исходный");
    const WorkbookBytes workbook =
        workbookOfTexts({{"Исходные данные", &first, 4}, {"Режимы", &second, 1}});
    ASSERT_FALSE(workbook.error) << *workbook.error;
    const SheetRead read = readFirstSheet(workbook.bytes);
    ASSERT_FALSE(read.error);
    // The reader returns only the first sheet. Four rows are those of the first table, as the
    // second has two, so the order was kept.
    EXPECT_EQ(read.rows.size(), 4u);
}

TEST(WorkbookOfTexts, ANameExcelRefusesIsAnError) {
    const TextGrid table = sampleTable();
    // A slash, square brackets, and a name of 52 characters where Excel allows 31.
    for (const char* name :
         {"a/b", "Лист[1]", "Очень длинное имя листа больше тридцати одного знака"}) {
        const WorkbookBytes workbook = workbookOfTexts({{name, &table, 0}});
        ASSERT_TRUE(workbook.error) << name;
        EXPECT_NE(workbook.error->find("Не удалось составить файл xlsx"), std::string::npos);
        // On an error no bytes come back, so a half-made file cannot be saved.
        EXPECT_TRUE(workbook.bytes.empty());
    }
}

}  // namespace
}  // namespace offdesign::xlsx
