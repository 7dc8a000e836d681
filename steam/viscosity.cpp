#include "steam/viscosity.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "steam/if97_polynomial.h"

namespace steam {
namespace {

using if97::Term;

constexpr double kReferenceTemperature = 647.096;  // T* [K]
constexpr double kReferenceDensity = 322.0;        // rho* [kg/m3]
constexpr double kReferenceViscosity = 1e-6;       // mu* [Pa s]

// R12-08, Table 1: H0 to H3 of the viscosity in the dilute-gas limit
constexpr double kDiluteGas[] = {1.67752, 2.20462, 0.6366564, -0.241605};

// R12-08, Table 2: {i, j, H_ij} of the residual contribution
constexpr Term kResidual[] = {
    {0, 0, 5.20094e-1},  {1, 0, 8.50895e-2},  {2, 0, -1.08374},    {3, 0, -2.89555e-1},
    {0, 1, 2.22531e-1},  {1, 1, 9.99115e-1},  {2, 1, 1.88797},     {3, 1, 1.26613},
    {5, 1, 1.20573e-1},  {0, 2, -2.81378e-1}, {1, 2, -9.06851e-1}, {2, 2, -7.72479e-1},
    {3, 2, -4.89837e-1}, {4, 2, -2.57040e-1}, {0, 3, 1.61913e-1},  {1, 3, 2.57399e-1},
    {0, 4, -3.25372e-2}, {3, 4, 6.98452e-2},  {4, 5, 8.72102e-3},  {3, 6, -4.35673e-3},
    {5, 6, -5.93264e-4},
};

// The table lists its terms in rows of equal j: as {j, i, H} it sums row by row like the IF97
// tables, with (d - 1)^j outside the row and (1/t - 1)^i inside.
struct Transposed {
    Term terms[std::size(kResidual)];
};

constexpr Transposed transposed() {
    Transposed t{};
    for (std::size_t k = 0; k < std::size(kResidual); ++k) {
        t.terms[k] = {kResidual[k].j, kResidual[k].i, kResidual[k].n};
    }
    return t;
}
constexpr Transposed kResidualByJ = transposed();
constexpr auto kResidualRows =
    if97::rowTable<if97::rowCount(kResidualByJ.terms)>(kResidualByJ.terms);

}  // namespace

double viscosity(double rho, double T) {
    const double t = T / kReferenceTemperature;
    const double d = rho / kReferenceDensity;

    const double inverseT = 1.0 / t;
    const double dilute =
        kDiluteGas[0] +
        inverseT * (kDiluteGas[1] + inverseT * (kDiluteGas[2] + inverseT * kDiluteGas[3]));
    const double mu0 = 100.0 * std::sqrt(t) / dilute;

    const double sum = if97::sumOfTerms<kResidualRows>(if97::Powers<0, 6>(d - 1.0),
                                                       if97::Powers<0, 5>(inverseT - 1.0));
    const double mu1 = std::exp(d * sum);

    return kReferenceViscosity * mu0 * mu1;
}

}  // namespace steam
