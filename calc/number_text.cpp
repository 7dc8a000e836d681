/*
 * Converts typed texts to numbers and words the messages for texts that are not numbers. Both
 * parsers strip surrounding spaces, go through the text character by character and return nothing
 * on a stray character, a missing digit or an overflow, so a text that is only partly a number
 * gives no value. The message builders quote the text as given, without trimming it.
 */
#include "calc/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace offdesign {
namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate negatively so that the most negative value fits too.
    long long value = 0;
    constexpr long long kMin = std::numeric_limits<long long>::min();
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        const int digit = c - '0';
        // Division truncates toward zero, so the bound is the lowest value that can still take
        // this digit. After -922337203685477580, an 8 gives that same bound and lands on the
        // minimum, while a 9 gives -922337203685477579 and is refused before the multiplication
        // can overflow.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // 9223372036854775808 fits only with a minus sign.
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}

std::optional<double> parseReal(std::string_view text) {
    text = trimBlanks(text);
    std::string normalized;
    normalized.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
    int digits = 0;
    bool separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            normalized += c;
        } else if ((c == ',' || c == '.') && !separator) {
            // A second separator ends the loop and is then refused as no exponent mark: "1,5"
            // becomes 1.5, "1.234,5" gives nothing.
            separator = true;
            normalized += '.';
        } else {
            break;
        }
    }
    // ".5" and "5." pass; a lone separator or "e5" does not.
    if (digits == 0) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        normalized += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) normalized += text[i];
        if (exponentDigits == 0 || i != text.size()) return std::nullopt;
    }
    // strtod reads the C locale's point, which the normalization above guarantees.
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(normalized.c_str(), &end);
    // 1e999 overflows to infinity and is refused, while an underflow passes with the tiny or zero
    // value that strtod gives.
    if (end != normalized.c_str() + normalized.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

std::string quoted(std::string_view text, std::string_view rest) {
    // Appended piece by piece: GCC 12 misreports chained operator+ here (-Wrestrict).
    std::string message;
    message.reserve(text.size() + rest.size() + 2);
    message.push_back('\'');
    message.append(text);
    message.push_back('\'');
    message.append(rest);
    return message;
}

}  // namespace

std::string invalidIntegerMessage(std::string_view text) {
    return quoted(text, " is not a valid integer value");
}

std::string invalidRealMessage(std::string_view text) {
    return quoted(text, " is not a valid floating point value");
}

}  // namespace offdesign
