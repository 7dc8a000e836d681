#pragma once
// IF97 region 3 (near the critical point): the basic equation, Helmholtz free energy f(rho, T),
// and the density at given pressure and temperature.

#include "steam/if97_point.h"

namespace steam::if97 {

// The state at density rho [kg/m3] and T [K], with dp/drho at constant T [Pa m3/kg] for the
// density solver. No range check.
struct Region3Point {
    Point point;
    double rho;
    double dpdrho;
};
Region3Point region3(double rho, double T);

// Which of the (up to three) densities of a subcritical isotherm the caller wants: the liquid
// one (largest), or the vapour one (smallest). Above the critical temperature both give the only
// density.
enum class Branch { Liquid, Vapour };

// The density [kg/m3] at p [Pa], T [K] on the given branch: the root of p3(rho, T) = p, found by
// a Newton iteration that starts outside the loop of the isotherm and so stays on its branch.
// NaN when it does not converge (p, T far outside region 3).
double region3Density(double p, double T, Branch branch);

}  // namespace steam::if97
