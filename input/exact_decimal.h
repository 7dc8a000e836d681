#pragma once
// Doubles to and from decimal text, exactly, with nothing from the C library or its locale: our
// fallback where the standard library's <charconv> has no doubles (the libc++ of Debian's
// emscripten). Each function keeps the contract of the std::from_chars or std::to_chars overload
// it stands for, and gives the same value, the same text and the same error: the tests compare
// them with the native ones on the fuzz corpora and a million random doubles. Use them through
// input/double_chars.h, which takes the standard library's where it has them.

#include <charconv>

namespace offdesign::exact {

// As std::from_chars(first, last, value) with chars_format::general: an optional minus, then
// "inf", "infinity" or "nan" (with an optional "(chars)") in any case, or decimal digits with an
// optional point and exponent; the nearest double, ties to even. A value too large, or so small
// that it rounds to zero, is errc::result_out_of_range with `value` untouched.
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// As std::to_chars(first, last, value, format) for chars_format::fixed and scientific: the
// shortest text that reads back to the same double; a fixed text of a value with no fraction
// in it is its exact integer. Another format is errc::invalid_argument.
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format);

// As std::to_chars(first, last, value, format, precision) for chars_format::fixed, scientific
// and general: as printf's %.*f, %.*e and %.*g write the exact binary value rounded half to
// even, in the "C" locale. Hexadecimal is errc::invalid_argument.
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format,
                             int precision);

}  // namespace offdesign::exact
