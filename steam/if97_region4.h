#pragma once
// IF97 region 4: the saturation line, as the saturation-pressure equation and its inverse.

namespace steam::if97 {

// Saturation pressure [Pa] at T [K], 273.15 K <= T <= Tc (Eq. 30). No range check.
double saturationPressure(double T);

// Saturation temperature [K] at p [Pa], 611.213 Pa <= p <= pc (Eq. 31). No range check.
double saturationTemperature(double p);

// Saturation temperature and its slope at p [Pa] from one evaluation of Eq. 31: T has the bits
// of saturationTemperature(p); dTdp is the exact derivative of Eq. 31 (not Clausius-Clapeyron,
// which the regions 1 and 2 equations meet only to their consistency), the slope that a Newton
// iteration along the saturation line needs to converge quadratically. Same range as Eq. 31.
struct SaturationTemperature {
    double T;     // [K]
    double dTdp;  // [K/Pa]
};
SaturationTemperature saturationTemperatureWithSlope(double p);

}  // namespace steam::if97
