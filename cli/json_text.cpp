/*
 * Turns a string or a double into JSON text, with no state between calls.
 */
#include "cli/json_text.h"

#include <cmath>
#include <cstdio>

#include "calc/number_text.h"

namespace offdesign::cli {

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xD0 is negative and would pass the test
        // below 0x20; as unsigned it is 208 and is copied unchanged.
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

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return numberText(value, 17);
}

}  // namespace offdesign::cli
