#pragma once
// Conversion of the sheet's texts to numbers, with the messages that a failed conversion shows.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign {

// The text without the blanks at its ends.
std::string_view trimBlanks(std::string_view text);

// A whole number: any leading and trailing blanks, an optional sign, decimal digits. Empty when
// the text is anything else or the value does not fit a long long.
std::optional<long long> parseInteger(std::string_view text);

// A real number: any leading and trailing blanks, an optional sign, digits with at most one
// decimal separator (a comma or a point: files and examples carry either), at least one digit,
// an optional exponent of "E" or "e" with an optional sign and digits. No thousands separators.
// Empty when the text is anything else or the value is not a finite double.
std::optional<double> parseReal(std::string_view text);

// The value in the general format with the given significant digits (1 to 17), as C's "%.*g"
// writes it in the "C" locale whatever the process's locale is, with `decimalSeparator` in place
// of the point; 17 digits read back to the same double. "inf", "-inf" and "nan" for the values
// that are not finite.
std::string numberText(double value, int significantDigits, char decimalSeparator = '.');
// A number as the window's number-to-text conversion writes it: "%.15g" with the separator, so
// that a value typed reads back as typed ("-0,2", not "-0,19999999999999998").
std::string generalNumberText(double value, char decimalSeparator);
// The value with `decimals` digits after the separator ("-3,00"), rounded half to even as
// to_chars rounds; a value that rounds to zero is written without a sign. "inf", "-inf" and "nan"
// for the values that are not finite.
std::string fixedNumberText(double value, int decimals, char decimalSeparator = '.');

// The value rounded to `significantDigits` significant digits (1 to 17), its whole part never
// rounded, in fixed notation without an exponent and without trailing zeros, as "%g" writes it
// but for the exponent: "12346" for 12345.6, "0,000013" for 1.3e-5, "-3,142" for -3.14159 at
// four digits, "10" for 9.99996; "0" for zero, "inf", "-inf" and "nan" for the values that are
// not finite. For texts read as prose, where "1,3e-05" is not a number to their reader.
std::string significantFixedText(double value, int significantDigits, char decimalSeparator = '.');

// The shortest text that reads back to the same double (0.3, not 0.29999999999999999), always in
// fixed notation, which a spreadsheet takes for a number where it may take "1e-05" for a text,
// with `decimalSeparator` for the point; empty for a value that is not finite.
std::string exactNumberText(double value, char decimalSeparator);

}  // namespace offdesign
