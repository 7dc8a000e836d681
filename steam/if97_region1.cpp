/*
 * Evaluates a Gibbs free energy polynomial in shifted reduced pressure and temperature and derives
 * the state of the liquid from its derivatives. The full evaluation takes all the weighted sums in
 * one pass over the table, the enthalpy alone takes one of them, and both finish in the same
 * helper.
 */
#include "steam/if97_region1.h"

#include <cmath>

#include "steam/if97_constants.h"
#include "steam/if97_polynomial.h"

namespace steam::if97 {
namespace {

// IAPWS-IF97, Table 2: coefficients of the dimensionless Gibbs free energy
constexpr Term kGibbs[] = {
    {0, -2, 0.14632971213167},       {0, -1, -0.84548187169114},
    {0, 0, -3.756360367204},         {0, 1, 3.3855169168385},
    {0, 2, -0.95791963387872},       {0, 3, 0.15772038513228},
    {0, 4, -0.016616417199501},      {0, 5, 0.00081214629983568},
    {1, -9, 0.00028319080123804},    {1, -7, -0.00060706301565874},
    {1, -1, -0.018990068218419},     {1, 0, -0.032529748770505},
    {1, 1, -0.021841717175414},      {1, 3, -5.283835796993e-05},
    {2, -3, -0.00047184321073267},   {2, 0, -0.00030001780793026},
    {2, 1, 4.7661393906987e-05},     {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},   {3, -4, -3.1679644845054e-05},
    {3, 0, -2.8270797985312e-06},    {3, 6, -8.5205128120103e-10},
    {4, -5, -2.2425281908e-06},      {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},   {5, -8, -4.0516996860117e-07},
    {8, -11, -1.2734301741641e-09},  {8, -6, -1.7424871230634e-10},
    {21, -29, -6.8762131295531e-19}, {23, -31, 1.4478307828521e-20},
    {29, -38, 2.6335781662795e-23},  {30, -39, -1.1947622640071e-23},
    {31, -40, 1.8228094581404e-24},  {32, -41, -9.3537087292458e-26},
};

constexpr double kReducingPressure = 16.53e6;    // p* [Pa]
constexpr double kReducingTemperature = 1386.0;  // T* [K]

// Both evaluations form the enthalpy in these steps, so that they agree to the bit.
double enthalpyOf(double T, double gJ, double y) {
    // tau * T is just the reducing temperature, but cancelling it in one caller alone would change
    // the rounding.
    const double tau = kReducingTemperature / T;
    // The sum weighted by J is y dg/dy, and y differs from tau by a constant, so one division by y
    // gives dg/dtau.
    const double gTau = gJ / y;
    return tau * gTau * kGasConstant * T;
}

}  // namespace

Point region1(double p, double T) {
    const double pi = p / kReducingPressure;
    const double tau = kReducingTemperature / T;
    // Both variables stay clear of zero in the region, which the divisions and negative powers
    // need: at 100 MPa pi is about 6.05 and x about 1.05; at 623.15 K tau is about 2.224 and y
    // about 1.002.
    const double x = 7.1 - pi;
    const double y = tau - 1.222;
    // The bounds must cover the table's exponents; one outside them fails the static_assert in
    // Powers::at.
    const Powers<0, 32> xp(x);
    const Powers<-41, 17> yp(y);

    // Sums of n x^I y^J weighted by the exponents; the divisions by x and y that turn them into
    // derivatives are done once at the end.
    const TermSums sums = sumTerms<rowsOf<kGibbs>>(xp, yp);
    const double g = sums.sum;
    const double gI = sums.i, gII = sums.ii, gJ = sums.j, gJJ = sums.jj, gJJJ = sums.jjj;
    const double gIJ = sums.ij;
    const double gPi = -gI / x;  // d/dpi = -d/dx
    // No minus here: the sign of dx/dpi = -1 enters twice and cancels, while the mixed derivative
    // below keeps it once.
    const double gPiPi = gII / (x * x);
    const double gTau = gJ / y;
    const double gTauTau = gJJ / (y * y);
    const double gTauTauTau = gJJJ / (y * y * y);
    const double gPiTau = -gIJ / (x * y);

    const double R = kGasConstant;
    Point point{};
    point.T = T;
    point.p = p;
    // pi / p is 1 / p*, so v follows gPi; p = 0 would still give NaN here.
    point.v = pi * gPi * R * T / p;
    point.h = enthalpyOf(T, gJ, y);
    point.s = R * (tau * gTau - g);
    point.cp = -R * tau * tau * gTauTau;
    // v already carries one 1 / p*, and differentiating by p brings the second.
    point.dvdp = R * T * gPiPi / (kReducingPressure * kReducingPressure);
    // The second term comes from dtau/dT = -tau / T, as does the sign change in dcpdT.
    point.dvdT = R * (gPi - tau * gPiTau) / kReducingPressure;
    point.dcpdT = R * tau * tau * (2.0 * gTauTau + tau * gTauTauTau) / T;
    const double a = gPi - tau * gPiTau;
    // gTauTau and gPiPi are negative in the liquid, so the quotient lowers the divisor and -gPiPi
    // keeps it positive.
    point.w = std::sqrt(R * T * gPi * gPi / (a * a / (tau * tau * gTauTau) - gPiPi));
    return point;
}

double region1Enthalpy(double p, double T) {
    const double tau = kReducingTemperature / T;
    const double y = tau - 1.222;
    // The argument repeats the steps of x in region1; another order of operations could break the
    // equality to the bit.
    const Powers<0, 32> xp(7.1 - p / kReducingPressure);
    const Powers<-41, 17> yp(y);
    return enthalpyOf(T, sumTermsJ<rowsOf<kGibbs>>(xp, yp), y);
}

}  // namespace steam::if97
