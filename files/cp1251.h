#pragma once
// Windows-1251 (the Cyrillic Windows code page) to and from the program's UTF-8 texts.
//
// Every file of the program is single-byte cp1251 text. Decoding never fails: each of the 256
// bytes maps to one character. Byte 0x98, which the code page leaves undefined, maps to the C1
// control U+0098 and back, so that a file that holds it is read and written again unchanged.
// Encoding fails on the first character that cp1251 cannot hold, and on bytes that are not
// valid UTF-8 (overlong forms, surrogates, truncated sequences), so that no text is changed
// silently on its way into a file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

// The first place where a UTF-8 text cannot be written in cp1251.
struct UnencodableCharacter {
    std::size_t offset = 0;    // bytes from the start of the UTF-8 text
    bool invalidUtf8 = false;  // true: the bytes there are not valid UTF-8
    char32_t codePoint = 0;    // the character that cp1251 lacks; 0 when invalidUtf8
};

struct Cp1251Encoding {
    std::string bytes;  // the encoded text; empty when failure is set
    std::optional<UnencodableCharacter> failure;
};

Cp1251Encoding encodeCp1251(std::string_view utf8);

// Always succeeds; the result is valid UTF-8.
std::string decodeCp1251(std::string_view bytes);

// What is wrong, for a message whose subject names the field: "символ «✓» (U+2713), которого нет
// в кодировке Windows-1251", or "байты, которые не являются текстом в кодировке UTF-8".
std::string describeUnencodable(std::string_view utf8, const UnencodableCharacter& failure);

}  // namespace offdesign::files
