#pragma once
// Constants of IAPWS-IF97 (revised release R7-97(2012)) in SI units, and the range of validity
// that this library accepts.

namespace steam::if97 {

inline constexpr double kGasConstant = 461.526;  // specific gas constant R [J/(kg K)], Eq. 1
inline constexpr double kCriticalTemperature = 647.096;  // Tc [K], Eq. 2
inline constexpr double kCriticalPressure = 22.064e6;    // pc [Pa], Eq. 3
inline constexpr double kCriticalDensity = 322.0;        // rhoc [kg/m3], Eq. 4

inline constexpr double kMinTemperature = 273.15;   // bottom of the formulation [K]
inline constexpr double kMaxTemperature = 1073.15;  // top of regions 1 to 3 and 2 [K]
inline constexpr double kMaxPressure = 100e6;       // top of regions 1 to 3 [Pa]

// The formulation itself reaches down to p -> 0, but the high powers of the reduced pressure in
// the region 2 residual part underflow far below any engineering use; the library answers NaN
// below this pressure [Pa] so that a valid state never leaves an underflow behind.
inline constexpr double kMinPressure = 1.0;

// Temperature [K] of the border between regions 1 and 3 and the saturation pressure there [Pa]:
// below that pressure the saturated states come from regions 1 and 2, above it from region 3.
inline constexpr double kRegion13Temperature = 623.15;
inline constexpr double kRegion13SaturationPressure = 16529164.252604481;

// Saturation pressure at 273.15 K [Pa]: below it only steam exists in the formulation's range.
inline constexpr double kMinSaturationPressure = 611.212677;

// Enthalpy [J/kg] of the region 3 equation at (rhoc, Tc); above the critical pressure a state at
// or above this enthalpy counts as dry (x = 1).
inline constexpr double kCriticalEnthalpy = 2087546.8451171534;

}  // namespace steam::if97
