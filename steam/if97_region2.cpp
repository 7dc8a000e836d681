#include "steam/if97_region2.h"

#include <array>
#include <cmath>
#include <iterator>

#include "steam/if97_constants.h"
#include "steam/if97_polynomial.h"

namespace steam::if97 {
namespace {

// IAPWS-IF97, Table 10: ideal-gas part, {J, n}
constexpr PowerTerm kIdealGas[] = {
    {0, -9.6927686500217},   {1, 10.086655968018},    {-5, -0.005608791128302},
    {-4, 0.071452738081455}, {-3, -0.40710498223928}, {-2, 1.4240819171444},
    {-1, -4.383951131945},   {2, -0.28408632460772},  {3, 0.021268463753307},
};

// IAPWS-IF97, Table 11: residual part
constexpr Term kResidual[] = {
    {1, 0, -0.0017731742473213},    {1, 1, -0.017834862292358},     {1, 2, -0.045996013696365},
    {1, 3, -0.057581259083432},     {1, 6, -0.05032527872793},      {2, 1, -3.3032641670203e-05},
    {2, 2, -0.00018948987516315},   {2, 4, -0.0039392777243355},    {2, 7, -0.043797295650573},
    {2, 36, -2.6674547914087e-05},  {3, 0, 2.0481737692309e-08},    {3, 1, 4.3870667284435e-07},
    {3, 3, -3.227767723857e-05},    {3, 6, -0.0015033924542148},    {3, 35, -0.040668253562649},
    {4, 1, -7.8847309559367e-10},   {4, 2, 1.2790717852285e-08},    {4, 3, 4.8225372718507e-07},
    {5, 7, 2.2922076337661e-06},    {6, 3, -1.6714766451061e-11},   {6, 16, -0.0021171472321355},
    {6, 35, -23.895741934104},      {7, 0, -5.905956432427e-18},    {7, 11, -1.2621808899101e-06},
    {7, 25, -0.038946842435739},    {8, 8, 1.1256211360459e-11},    {8, 36, -8.2311340897998},
    {9, 13, 1.9809712802088e-08},   {10, 4, 1.0406965210174e-19},   {10, 10, -1.0234747095929e-13},
    {10, 14, -1.0018179379511e-09}, {16, 29, -8.0882908646985e-11}, {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},    {20, 20, 8.9185845355421e-25},  {20, 35, 3.0629316876232e-13},
    {20, 48, -4.2002467698208e-06}, {21, 21, -5.9056029685639e-26}, {22, 53, 3.7826947613457e-06},
    {23, 39, -1.2768608934681e-15}, {24, 26, 7.3087610595061e-29},  {24, 40, 5.5414715350778e-17},
    {24, 58, -9.436970724121e-07},
};

constexpr double kReducingPressure = 1e6;       // p* [Pa]
constexpr double kReducingTemperature = 540.0;  // T* [K]

// The ideal-gas part and its tau-derivatives, each times the power of tau of its order
// (tau dg0/dtau, tau^2 d2g0/dtau2, tau^3 d3g0/dtau3): the sums weighted by J, J (J - 1) and
// J (J - 1) (J - 2) of the one table.
struct IdealGasSums {
    double g0, tau1, tau2, tau3;
};

constexpr auto kIdealGasRow = rowTable(kIdealGas);  // one row: a single sum

// The ideal-gas table is a single sum: its one row has x^0.
constexpr Powers<0, 0> kNoX(1.0);

IdealGasSums idealGasSums(const Powers<-5, 3>& tp) {
    const TermSums sums = sumTermsInJ<kIdealGasRow>(kNoX, tp);
    return {sums.sum, sums.j, sums.jj, sums.jjj};
}

// tau dg0/dtau alone, the same bits as idealGasSums(tp).tau1.
double idealGasTau1(const Powers<-5, 3>& tp) { return sumTermsJ<kIdealGasRow>(kNoX, tp); }

// Both evaluations form the enthalpy in these steps, so that they agree to the bit.
double enthalpyOf(double T, double idealTau1, double residualJ, double y) {
    const double tau = kReducingTemperature / T;
    const double gTau = idealTau1 / tau + residualJ / y;
    return kGasConstant * T * tau * gTau;
}

// The properties along the isobar, from the ideal-gas sums and the residual sums weighted by the
// powers of tau: both evaluations form them in these steps, so that they agree to the bit.
struct IsobarPart {
    double h, s, cp, dcpdT;
    double gTau, gTauTau;  // for the other properties of the full evaluation
};

IsobarPart isobarPart(double pi, double T, const IdealGasSums& ideal, const TermSums& residual,
                      double y, bool withEntropy) {
    const double tau = kReducingTemperature / T;
    const double R = kGasConstant;
    const double gr = residual.sum, gJ = residual.j, gJJ = residual.jj, gJJJ = residual.jjj;
    const double gTau = ideal.tau1 / tau + gJ / y;
    const double gTauTau = ideal.tau2 / (tau * tau) + gJJ / (y * y);
    const double gTauTauTau = ideal.tau3 / (tau * tau * tau) + gJJJ / (y * y * y);
    IsobarPart part{};
    part.h = enthalpyOf(T, ideal.tau1, gJ, y);
    part.s = withEntropy ? R * (tau * gTau - (std::log(pi) + ideal.g0 + gr)) : 0.0;
    part.cp = -R * tau * tau * gTauTau;
    part.dcpdT = R * tau * tau * (2.0 * gTauTau + tau * gTauTauTau) / T;
    part.gTau = gTau;
    part.gTauTau = gTauTau;
    return part;
}

// The reduced variables at (p, T) and the ideal-gas sums, which both evaluations begin with.
struct Reduced {
    double pi, tau, y;
    IdealGasSums ideal;
};

Reduced reducedAt(double p, double T) {
    const double tau = kReducingTemperature / T;
    return {p / kReducingPressure, tau, tau - 0.5, idealGasSums(Powers<-5, 3>(tau))};
}

}  // namespace

Point region2(double p, double T) {
    const Reduced r = reducedAt(p, T);
    const double tau = r.tau, y = r.y;
    const TermSums sums = sumTerms<rowsOf<kResidual>>(Powers<0, 24>(r.pi), Powers<0, 58>(y));
    const IsobarPart isobar = isobarPart(r.pi, T, r.ideal, sums, y, true);
    // pi * d/dpi and pi^2 * d2/dpi2 of the residual part need no division by pi.
    const double piGrPi = sums.i;
    const double pi2GrPiPi = sums.ii;
    const double piGrPiTau = sums.ij / y;

    const double R = kGasConstant;
    Point point{};
    point.T = T;
    point.p = p;
    point.v = R * T / p * (1.0 + piGrPi);
    point.h = isobar.h;
    point.s = isobar.s;
    point.cp = isobar.cp;
    point.dcpdT = isobar.dcpdT;
    point.dvdp = -R * T / (p * p) * (1.0 - pi2GrPiPi);
    point.dvdT = R / p * (1.0 + piGrPi - tau * piGrPiTau);
    const double a = 1.0 + piGrPi - tau * piGrPiTau;
    const double num = 1.0 + 2.0 * piGrPi + piGrPi * piGrPi;
    const double den = (1.0 - pi2GrPiPi) + a * a / (tau * tau * isobar.gTauTau);
    point.w = std::sqrt(R * T * num / den);
    return point;
}

IsobarSlopes region2AlongIsobar(double p, double T, bool withEntropy) {
    const Reduced r = reducedAt(p, T);
    const TermSums residual =
        sumTermsInJ<rowsOf<kResidual>>(Powers<0, 24>(r.pi), Powers<0, 58>(r.y));
    const IsobarPart isobar = isobarPart(r.pi, T, r.ideal, residual, r.y, withEntropy);
    return {isobar.h, isobar.s, isobar.cp, isobar.dcpdT};
}

double region2Enthalpy(double p, double T) {
    const double tau = kReducingTemperature / T;
    const double y = tau - 0.5;
    const Powers<0, 24> xp(p / kReducingPressure);
    const Powers<0, 58> yp(y);
    return enthalpyOf(T, idealGasTau1(Powers<-5, 3>(tau)), sumTermsJ<rowsOf<kResidual>>(xp, yp), y);
}

}  // namespace steam::if97
