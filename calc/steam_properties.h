#pragma once
// The property operations as the calculation uses them: every result enters the checked
// arithmetic (a NaN from outside the range of validity is an invalid operation at once), every
// dryness fraction passes the dryness rule, and the calls are counted.

#include <cstdint>

#include "calc/checked_real.h"

namespace offdesign {

class SteamProperties {
  public:
    // The operations of steam/water_steam.h under their own names, in the calculation's units.
    Real wspPHS(Real h, Real s);  // pressure, Pa
    Real wspHPS(Real p, Real s);  // enthalpy, J/kg
    Real wspSPH(Real p, Real h);  // entropy, J/(kg K)
    Real wspVPH(Real p, Real h);  // specific volume, m3/kg
    // The dryness fraction under the dryness rule: a magnitude of 1 or more counts as exactly 1,
    // anything else (a negative value included) as returned.
    Real wspXPH(Real p, Real h);
    Real wspKPH(Real p, Real h);       // isentropic exponent
    Real wspKINVISPH(Real p, Real h);  // kinematic viscosity, m2/s

    std::uint64_t calls() const { return calls_; }

  private:
    Real count(double value);
    std::uint64_t calls_ = 0;
};

}  // namespace offdesign
