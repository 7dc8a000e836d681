/*
 * Solves the flow law for the inlet pressure, scaling the base mode's p0² − pk² by the squared
 * flow ratio and by T0/T0b.
 */
#include "calc/flugel_law.h"

#include <cmath>
#include <limits>

namespace offdesign {

double flugelInletPressure(const FlugelBase& base, double flowRatio, double pk, double T0) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double baseSpan = base.p0 * base.p0 - base.pk * base.pk;
    if (!(baseSpan > 0) || !(base.flowRatio > 0) || !(base.T0 > 0) || !(T0 > 0) ||
        !(flowRatio >= 0)) {
        return nan;
    }
    // The root of the squares could differ from p0 by rounding.
    if (flowRatio == base.flowRatio && pk == base.pk && T0 == base.T0) return base.p0;
    const double ratio = flowRatio / base.flowRatio;
    return std::sqrt(pk * pk + baseSpan * ratio * ratio * T0 / base.T0);
}

}  // namespace offdesign
