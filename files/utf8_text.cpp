/*
 * Decodes one character at a time, with length 0 as the only sign of failure. Both whole-text
 * functions step through the text by that length: isValidUtf8 stops at the first failure, while
 * validUtf8 writes a replacement and goes on.
 */
#include "files/utf8_text.h"

namespace offdesign::files {

Utf8Character decodeUtf8At(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2, c = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, c = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, c = lead & 0x07u, smallest = 0x10000;
    } else {
        return {0, 0};
    }
    // Must come before the loop, which reads the continuation bytes without a bounds check of its
    // own.
    if (text.size() - at < length) return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return {0, 0};
        c = (c << 6) | (byte(i) & 0x3Fu);
    }
    // C0 80 decodes to 0 with length 2, below the smallest value 0x80 for two bytes, and is
    // refused.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
    return {c, length};
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeUtf8At(text, at).length;
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string validUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeUtf8At(text, at).length;
        if (length == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            // Moves one byte, not the length the lead promised: E2 82 41 becomes two U+FFFD and
            // then "A", which is kept.
            ++at;
        } else {
            out += text.substr(at, length);
            at += length;
        }
    }
    return out;
}

}  // namespace offdesign::files
