/*
 * Converts texts to numbers and numbers to texts without regard to the process's locale. The
 * parsers trim blanks and check each character themselves; parseReal then passes a normalized
 * copy, with a point for the separator, to doubleFromChars. The writers format into a local buffer
 * with a point and put in the requested separator last, because the steps before it search for the
 * point. A failed conversion shows as an empty optional or an empty string.
 */
#include "input/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "input/double_chars.h"

namespace offdesign {

// The result is a view into the caller's characters and must not outlive them. Only the space
// character is removed: a tab stays and makes the parsers refuse the text. A text of blanks alone
// becomes empty.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<long long> parseInteger(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches an empty text and a sign standing alone, which would otherwise pass the loop and
    // read as 0.
    if (text.empty()) return std::nullopt;
    // Accumulate negatively so that the most negative value fits too.
    long long value = 0;
    constexpr long long kMin = std::numeric_limits<long long>::min();
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. Division rounds towards
        // zero, which makes the limit exact: at value -922337203685477580 the digit 8 is accepted
        // and gives the minimum itself, while for 9 the limit is -922337203685477579 and the text
        // is refused.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 is accepted only with a
        // minus.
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
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (negative) normalized += '-';  // from_chars takes a minus but no plus
    int digits = 0;
    bool decimalSeparator = false;
    // The decimal exponent of the leading nonzero digit, to tell an underflow from an overflow.
    long long leadingExponent = 0;
    bool nonzeroSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            ++digits;
            normalized += c;
            if (!nonzeroSeen && c != '0') nonzeroSeen = true;
            // Digits of the whole part count up from the first nonzero one, and zeros between the
            // separator and that digit count down: "123,4" gives 3, "0,5" gives 0 and "0,05" gives
            // -1.
            if (nonzeroSeen && !decimalSeparator) ++leadingExponent;
            if (!nonzeroSeen && decimalSeparator) --leadingExponent;
        } else if ((c == ',' || c == '.') && !decimalSeparator) {
            decimalSeparator = true;
            normalized += '.';
        } else {
            // A second separator also ends up here, so "1,234,5" is refused below because the
            // stopping character is not an exponent letter.
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        normalized += 'e';
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            normalized += text[i++];
        }
        int exponentDigits = 0;
        long long exponent = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits) {
            normalized += text[i];
            // The cap keeps a very long exponent from overflowing the counter. Only the sign of
            // the sum matters later, and the normalized text still gets each digit.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
        }
        // Refuses "1e" and "1e+", which lack exponent digits, and anything left after the
        // exponent.
        if (exponentDigits == 0 || i != text.size()) return std::nullopt;
        leadingExponent += negativeExponent ? -exponent : exponent;
    }
    // from_chars reads a point whatever the process's locale is, and rounds correctly.
    double value = 0;
    const char* const end = normalized.data() + normalized.size();
    const auto [stop, error] = doubleFromChars(normalized.data(), end, value);
    if (stop != end) return std::nullopt;
    // "1e-400" arrives with 1 - 400 = -399 and becomes zero with its sign kept; "0,001e400"
    // arrives with -2 + 400 = 398 and is refused.
    if (error == std::errc::result_out_of_range) {
        // Too small a magnitude reads as zero, as it always has; too large is no finite number.
        if (leadingExponent > 0) return std::nullopt;
        value = negative ? -0.0 : 0.0;
    } else if (error != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string numberText(double value, int significantDigits, char decimalSeparator) {
    char text[64];
    const auto [end, error] =
        doubleToChars(text, text + sizeof text, value, std::chars_format::general,
                      std::clamp(significantDigits, 1, 17));
    if (error != std::errc()) return {};
    std::string out(text, end);
    if (decimalSeparator != '.') std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

std::string generalNumberText(double value, char decimalSeparator) {
    return numberText(value, 15, decimalSeparator);
}

std::string fixedNumberText(double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value)) return numberText(value, 1, decimalSeparator);
    // Room for the longest case: a sign, 309 whole digits, the point and 17 decimals make 328
    // characters.
    char text[400];
    const auto [end, error] = doubleToChars(text, text + sizeof text, value,
                                            std::chars_format::fixed, std::clamp(decimals, 0, 17));
    if (error != std::errc()) return {};
    std::string out(text, end);
    // -0.001 at two decimals is "-0.00", which holds nothing but the listed characters and loses
    // its minus; "-0.01" keeps it.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    if (decimalSeparator != '.') std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

std::string significantFixedText(double value, int significantDigits, char decimalSeparator) {
    if (!std::isfinite(value)) return numberText(value, 1, decimalSeparator);
    // Negative zero compares equal to 0 too, so it is written without a sign.
    if (value == 0) return "0";
    const int digits = std::clamp(significantDigits, 1, 17);
    // The exponent of the value once rounded to its digits: 9.9996 at four digits is 1.000e+01.
    char scientific[64];
    const auto [mantissaEnd, failed] =
        doubleToChars(scientific, scientific + sizeof scientific, value,
                      std::chars_format::scientific, digits - 1);
    if (failed != std::errc()) return {};
    const char* e = std::find(scientific, mantissaEnd, 'e');
    if (e == mantissaEnd) return {};
    // The integer from_chars accepts a minus but no plus, so the plus of "e+01" is stepped over.
    const char* exponentStart = e + 1 + (e[1] == '+' ? 1 : 0);
    int exponent = 0;
    std::from_chars(exponentStart, mantissaEnd, exponent);
    // At four digits, 9.9996 has exponent 1 and gets 2 decimals, "10.00", trimmed to "10" below.
    // 12345.6 has exponent 4; the -1 becomes 0 and the whole part stays complete, "12346". 1.3e-5
    // gets 8 decimals.
    const int decimals = std::max(0, digits - 1 - exponent);
    // Fixed notation of the smallest double's digits takes some 340 characters.
    char text[400];
    const auto [end, error] =
        doubleToChars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return {};
    std::string out(text, end);
    // Without a point the zeros belong to the whole part: "100" must not shrink to "1".
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (decimalSeparator != '.') std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

std::string exactNumberText(double value, char decimalSeparator) {
    if (!std::isfinite(value)) return {};
    // Fixed notation of the largest double takes 309 digits and a sign.
    char text[400];
    // No precision is passed, which is what asks for the shortest digits that read back to the
    // same double.
    const auto [end, error] =
        doubleToChars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return {};
    std::string out(text, end);
    for (char& c : out) {
        if (c == '.') c = decimalSeparator;
    }
    return out;
}

}  // namespace offdesign
