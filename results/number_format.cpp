/*
 * Turns a double into the text of a result cell. NaN, infinities and zero leave formatResult at
 * once. For other values roundToSignificant does all the rounding on decimal digits and returns a
 * Decimal, and formatResult then places the sign, separator, zeros and exponent by string work
 * alone. Nothing is calculated from the double after its digits are taken, so no second rounding
 * can creep in.
 */
#include "results/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "input/double_chars.h"

namespace offdesign {
namespace {

struct Decimal {
    std::string digits;  // d1..dk, no trailing zeros, d1 != '0'
    int exponent = 0;    // value = 0.d1..dk x 10^exponent
};

// The magnitude rounded to `precision` significant digits, halves away from zero. to_chars
// writes the exact binary value's digits (with a point, whatever the process's locale), so 40
// digits leave far more than enough guard digits for the rounding.
Decimal roundToSignificant(double magnitude, int precision) {
    char buffer[64];
    const auto written =
        doubleToChars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 39);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t e = text.find('e');
    std::string all;
    for (const char c : text.substr(0, e)) {
        if (c != '.') all += c;
    }
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The digits arrive as d.ddd while Decimal means 0.dddd, so the exponent goes up by one: 12.5
    // arrives as 1.25e+01 and becomes digits 125 with exponent 2.
    ++exponent;

    std::string digits = all.substr(0, static_cast<size_t>(precision));
    // Needs precision below the 40 digits written; formatResult clamps it to 18. A run of nines
    // carries leftwards: 9.9996 at precision 4 turns 9999 into 0000, a 1 goes in front, one zero
    // drops off and the exponent rises from 1 to 2. Stripping zeros then leaves 0.1 x 10^2, that
    // is 10.
    if (all[static_cast<size_t>(precision)] >= '5') {
        int i = precision - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<size_t>(i)];
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

}  // namespace

std::string formatResult(double value, int precision, int exponentDigits, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    precision = std::clamp(precision, 1, 18);
    exponentDigits = std::clamp(exponentDigits, 0, 4);

    const Decimal d = roundToSignificant(std::fabs(value), precision);
    const int k = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    std::string text = value < 0 ? "-" : "";

    // e already includes the carry, so rounding can change the notation: 99999.6 at precision 5
    // becomes digit 1 with e = 6, above 5, and prints as 1E005 with three exponent digits.
    if (e >= -3 && e <= precision) {
        if (e <= 0) {
            text += '0';
            text += decimalSeparator;
            text.append(static_cast<size_t>(-e), '0');
            text += d.digits;
        } else {
            text += d.digits.substr(0, static_cast<size_t>(std::min(e, k)));
            if (k < e) text.append(static_cast<size_t>(e - k), '0');
            if (k > e) {
                text += decimalSeparator;
                text += d.digits.substr(static_cast<size_t>(e));
            }
        }
        return text;
    }

    text += d.digits[0];
    if (k > 1) {
        text += decimalSeparator;
        text += d.digits.substr(1);
    }
    text += 'E';
    const int shown = e - 1;
    if (shown < 0) text += '-';
    std::string exponent = std::to_string(std::abs(shown));
    if (static_cast<int>(exponent.size()) < exponentDigits) {
        exponent.insert(0, static_cast<size_t>(exponentDigits) - exponent.size(), '0');
    }
    return text + exponent;
}

}  // namespace offdesign
