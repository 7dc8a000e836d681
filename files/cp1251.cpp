/*
 * Converts between cp1251 bytes and UTF-8 one character at a time, with a Unicode code point as
 * the step between. Encoding looks up the byte for each decoded character and stops at the first
 * that has none; decoding maps each byte to a code point and appends it as UTF-8. Both directions
 * use the same table and range constants, so a change there affects both. A recorded failure
 * becomes a message only together with the text that was encoded, since it holds just an offset
 * into it.
 */
#include "files/cp1251.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "files/utf8_text.h"

namespace offdesign::files {
namespace {

// Characters of bytes 0x80..0xBF (the code page's published table; 0x98 is undefined there and
// kept as U+0098 here). Bytes 0xC0..0xFF are U+0410..U+044F, bytes below 0x80 are ASCII.
constexpr std::array<char16_t, 64> kUpperBlock = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

constexpr char32_t kCyrillicCapitalA = 0x0410;
constexpr char32_t kCyrillicSmallYa = 0x044F;

// The parameter is unsigned so that bytes from 0x80 up cannot turn negative and pass as ASCII.
char32_t characterOfByte(unsigned char byte) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC0) return kCyrillicCapitalA + (byte - 0xC0u);
    return kUpperBlock[byte - 0x80u];
}

std::optional<unsigned char> byteOfCharacter(char32_t c) {
    if (c < 0x80) return static_cast<unsigned char>(c);
    if (c >= kCyrillicCapitalA && c <= kCyrillicSmallYa) {
        return static_cast<unsigned char>(0xC0u + (c - kCyrillicCapitalA));
    }
    // The index gives the byte: U+2116 stands at index 57, so it becomes 0xB9.
    for (std::size_t i = 0; i < kUpperBlock.size(); ++i) {
        if (kUpperBlock[i] == c) return static_cast<unsigned char>(0x80u + i);
    }
    return std::nullopt;
}

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0416 gives 0xD0 0x96: the upper bits 0x10, then the lower six bits 0x16.
        out += static_cast<char>(0xC0u | (c >> 6));
        out += static_cast<char>(0x80u | (c & 0x3Fu));
    } else {
        // cp1251 holds nothing beyond the Basic Multilingual Plane.
        out += static_cast<char>(0xE0u | (c >> 12));
        out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (c & 0x3Fu));
    }
}

}  // namespace

Cp1251Encoding encodeCp1251(std::string_view utf8) {
    Cp1251Encoding result;
    // Enough for the whole result, as each character takes at least one UTF-8 byte and exactly one
    // here.
    result.bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const Utf8Character decoded = decodeUtf8At(utf8, at);
        // Must come before the advance below, which a zero length would leave at the same place
        // for ever.
        if (decoded.length == 0) {
            result.bytes.clear();
            result.failure = UnencodableCharacter{at, true, 0};
            return result;
        }
        const auto byte = byteOfCharacter(decoded.codePoint);
        if (!byte) {
            result.bytes.clear();
            result.failure = UnencodableCharacter{at, false, decoded.codePoint};
            return result;
        }
        result.bytes += static_cast<char>(*byte);
        at += decoded.length;
    }
    return result;
}

std::string decodeCp1251(std::string_view bytes) {
    std::string out;
    // Only a lower bound: a Cyrillic letter grows to two bytes.
    out.reserve(bytes.size());
    for (const char b : bytes) appendUtf8(characterOfByte(static_cast<unsigned char>(b)), out);
    return out;
}

std::string describeUnencodable(std::string_view utf8, const UnencodableCharacter& failure) {
    if (failure.invalidUtf8) return "байты, которые не являются текстом в кодировке UTF-8";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(failure.codePoint));
    std::string shown = "символ «";
    // An offset past the end would make substr throw; the quotes then stay empty.
    if (failure.offset < utf8.size()) {
        shown += utf8.substr(failure.offset, decodeUtf8At(utf8, failure.offset).length);
    }
    shown += "» (";
    shown += code;
    shown += "), которого нет в кодировке Windows-1251";
    return shown;
}

}  // namespace offdesign::files
