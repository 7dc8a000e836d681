#pragma once
// The result number format of every result cell: general format with P significant digits and
// at least D exponent digits.

#include <string>

namespace offdesign {

// Rounds the magnitude to P significant digits (halves away from zero) and drops trailing
// zeros; writes fixed notation while the decimal exponent E of 0.d1d2... x 10^E lies in
// [-3, P], scientific ("1,2346E005") otherwise. NaN gives "NAN", infinities "INF" and "-INF",
// zero "0". P is taken in [1, 18] and D in [0, 4] (values outside are clamped).
std::string formatResult(double value, int precision, int exponentDigits, char decimalSeparator);

}  // namespace offdesign
