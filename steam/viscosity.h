#pragma once
// Dynamic viscosity of water and steam after the IAPWS 2008 formulation (release R12-08), for
// industrial use: without the critical enhancement (mu2 = 1).

namespace steam {

// Viscosity [Pa s] at density rho [kg/m3] and temperature T [K]. No range check; the formulation
// covers the whole range of this library.
double viscosity(double rho, double T);

}  // namespace steam
