#pragma once
// Water and steam properties after IAPWS-IF97, in SI units.
//
// The seven operations that the off-design calculation uses. Each is a pure function of its two
// arguments: it returns the property, or NaN outside the range of validity (p <= 0, T below
// 273.15 K or above the top of the formulation, p above 100 MPa, a non-finite argument). None
// throws, none loops without end, and none leaves a floating-point exception flag raised for a
// valid state.

namespace steam {

double wspPHS(double h, double s);        // pressure [Pa] from h [J/kg], s [J/(kg K)]
double wspHPS(double p, double s);        // enthalpy [J/kg] from p [Pa], s [J/(kg K)]
double wspSPH(double p, double h);        // entropy [J/(kg K)]
double wspVPH(double p, double h);        // specific volume [m3/kg]
double wspXPH(double p, double h);        // dryness fraction, clamped to [0, 1]
double wspKPH(double p, double h);        // isentropic exponent [-]
double wspKINVISPH(double p, double h);   // kinematic viscosity [m2/s]

}  // namespace steam
