/*
 * Every property takes one path: the operands are unwrapped to plain doubles, the library answers,
 * and count() tallies the call and stops a NaN before the result returns to checked arithmetic.
 * Only the dryness fraction is altered on the way.
 */
#include "calc/steam_properties.h"

#include <cmath>

#include "steam/water_steam.h"

namespace offdesign {

Real SteamProperties::count(double value) {
    // Raised before the check, so a call that ends in a fault is tallied too.
    ++calls_;
    // The library answers NaN for a state outside its range: a fault of the state, not of the
    // arithmetic.
    if (std::isnan(value)) throw ArithmeticFault(ArithmeticFaultKind::SteamStateOutOfRange);
    return Real(value);
}

Real SteamProperties::wspPHS(Real h, Real s) { return count(steam::wspPHS(h.value(), s.value())); }

Real SteamProperties::wspHPS(Real p, Real s) { return count(steam::wspHPS(p.value(), s.value())); }

Real SteamProperties::wspSPH(Real p, Real h) { return count(steam::wspSPH(p.value(), h.value())); }

Real SteamProperties::wspVPH(Real p, Real h) { return count(steam::wspVPH(p.value(), h.value())); }

Real SteamProperties::wspXPH(Real p, Real h) {
    const Real x = count(steam::wspXPH(p.value(), h.value()));
    // The magnitude decides: 1.2 and -1 both become 1, while -0.3 passes unchanged.
    return std::fabs(x.value()) >= 1 ? Real(1) : x;
}

Real SteamProperties::wspKPH(Real p, Real h) { return count(steam::wspKPH(p.value(), h.value())); }

Real SteamProperties::wspKINVISPH(Real p, Real h) {
    return count(steam::wspKINVISPH(p.value(), h.value()));
}

}  // namespace offdesign
