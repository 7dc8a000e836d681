#pragma once
// Water and steam properties after IAPWS-IF97, in SI units.
//
// The seven operations that the off-design calculation uses. Each is a pure function of its two
// arguments: it returns the property, or NaN outside the range of validity (p below 1 Pa,
// T below 273.15 K or above 1073.15 K, p above 100 MPa, a non-finite argument). None throws,
// none loops without end, and none changes the caller's floating-point exception flags.
//
// States from (p, h): below the critical pressure a state with h'(p) <= h <= h''(p) is wet steam
// on the lever rule between the saturated states; otherwise the single-phase state of IF97
// regions 1, 2 or 3. Every result is consistent with the forward equations: the enthalpy or
// entropy that an inversion matches agrees to about 1e-12 relative. wspHPS and wspPHS invert the
// same state definition, wet steam included. Each thread keeps its recent (p, h) states and
// recent answers of wspPHS and wspHPS, so that asking for several properties of one state costs
// one inversion and a state asked for again costs none; what is kept is exactly what would be
// computed, so no answer depends on what was asked before.

namespace steam {

double wspPHS(double h, double s);       // pressure [Pa] from h [J/kg], s [J/(kg K)]
double wspHPS(double p, double s);       // enthalpy [J/kg] from p [Pa], s [J/(kg K)]
double wspSPH(double p, double h);       // entropy [J/(kg K)]
double wspVPH(double p, double h);       // specific volume [m3/kg]
double wspXPH(double p, double h);       // dryness fraction, clamped to [0, 1]
double wspKPH(double p, double h);       // isentropic exponent [-]
double wspKINVISPH(double p, double h);  // kinematic viscosity [m2/s]

}  // namespace steam
