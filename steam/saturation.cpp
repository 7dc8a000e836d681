#include "steam/saturation.h"

#include <cmath>

#include "steam/if97_constants.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region3.h"
#include "steam/if97_region4.h"

namespace steam {

SaturationModel saturationModelAt(double p) {
    return p <= if97::kRegion13SaturationPressure ? SaturationModel::Regions12
                                                  : SaturationModel::Region3;
}

Saturation saturationRegions12(double p, double T) {
    return {T, p, if97::region1(p, T), if97::region2(p, T)};
}

std::optional<Saturation> saturationAt(double p, SaturationModel model) {
    Saturation sat{};
    sat.p = p;
    sat.T = if97::saturationTemperature(p);
    if (!std::isfinite(sat.T)) return std::nullopt;
    if (model == SaturationModel::Regions12) return saturationRegions12(p, sat.T);
    // Region 3: the two densities on the isotherm Tsat(p) whose region 3 pressure is p.
    const double rhoLiquid = if97::region3Density(p, sat.T, if97::Branch::Liquid);
    const double rhoVapour = if97::region3Density(p, sat.T, if97::Branch::Vapour);
    if (!std::isfinite(rhoLiquid) || !std::isfinite(rhoVapour)) return std::nullopt;
    sat.liquid = if97::region3(rhoLiquid, sat.T).point;
    sat.vapour = if97::region3(rhoVapour, sat.T).point;
    sat.liquid.p = p;
    sat.vapour.p = p;
    return sat;
}

}  // namespace steam
