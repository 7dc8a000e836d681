#include "results/json_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "files/utf8_text.h"
#include "input/double_chars.h"
#include "input/number_text.h"

namespace offdesign {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    // A file name or a file's text may hold bytes that are not UTF-8, which JSON must be.
    for (const char c : files::validUtf8(text)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonStringArray(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ", ";
        out += jsonString(texts[i]);
    }
    return out + "]";
}

std::string jsonInteger(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("null");
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    // The shortest digits that read back to the same double, so that a mode typed as 0.6 is
    // written 0.6 and not 0.59999999999999998; in fixed notation from 1e-4 up to 1e16, where
    // the digits stand as a reader expects them, with an exponent beyond (as Python writes them).
    char text[32];
    const auto [scientificEnd, failed] =
        doubleToChars(text, text + sizeof text, value, std::chars_format::scientific);
    if (failed != std::errc()) return numberText(value, 17);
    const char* e = std::find(text, scientificEnd, 'e');
    int exponent = 0;
    if (e != scientificEnd) std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), scientificEnd, exponent);
    if (exponent < -4 || exponent >= 16) return std::string(text, scientificEnd);
    const auto [fixedEnd, error] =
        doubleToChars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return numberText(value, 17);
    return std::string(text, fixedEnd);
}

}  // namespace offdesign
