#pragma once
// The numeric helpers of the stage calculation: the power, and the angles of the velocity
// triangles and of a choked row's exit.

#include "calc/checked_real.h"

namespace offdesign {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kHalfPi = 1.5707963267948966;

// exp(exponent * ln(base)): a fault for a base of 0 (division by zero) or below (invalid).
Real powerOf(Real base, Real exponent);

// The arc cosine of x clamped to [-1, 1]: the angle between two sides of a velocity triangle
// from the law of cosines, whose argument rounding may carry a hair beyond 1.
Real arcCos(Real x);

// arctan(x / sqrt(1 - x^2)); a magnitude of 1 or more is a fault (ArcSineOutOfRange).
Real arcSin(Real x);

}  // namespace offdesign
