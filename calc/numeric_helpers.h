#pragma once
// The two numeric helpers of the stage calculation, and the arc sine of a choked row's angle.

#include "calc/checked_real.h"

namespace offdesign {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = 1.5707963267948966;

// exp(exponent * ln(base)): a fault for a base of 0 (division by zero) or below (invalid).
Real PowerOf(Real base, Real exponent);

// pi/2 - (x + x^3/6 + 3x^5/40 + 15x^7/336 + 105x^9/3456): the first five terms of the arcsine
// series taken from pi/2. It stands for the arc cosine of beta1 and alfa2 deliberately, error
// included (1 gives 0.2541 rad, not 0), so that results match the established method.
Real ArcCosSeries(Real x);

// arctan(x / sqrt(1 - x^2)): |x| > 1 is an invalid operation, |x| = 1 a division by zero.
Real ArcSin(Real x);

}  // namespace offdesign
