#include <gtest/gtest.h>

#include <string>

#include "files/field_rules.h"
#include "files/text_lines.h"

namespace offdesign::files {
namespace {

TEST(FieldRules, HeadAndTailSplitAtTheFirstSpace) {
    const struct {
        std::string_view text, head, tail;
    } cases[] = {
        {"5 0,034 Конечное давление", "5", "0,034 Конечное давление"},
        {"1   Проект", "1", "  Проект"},  // leading blanks of a header text survive
        {"12  67,1", "12", " 67,1"},      // an empty field
        {"7", "7", "7"},                  // a text without a space is its own head and tail
        {"7 ", "7", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(headOf(c.text), c.head) << c.text;
        EXPECT_EQ(tailOf(c.text), c.tail) << c.text;
    }
}

TEST(FieldRules, LineValuesGiveFieldsAfterTheFirst) {
    LineValues values("12 64,8  67,1 Расход пара");
    EXPECT_EQ(values.next(), "64,8");
    EXPECT_EQ(values.next(), "");
    EXPECT_EQ(values.next(), "67,1");
    EXPECT_EQ(values.next(), "Расход");
    EXPECT_EQ(values.next(), "пара");
    // Past the last field the rules give it again: files of other programs rely on it.
    EXPECT_EQ(values.next(), "пара");
}

TEST(FieldRules, FieldValuesLoseTheirOuterBlanksOnly) {
    EXPECT_EQ(asFieldValue(" "), "");
    EXPECT_EQ(asFieldValue("   "), "");
    EXPECT_EQ(asFieldValue(" 0,034  "), "0,034");
    EXPECT_EQ(asFieldValue("a b"), "a b");
    EXPECT_EQ(asFieldValue("\t1"), "\t1");
}

TEST(FileLines, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
    const FileLines file("1 a\r\n2 b\n3 c\rd\r\n\r\n6 \xE1\xE0\xF0\r", 8);
    EXPECT_EQ(file.line(1), "1 a");
    EXPECT_EQ(file.line(2), "2 b");
    EXPECT_EQ(file.line(3), "3 c\rd");  // a CR inside a line belongs to it
    EXPECT_EQ(file.line(4), "");
    EXPECT_EQ(file.line(5), "6 бар");  // the last line, without a line end
    EXPECT_EQ(file.line(6), "");       // beyond the end of the file
    EXPECT_EQ(file.line(0), "");
    EXPECT_EQ(file.line(9), "");
}

TEST(FileLines, FlagsOverlongLinesWithoutDecodingThem) {
    const std::string longLine(kMaxLineBytes + 1, 'x');
    const FileLines file("1 a\n" + longLine + "\n" + std::string(kMaxLineBytes, 'y'), 3);
    EXPECT_FALSE(file.isOverlong(1));
    EXPECT_TRUE(file.isOverlong(2));
    EXPECT_EQ(file.line(2), "");
    EXPECT_FALSE(file.isOverlong(3));
    EXPECT_EQ(file.line(3).size(), kMaxLineBytes);
    EXPECT_EQ(overlongLineMessage(2), "строка 2 длиннее 65536 байт");
}

}  // namespace
}  // namespace offdesign::files
