/*
 * Both phases are evaluated at one temperature, taken from the saturation line at the given
 * pressure. Regions 1 and 2 accept pressure and temperature directly, whereas region 3 is an
 * equation in density, so each phase first needs a density solve that can fail.
 */
#include "steam/saturation.h"

#include <cmath>

#include "steam/if97_constants.h"
#include "steam/if97_region1.h"
#include "steam/if97_region2.h"
#include "steam/if97_region3.h"
#include "steam/if97_region4.h"

namespace steam {

SaturationModel saturationModelAt(double p) {
    // The boundary pressure itself belongs to regions 1 and 2.
    return p <= if97::kRegion13SaturationPressure ? SaturationModel::Regions12
                                                  : SaturationModel::Region3;
}

// Does not check line.T, so the caller must reject a non-finite temperature first.
Saturation saturationRegions12(double p, const if97::SaturationTemperature& line) {
    return {line.T, p, line.dTdp, if97::region1(p, line.T), if97::region2(p, line.T)};
}

std::optional<Saturation> saturationAt(double p, SaturationModel model) {
    const if97::SaturationTemperature line = if97::saturationTemperatureWithSlope(p);
    if (!std::isfinite(line.T)) return std::nullopt;
    if (model == SaturationModel::Regions12) return saturationRegions12(p, line);
    Saturation sat{};
    sat.p = p;
    sat.T = line.T;
    sat.dTdp = line.dTdp;
    // Region 3: the two densities on the isotherm Tsat(p) whose region 3 pressure is p.
    const double rhoLiquid = if97::region3Density(p, sat.T, if97::Branch::Liquid);
    const double rhoVapour = if97::region3Density(p, sat.T, if97::Branch::Vapour);
    if (!std::isfinite(rhoLiquid) || !std::isfinite(rhoVapour)) return std::nullopt;
    sat.liquid = if97::region3(rhoLiquid, sat.T).point;
    sat.vapour = if97::region3(rhoVapour, sat.T).point;
    // The region 3 pressure follows from the solved density and may differ from p by rounding, so
    // both phases are given exactly p.
    sat.liquid.p = p;
    sat.vapour.p = p;
    return sat;
}

}  // namespace steam
