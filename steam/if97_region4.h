#pragma once
// IF97 region 4: the saturation line, as the saturation-pressure equation and its inverse.

namespace steam::if97 {

// Saturation pressure [Pa] at T [K], 273.15 K <= T <= Tc (Eq. 30). No range check.
double saturationPressure(double T);

// Saturation temperature [K] at p [Pa], 611.213 Pa <= p <= pc (Eq. 31). No range check.
double saturationTemperature(double p);

}  // namespace steam::if97
