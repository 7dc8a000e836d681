#pragma once
// The property operations as the calculation uses them: every result enters the checked
// arithmetic (a NaN from outside the range of validity is an invalid operation at once), every
// dryness fraction passes the dryness rule, and the calls are counted.

#include <cstdint>

#include "calc/checked_real.h"

namespace offdesign {

class SteamProperties {
  public:
    Real pressure_hs(Real h, Real s);  // wspPHS
    Real enthalpy_ps(Real p, Real s);  // wspHPS
    Real entropy_ph(Real p, Real h);   // wspSPH
    Real volume_ph(Real p, Real h);    // wspVPH
    // wspXPH under the dryness rule: a magnitude of 1 or more counts as exactly 1, anything
    // else (a negative value included) as returned.
    Real dryness_ph(Real p, Real h);
    Real isentropicExponent_ph(Real p, Real h);  // wspKPH
    Real kinematicViscosity_ph(Real p, Real h);  // wspKINVISPH

    std::uint64_t calls() const { return calls_; }

  private:
    Real count(double value);
    std::uint64_t calls_ = 0;
};

}  // namespace offdesign
