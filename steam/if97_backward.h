#pragma once
// Backward equations of IF97 (R7-97 for T(p,h), T(p,s); supplementary release SR2 for p(h,s),
// SR4 for Tsat(h,s)).
// They serve only as starting values: every state this library returns is the forward
// equations' own, iterated until it matches its inputs.

namespace steam::if97 {

double region1TemperaturePH(double p, double h);  // T [K] from p [Pa], h [J/kg], Eq. 11
double region1TemperaturePS(double p, double s);  // T [K] from p [Pa], s [J/(kg K)], Eq. 13
double region2TemperaturePH(double p, double h);  // T [K], subregions 2a, 2b, 2c, Eqs. 22-24
double region2TemperaturePS(double p, double s);  // T [K], subregions 2a, 2b, 2c, Eqs. 25-27
double region1PressureHS(double h, double s);     // p [Pa] from h [J/kg], s [J/(kg K)]
double region2PressureHS(double h, double s);     // p [Pa], subregions 2a, 2b, 2c
// Saturation temperature [K] of wet steam from h [J/kg], s [J/(kg K)]; valid for
// s >= s''(623.15 K) = 5210.887825 J/(kg K), that is below 623.15 K.
double saturationTemperatureHS(double h, double s);

}  // namespace steam::if97
