/*
 * Builds a power and two inverse trigonometric functions for Real, without shared state.
 */
#include "calc/numeric_helpers.h"

#include <algorithm>
#include <cmath>

namespace offdesign {

Real powerOf(Real base, Real exponent) { return exp(exponent * ln(base)); }

Real arcCos(Real x) { return Real(std::acos(std::clamp(x.value(), -1.0, 1.0))); }

Real arcSin(Real x) {
    // Must precede the division: at x = 1 the root below is 0, and beyond 1 its argument is
    // negative.
    if (abs(x) >= Real(1)) throw ArithmeticFault(ArithmeticFaultKind::ArcSineOutOfRange);
    return arctan(x / sqrt(Real(1) - x * x));
}

}  // namespace offdesign
