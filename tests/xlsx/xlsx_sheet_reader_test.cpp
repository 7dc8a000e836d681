// The first worksheet of a workbook as the measurement reader takes it: the cells of every kind
// a spreadsheet writes, and files that would cost a careless reader its memory or its time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/zip_builder.h"
#include "xlsx/cell_reference.h"
#include "xlsx/date_cells.h"
#include "xlsx/sheet_reader.h"

namespace offdesign::xlsx {
namespace {

using test::workbookArchive;
using test::workbookEntries;
using test::zipArchive;
using Kind = SheetCell::Kind;

// The cell's text, or its number as text, with its kind's letter: "N:0.6", "T:p0_1", "D:…".
std::string shown(const SheetCell& cell) {
    // A switch without a default, so a compiler can warn when a kind is added. The "?" after it is
    // reached only by a value that matches no case, and it then shows up in the comparison as a
    // mismatch.
    switch (cell.kind) {
        case Kind::Empty:
            return "";
        case Kind::Text:
            return "T:" + cell.text;
        case Kind::Date:
            return "D:" + cell.text;
        case Kind::Number:
            // std::to_string prints six decimals, so 3.4E-2 becomes "N:0.034000"; a difference
            // beyond the sixth decimal would not show here.
            return "N:" + std::to_string(cell.number);
    }
    return "?";
}

// Flattens a read sheet into texts that one EXPECT_EQ can compare. Each row begins with its number
// in the sheet, so skipped rows show as a gap, and a cell's place in the list gives its column: an
// empty cell must stay as "" or the cells after it would shift left.
std::vector<std::vector<std::string>> shownRows(const SheetRead& read) {
    std::vector<std::vector<std::string>> rows;
    for (const SheetRow& row : read.rows) {
        std::vector<std::string> cells = {std::to_string(row.number)};
        for (const SheetCell& cell : row.cells) cells.push_back(shown(cell));
        rows.push_back(cells);
    }
    return rows;
}

TEST(CellReference, NamesAndParsesAsExcel) {
    EXPECT_EQ(cellName(1, 1), "A1");
    EXPECT_EQ(cellName(2, 3), "B3");
    EXPECT_EQ(cellName(26, 9), "Z9");
    EXPECT_EQ(cellName(27, 10), "AA10");
    // The last column: X, F, D are 24, 6, 4, and 24 * 676 + 6 * 26 + 4 = 16384.
    EXPECT_EQ(columnName(kMaxSheetColumns), "XFD");
    EXPECT_EQ(columnName(0), "");
    // The first element spells out std::tuple to fix the list's type, and the braced ones after it
    // are converted to that type. The last case is the bottom right corner of the largest sheet,
    // in small letters.
    for (const auto& [text, column, row] :
         {std::tuple{"B3", 2, 3}, {"$AA$10", 27, 10}, {"xfd1048576", 16384, 1048576}}) {
        const auto reference = parseCellReference(text);
        ASSERT_TRUE(reference) << text;
        EXPECT_EQ(reference->column, column) << text;
        EXPECT_EQ(reference->row, row) << text;
    }
    // Each text breaks one rule: no letters or no digits, a row that starts with 0, characters
    // left over after the row, or a limit passed by one ("XFE1" is column 16385, "A1048577" one
    // row too many). "AAAA1" has four letters, which make column 18279.
    for (const char* bad : {"", "B", "3", "B0", "B03", "XFE1", "A1048577", "B3C", "AAAA1", "-1"}) {
        EXPECT_FALSE(parseCellReference(bad)) << bad;
    }
}

TEST(DateCells, SerialNumbersAsExcelCountsThem) {
    struct Case {
        double serial;
        bool date1904;
        const char* text;
    };
    // The cases lie around the places where the count changes. Serials 59 to 61 cross the 29
    // February that only Excel has. 0.4375 of a day is 10.5 hours, hence 10:30. 0.99999 of a day
    // rounds to 1440 minutes, which must carry into the next day instead of printing 24:00. 44633
    // and 46095 are the same day, 1462 days apart in the two systems.
    for (const Case& c :
         {Case{1, false, "1900-01-01"}, Case{59, false, "1900-02-28"},
          Case{60, false, "1900-02-29"}, Case{61, false, "1900-03-01"},
          Case{46095, false, "2026-03-14"}, Case{46095.4375, false, "2026-03-14 10:30"},
          Case{46095.99999, false, "2026-03-15"}, Case{0, true, "1904-01-01"},
          Case{44633, true, "2026-03-14"}, Case{2958465, false, "9999-12-31"}}) {
        // value_or turns a refused serial into "none", so it fails as a plain mismatch instead of
        // reading an empty optional.
        EXPECT_EQ(dateText(c.serial, c.date1904).value_or("none"), c.text) << c.serial;
    }
    EXPECT_FALSE(dateText(-1, false));
    // One past 9999-12-31, the first serial that is refused. The 1e300 below would not fit an
    // integer, so the range has to be checked before any conversion.
    EXPECT_FALSE(dateText(2958466, false));
    EXPECT_FALSE(dateText(1e300, false));
}

TEST(DateCells, FormatsThatShowDates) {
    // Ids below 164 are decided by the number alone, so the code may be empty.
    EXPECT_TRUE(isDateFormat(14, ""));
    EXPECT_TRUE(isDateFormat(22, ""));
    EXPECT_FALSE(isDateFormat(0, ""));
    EXPECT_FALSE(isDateFormat(2, "0.00"));
    EXPECT_TRUE(isDateFormat(164, "DD.MM.YYYY"));
    // The bracketed locale is skipped and the D after it decides.
    EXPECT_TRUE(isDateFormat(165, "[$-419]D MMMM YYYY"));
    EXPECT_TRUE(isDateFormat(166, "yyyy\\-mm\\-dd hh:mm"));
    EXPECT_FALSE(isDateFormat(167, "0.00\" дней\""));
    // The "d" of "[Red]" must not count as a day: bracketed parts are skipped, and the scan ends
    // at the semicolon with no date letter found.
    EXPECT_FALSE(isDateFormat(168, "[Red]0.0;[Blue]-0.0"));
    EXPECT_FALSE(isDateFormat(169, "# ##0,00\\ \"р.\""));
}

TEST(SheetReader, ReadsEveryKindOfCell) {
    // Row 1 holds the text kinds: a shared string, an inline string, a formula's stored text and a
    // shared string in several runs. Row 3 holds numbers, a formula of which the stored value
    // counts, a number that style 1 turns into a date, a boolean and an error. Row 5 holds only a
    // styled cell without a value and a shared string of two blanks.
    const std::string sheet =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
        "t=\"inlineStr\"><is><t>Pk</t></is></c>"
        "<c r=\"C1\" t=\"str\"><f>\"p0\"&amp;\"_1\"</f><v>p0_1</v></c><c r=\"D1\" "
        "t=\"s\"><v>2</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>0.6</v></c><c r=\"B3\" s=\"0\"><v>3.4E-2</v></c>"
        "<c r=\"C3\"><f>1+1.3135</f><v>2.3135</v></c><c r=\"D3\" s=\"1\"><v>46095</v></c>"
        "<c r=\"E3\" t=\"b\"><v>1</v></c><c r=\"F3\" t=\"e\"><v>#DIV/0!</v></c></row>"
        // Cells without references follow the one before; a row without one, the row before.
        "<row><c><v>0.8</v></c><c/><c><v>0.05</v></c></row>"
        "<row r=\"5\"><c r=\"B5\" s=\"1\"/><c r=\"C5\" t=\"s\"><v>1</v></c></row>";
    // Cells point into this table by index from 0. Entry 1 is blanks only. Entry 2 is split into
    // two runs that must be joined to "Дата", while the phonetic hint in rPh must stay out of the
    // text.
    const std::string strings =
        "<si><t>G/G0</t></si><si><t xml:space=\"preserve\">  </t></si>"
        "<si><r><t>Да</t></r><r><rPr><b/></rPr><t>та</t></r><rPh><t>ダタ</t></rPh></si>";
    // A cell's s attribute is an index into cellXfs, not a format id: s="1" selects the second xf,
    // whose format 164 is the date code defined above it.
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"DD.MM.YYYY\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>";
    const SheetRead read = readFirstSheet(workbookArchive(sheet, strings, styles));
    ASSERT_FALSE(read.error) << *read.error;
    // Row 2 is absent because the sheet skips it, and row 5 because neither a bare style nor a
    // text of blanks counts as a value. The row without a number becomes 4, after 3, and its empty
    // second cell keeps 0.05 in column C.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "T:G/G0", "T:Pk", "T:p0_1", "T:Дата"},
        {"3", "N:0.600000", "N:0.034000", "N:2.313500", "D:2026-03-14", "T:ИСТИНА", "T:#DIV/0!"},
        {"4", "N:0.800000", "", "N:0.050000"},
    };
    EXPECT_EQ(shownRows(read), expected);
}

TEST(SheetReader, FindsTheFirstSheetThroughTheRelationships) {
    // LibreOffice and Excel name the parts alike; another writer may not: the relationships
    // decide, and the first sheet is the first tab, whatever its part is called.
    const std::string relationship =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // This sheet and the next hold different values in different places, so the result tells which
    // of them was read.
    const std::string sheet =
        std::string("<worksheet xmlns=\"") + test::kSpreadsheetNamespace +
        "\"><sheetData><row r=\"2\"><c r=\"C2\"><v>7</v></c></row></sheetData></worksheet>";
    const std::string other =
        std::string("<worksheet xmlns=\"") + test::kSpreadsheetNamespace +
        "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>";
    // The path to follow is the root relationships, then the workbook, then its own relationships.
    // The first tab has id s2, although its sheetId is 2 and its relationship comes second, so
    // neither order may decide. The targets cover an absolute path and a relative one with "." and
    // "..", which resolves from "book/" to "book/sheets/two.xml". The workbook's elements carry a
    // prefix, so matching on bare tag names would fail.
    const std::string archive = zipArchive({
        {"_rels/.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"a\" Type=\"" +
             relationship + "/officeDocument\" Target=\"/book/main.xml\"/></Relationships>"},
        {"book/main.xml",
         std::string("<x:workbook xmlns:x=\"") + test::kSpreadsheetNamespace + "\" xmlns:r=\"" +
             relationship +
             "\"><x:sheets><x:sheet name=\"b\" sheetId=\"2\" r:id=\"s2\"/><x:sheet name=\"a\" "
             "sheetId=\"1\" r:id=\"s1\"/></x:sheets></x:workbook>"},
        {"book/_rels/main.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"s1\" Type=\"" +
             relationship +
             "/worksheet\" Target=\"sheets/one.xml\"/>"
             "<Relationship Id=\"s2\" Type=\"" +
             relationship + "/worksheet\" Target=\"./sheets/../sheets/two.xml\"/></Relationships>"},
        {"book/sheets/one.xml", other},
        {"book/sheets/two.xml", sheet},
    });
    const SheetRead read = readFirstSheet(archive);
    ASSERT_FALSE(read.error) << *read.error;
    // The only value is in C2, so A2 and B2 must be filled in as empty cells before it.
    EXPECT_EQ(shownRows(read),
              (std::vector<std::vector<std::string>>{{"2", "", "", "N:7.000000"}}));
}

TEST(SheetReader, WorkbooksCountingFrom1904) {
    // The same day as serial 46095 in the 1900 system. Were the date1904 flag ignored, the result
    // would be a date four years and a day too early. Style 1 uses the built-in format 14, so no
    // numFmts are needed.
    const SheetRead read = readFirstSheet(
        workbookArchive("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>44633</v></c></row>", {},
                        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs>",
                        "<workbookPr date1904=\"1\"/>"));
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(shownRows(read), (std::vector<std::vector<std::string>>{{"1", "D:2026-03-14"}}));
}

// What a file may be instead of a workbook, and what its reader then says.
TEST(SheetReader, RefusesWhatIsNoWorkbookSayingWhy) {
    // A valid workbook, cut in half below for the truncated case.
    const std::string good = workbookArchive("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    // Entry 4 is the sheet's part, replaced here by XML that declares entities: &b; would expand
    // to ten times ten letters. The expected message names the declaration itself, so the reader
    // has to stop there and not expand anything.
    std::vector<test::ZipEntry> doctype = workbookEntries("");
    doctype[4].data =
        "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
        "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
        "<worksheet><sheetData><row><c "
        "t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>";
    // Ten thousand elements opened and not closed. The depth limit must act while the tags are
    // being read; a parser that went on to the end of the data would report broken XML instead.
    std::vector<test::ZipEntry> deep = workbookEntries("");
    deep[4].data = "<worksheet><sheetData>" + std::string(10000 * 3, ' ');
    for (int i = 0; i < 10000; ++i) deep[4].data += "<a>";
    // The workbook still lists its sheet, but the last entry, the part with the sheet's XML, is
    // taken away.
    std::vector<test::ZipEntry> noSheet = workbookEntries("");
    noSheet.pop_back();
    // Entry 3 is the workbook's relationships. The first tab now leads to a chart sheet, and the
    // refusal must come from the relationship's type.
    std::vector<test::ZipEntry> chart = workbookEntries("");
    chart[3].data =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet\" "
        "Target=\"charts/c.xml\"/></Relationships>";
    struct Case {
        // A label for failure messages, the file's bytes, and a fragment that the error must
        // contain.
        std::string what, bytes, says;
    };
    // Messages count from one where the file counts from zero: shared string index 5 is reported
    // as № 6. AMK is column 1 * 676 + 13 * 26 + 11 = 1025, the first beyond the limit of 1024. The
    // broken XML case checks that the message names the part and the line.
    const std::vector<Case> cases = {
        {"empty", "", "не файл xlsx"},
        {"a CSV file", "G/G0;Pk\n0,6;0,034\n", "не файл xlsx"},
        {"an old .xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
         "не файл xlsx"},
        {"truncated", good.substr(0, good.size() / 2), "файл обрезан или повреждён"},
        {"another archive", zipArchive({{"readme.txt", "hello"}}), "нет книги"},
        {"malformed XML", workbookArchive("<row><c><v>1</c></row>"),
         "часть «xl/worksheets/sheet1.xml»: XML повреждён (строка 1"},
        {"entities", zipArchive(doctype), "объявление типа документа"},
        {"nesting", zipArchive(deep), "вложены глубже"},
        {"no sheet part", zipArchive(noSheet), "нет первого листа"},
        {"a chart first", zipArchive(chart), "первый лист книги — не таблица"},
        {"formula never calculated",
         workbookArchive("<row r=\"2\"><c r=\"B2\"><f>A1*2</f></c></row>"),
         "ячейка B2: у формулы нет сохранённого значения"},
        {"shared string missing",
         workbookArchive("<row r=\"3\"><c r=\"C3\" t=\"s\"><v>5</v></c></row>",
                         "<si><t>a</t></si>"),
         "ячейка C3: в общей таблице строк нет строки № 6"},
        {"no shared strings",
         workbookArchive("<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c></row>"),
         "нет общей таблицы строк"},
        {"bad reference", workbookArchive("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"),
         "повреждена ссылка на ячейку «1A»"},
        {"bad row", workbookArchive("<row r=\"0\"><c><v>1</v></c></row>"),
         "повреждён номер строки «0»"},
        {"beyond the columns", workbookArchive("<row r=\"7\"><c r=\"AMK7\"><v>1</v></c></row>"),
         "ячейка AMK7: значение правее столбца AMJ (столбцов больше 1024)"},
        {"no sheets", zipArchive({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
         "в книге нет ни одного листа"},
    };
    for (const Case& c : cases) {
        const SheetRead read = readFirstSheet(c.bytes);
        // ASSERT, because the next line dereferences the error.
        ASSERT_TRUE(read.error) << c.what;
        EXPECT_NE(read.error->find(c.says), std::string::npos) << c.what << ": " << *read.error;
        // A failed read hands back no rows, not even those read before the error, so a caller
        // cannot mistake part of a table for the whole.
        EXPECT_TRUE(read.rows.empty()) << c.what;
    }
}

TEST(SheetReader, AZipBombCostsNoMoreThanTheLimit) {
    // 80 MB of blanks inside the sheet's XML deflate to some 80 KB.
    std::vector<test::ZipEntry> entries = workbookEntries("");
    // 80 MiB, above the 64 MiB that one part may unpack to with the default limits.
    entries[4].data =
        "<worksheet><sheetData>" + std::string(80u << 20, ' ') + "</sheetData></worksheet>";
    const std::string bomb = zipArchive(entries);
    // Frees the 80 MiB source before the reader runs; only the packed archive is needed from here
    // on.
    entries.clear();
    // The packed file is under 1 MiB, so a check of the file's size cannot catch it: the limit has
    // to act on the unpacked bytes.
    EXPECT_LT(bomb.size(), 1u << 20);
    const SheetRead read = readFirstSheet(bomb);
    ASSERT_TRUE(read.error);
    EXPECT_NE(
        read.error->find("часть «xl/worksheets/sheet1.xml» распаковывается больше чем в 64 МиБ"),
        std::string::npos)
        << *read.error;

    // Parts that each stay within their limit but together exceed the archive's budget.
    SheetLimits limits;
    limits.partBytes = 1 << 20;
    limits.unpackedBytes = 1 << 20;
    // Each part has 700 KiB of blanks, under the 1 MiB limit for a part, but the two come to some
    // 1400 KiB, over the 1 MiB for the whole archive. The cell uses a shared string, so that both
    // parts are needed.
    entries = workbookEntries(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + std::string(700 << 10, ' '),
        "<si><t>a</t></si>" + std::string(700 << 10, ' '));
    const SheetRead together = readFirstSheet(zipArchive(entries), limits);
    ASSERT_TRUE(together.error);
    EXPECT_NE(together.error->find("части файла распаковываются вместе больше чем в 1 МиБ"),
              std::string::npos)
        << *together.error;
}

TEST(SheetReader, AMillionSharedStringsAreReadOnlyAsFarAsTheSheetNeeds) {
    std::string strings;
    strings.reserve(20u << 20);
    for (int i = 0; i < 1000000; ++i) strings += "<si><t>s" + std::to_string(i) + "</t></si>";
    // Index 999999 is the table's last entry, so the reader has to go through the whole table to
    // find it, and index 3 must still be known by then.
    const std::string archive = workbookArchive(
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c><c r=\"B1\" t=\"s\"><v>999999</v></c></row>",
        strings);
    const SheetRead read = readFirstSheet(archive);
    ASSERT_FALSE(read.error) << *read.error;
    EXPECT_EQ(shownRows(read), (std::vector<std::vector<std::string>>{{"1", "T:s3", "T:s999999"}}));
}

TEST(SheetReader, KeepsNoMoreRowsCellsOrTextThanItsLimits) {
    std::string rows;
    // One value in column A of each of four rows; with a limit of three rows the error must name
    // A4, the first cell over it.
    for (int r = 1; r <= 4; ++r) {
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                "\"><v>1</v></c></row>";
    }
    const std::string threeCells = "<c><v>1</v></c><c><v>1</v></c><c><v>1</v></c>";
    struct Case {
        // Changes one limit and leaves the others at their defaults, so the error can come from
        // that limit alone.
        std::function<void(SheetLimits&)> limit;
        std::string archive;
        std::string error;
    };
    // Each case goes just past its limit: nine bytes of text for eight, a sixth cell for five, 101
    // bytes for 100. The sixth cell is C2, since the count runs on across rows. The file of 101
    // letters is no archive either, so its message shows that size is checked first; 100 bytes in
    // whole MiB print as 0.
    const std::vector<Case> cases = {
        {[](SheetLimits& l) { l.rows = 3; }, workbookArchive(rows),
         "ячейка A4: строк со значениями больше 3"},
        {[](SheetLimits& l) { l.textBytes = 8; },
         workbookArchive(
             "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>123456789</t></is></c></row>"),
         "ячейка B2: текст длиннее 8 байт"},
        {[](SheetLimits& l) { l.textBytes = 8; },
         workbookArchive("<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>",
                         "<si><t>123456789</t></si>"),
         "строка № 1 общей таблицы строк длиннее 8 байт"},
        {[](SheetLimits& l) { l.cells = 5; },
         workbookArchive("<row r=\"1\">" + threeCells + "</row><row r=\"2\">" + threeCells +
                         "</row>"),
         "ячейка C2: ячеек со значениями больше 5"},
        {[](SheetLimits& l) { l.archiveBytes = 100; }, std::string(101, 'x'),
         "файл больше 0 МиБ: это не таблица измерений"},
    };
    for (const Case& c : cases) {
        // Fresh defaults for each case, so that no limit carries over from the one before.
        SheetLimits limits;
        c.limit(limits);
        const SheetRead read = readFirstSheet(c.archive, limits);
        ASSERT_TRUE(read.error) << c.error;
        // The whole message is compared, not a fragment, so the cell named and the number of the
        // limit are both checked.
        EXPECT_EQ(*read.error, c.error);
    }
}

}  // namespace
}  // namespace offdesign::xlsx
