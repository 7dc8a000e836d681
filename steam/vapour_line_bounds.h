#pragma once
// Cheap lower bounds of the saturated vapour's enthalpy and entropy below 623.15 K. They only
// choose which inversion to try first, never an answer: a state below them is wet steam or
// liquid, and its steam inversion would fail after the cost of a backward equation and an
// evaluation or two.

namespace steam {

// Below h''(T) [J/kg] at T [K] between 273.16 K and 623.15 K; minus infinity outside.
double vapourEnthalpyBelow(double T);
// Below s''(T) [J/(kg K)] at T [K] between 273.16 K and 623.15 K; minus infinity outside.
double vapourEntropyBelow(double T);
// Below the enthalpy [J/kg] of the saturated vapour whose entropy is s [J/(kg K)], for
// s''(623.15 K) <= s <= s''(273.16 K); minus infinity outside. A state (h, s) with h below it
// lies under the vapour line of the h-s diagram.
double vapourEnthalpyBelowAtEntropy(double s);

}  // namespace steam
