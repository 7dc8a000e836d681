#include "calc/numeric_helpers.h"

namespace offdesign {

Real PowerOf(Real base, Real exponent) { return exp(exponent * ln(base)); }

Real ArcCosSeries(Real x) {
    // The odd powers are plain products.
    const Real x2 = x * x;
    const Real x3 = x2 * x;
    const Real x5 = x3 * x2;
    const Real x7 = x5 * x2;
    const Real x9 = x7 * x2;
    return Real(kHalfPi) - (x + x3 / Real(6) + Real(3) * x5 / Real(40) + Real(15) * x7 / Real(336) +
                            Real(105) * x9 / Real(3456));
}

Real ArcSin(Real x) { return arctan(x / sqrt(Real(1) - x * x)); }

}  // namespace offdesign
