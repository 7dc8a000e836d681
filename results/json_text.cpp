#include "results/json_text.h"

#include <cmath>
#include <cstdio>

#include "files/utf8_text.h"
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
    return numberText(value, 17);
}

}  // namespace offdesign
