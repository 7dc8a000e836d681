#pragma once
// Saturated liquid and vapour at a given pressure, from the forward equations.

#include <optional>

#include "steam/if97_point.h"
#include "steam/if97_region4.h"

namespace steam {

// Which forward equations give the saturated states: regions 1 and 2 up to the saturation
// pressure at 623.15 K, region 3 above it. The isentropic exponent of wet steam differentiates
// along the saturation line and keeps one model at both neighbouring pressures, so that it never
// straddles the small jump between the two.
enum class SaturationModel { Regions12, Region3 };

SaturationModel saturationModelAt(double p);

struct Saturation {
    double T;     // saturation temperature [K]
    double p;     // saturation pressure [Pa]
    double dTdp;  // slope of the saturation line [K/Pa], the exact derivative of Eq. 31
    if97::Point liquid;
    if97::Point vapour;
};

// Saturated states at p [Pa] with the given model. p should lie between 611.213 Pa and the
// critical pressure; slightly beyond them the equations are evaluated as they stand. Empty when
// the region 3 densities are not found (which does not happen below the critical pressure).
std::optional<Saturation> saturationAt(double p, SaturationModel model);

// saturationAt(p, SaturationModel::Regions12) for a caller that has worked out
// if97::saturationTemperatureWithSlope(p) already.
Saturation saturationRegions12(double p, const if97::SaturationTemperature& line);

}  // namespace steam
