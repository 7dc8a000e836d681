#include <gtest/gtest.h>

#include <string>

#include "files/cp1251.h"
#include "files/utf8_text.h"

namespace offdesign::files {
namespace {

TEST(Cp1251, EveryByteDecodesAndEncodesBackUnchanged) {
    // The counter is an int because an unsigned char could not reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const Cp1251Encoding back = encodeCp1251(decodeCp1251(byte));
        ASSERT_FALSE(back.failure) << "byte " << b;
        EXPECT_EQ(back.bytes, byte) << "byte " << b;
    }
}

TEST(Cp1251, MapsTheCodePagesCharacters) {
    // 0x98 has no character in the code page; pairing it with the control character U+0098 keeps
    // the round trip whole for all 256 bytes.
    const struct {
        unsigned char byte;
        const char* utf8;
    } cases[] = {
        {0x41, "A"},      {0xC0, "А"}, {0xFF, "я"}, {0xA8, "Ё"},      {0xB8, "ё"},
        {0xB9, "№"},      {0x88, "€"}, {0xAB, "«"}, {0xBB, "»"},      {0x96, "–"},
        {0xA0, "\u00A0"}, {0xB2, "І"}, {0xA5, "Ґ"}, {0x98, "\u0098"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeCp1251(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.utf8;
        EXPECT_EQ(encodeCp1251(c.utf8).bytes, std::string(1, static_cast<char>(c.byte))) << c.utf8;
    }
    EXPECT_EQ(encodeCp1251("Pk= бар").bytes, "Pk= \xE1\xE0\xF0");
}

TEST(Cp1251, RefusesTheFirstCharacterItCannotHold) {
    const struct {
        const char* text;
        // Counted in bytes of UTF-8, not in characters: in "ок ✓" two Cyrillic letters take 2
        // bytes each and the space 1, so the check mark starts at 5.
        std::size_t offset;
        char32_t codePoint;
    } cases[] = {
        {"ок ✓", 5, 0x2713},  // check mark
        {"中文", 0, 0x4E2D},  // CJK
        {"a😀", 1, 0x1F600},   // beyond the Basic Multilingual Plane
        {"Ω", 0, 0x03A9},     // Greek is not in cp1251
    };
    for (const auto& c : cases) {
        const Cp1251Encoding encoded = encodeCp1251(c.text);
        ASSERT_TRUE(encoded.failure) << c.text;
        // No partial result is given, although the text before the character could be encoded.
        EXPECT_TRUE(encoded.bytes.empty());
        EXPECT_FALSE(encoded.failure->invalidUtf8);
        EXPECT_EQ(encoded.failure->offset, c.offset) << c.text;
        EXPECT_EQ(encoded.failure->codePoint, c.codePoint) << c.text;
    }
    const std::string text = "ок ✓";
    EXPECT_EQ(describeUnencodable(text, *encodeCp1251(text).failure),
              "символ «✓» (U+2713), которого нет в кодировке Windows-1251");
}

TEST(Cp1251, RefusesBytesThatAreNotUtf8) {
    const std::string cases[] = {
        "\xC0\xAF",          // overlong "/"
        "\xE0\x80\xAF",      // overlong "/"
        "\xED\xA0\x80",      // surrogate
        "\xE2\x9C",          // truncated
        "\x80",              // lone continuation byte
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xFF",
    };
    for (const std::string& bytes : cases) {
        // The two good bytes in front show that the offset points at the start of the bad
        // sequence, also when it is cut short.
        const Cp1251Encoding encoded = encodeCp1251("ab" + bytes);
        ASSERT_TRUE(encoded.failure);
        EXPECT_TRUE(encoded.failure->invalidUtf8);
        EXPECT_EQ(encoded.failure->offset, 2u);
    }
}

// What must be UTF-8 (JSON) gets it: each byte outside a valid character becomes U+FFFD, and a
// valid text is left as it is; a text is valid exactly when nothing is replaced.
TEST(Utf8Text, EveryByteThatIsNotUtf8BecomesTheReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string text, valid;
    } cases[] = {
        {"Отчёт «✓» 𝄞", "Отчёт «✓» 𝄞"},
        {"\xFF.iqx", fffd + ".iqx"},
        {"a\xD0", "a" + fffd},                            // cut off after its first byte
        {"\xC0\xAF", fffd + fffd},                        // an overlong "/"
        {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validUtf8(c.text), c.valid) << c.text;
        EXPECT_EQ(isValidUtf8(c.text), c.text == c.valid) << c.text;
    }
}

}  // namespace
}  // namespace offdesign::files
