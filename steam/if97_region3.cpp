#include "steam/if97_region3.h"

#include <cmath>
#include <limits>

#include "steam/if97_constants.h"
#include "steam/if97_polynomial.h"
#include "steam/if97_region1.h"

namespace steam::if97 {
namespace {

// IAPWS-IF97, Table 30: n1, the coefficient of ln(delta)
constexpr double kLogCoefficient = 0.10658070028513e1;

// IAPWS-IF97, Table 30: n2 to n40
constexpr Term kHelmholtz[] = {
    {0, 0, -15.732845290239},     {0, 1, 20.944396974307},       {0, 2, -7.6867707878716},
    {0, 7, 2.6185947787954},      {0, 10, -2.808078114862},      {0, 12, 1.2053369696517},
    {0, 23, -0.0084566812812502}, {1, 2, -1.2654315477714},      {1, 6, -1.1524407806681},
    {1, 15, 0.88521043984318},    {1, 17, -0.64207765181607},    {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},    {2, 6, 4.8972281541877},       {2, 7, -3.0502617256965},
    {2, 22, 0.039420536879154},   {2, 26, 0.12558408424308},     {3, 0, -0.2799932969871},
    {3, 2, 1.389979956946},       {3, 4, -2.018991502357},       {3, 16, -0.0082147637173963},
    {3, 26, -0.47596035734923},   {4, 0, 0.0439840744735},       {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},     {4, 26, 0.70522450087967},     {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},    {5, 26, -0.50871062041158},    {6, 0, -0.022175400873096},
    {6, 2, 0.094260751665092},    {6, 26, 0.16436278447961},     {7, 2, -0.013503372241348},
    {8, 26, -0.014834345352472},  {9, 2, 0.00057922953628084},   {9, 26, 0.0032308904703711},
    {10, 0, 8.0964802996215e-05}, {10, 1, -0.00016557679795037}, {11, 26, -4.4923899061815e-05},
};

}  // namespace

Region3Point region3(double rho, double T) {
    const double delta = rho / kCriticalDensity;
    const double tau = kCriticalTemperature / T;
    const Powers<0, 11> dp(delta);
    const Powers<0, 26> tp(tau);

    double phi = kLogCoefficient * std::log(delta);
    double fI = 0, fII = 0, fJ = 0, fJJ = 0, fIJ = 0;
    for (const Term& t : kHelmholtz) {
        const double term = t.n * dp[t.i] * tp[t.j];
        phi += term;
        fI += t.i * term;
        fII += t.i * (t.i - 1) * term;
        fJ += t.j * term;
        fJJ += t.j * (t.j - 1) * term;
        fIJ += t.i * t.j * term;
    }
    // delta * dphi/ddelta, delta^2 * d2phi/ddelta2, tau * dphi/dtau and so on.
    const double dPhiD = kLogCoefficient + fI;
    const double d2PhiDD = -kLogCoefficient + fII;
    const double tPhiT = fJ;
    const double t2PhiTT = fJJ;
    const double dtPhiDT = fIJ;

    const double R = kGasConstant;
    Region3Point result{};
    Point& point = result.point;
    point.T = T;
    point.p = rho * R * T * dPhiD;
    point.v = 1.0 / rho;
    point.h = R * T * (tPhiT + dPhiD);
    point.s = R * (tPhiT - phi);
    const double a = dPhiD - dtPhiDT;
    const double b = 2.0 * dPhiD + d2PhiDD;
    point.cp = R * (-t2PhiTT + a * a / b);
    point.w = std::sqrt(R * T * (b - a * a / t2PhiTT));
    result.rho = rho;
    result.dpdrho = R * T * b;
    return result;
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Pressure [Pa] and dp/drho [Pa m3/kg] at (rho, T): all that the density solver needs.
struct PressureSlope {
    double p;
    double dpdrho;
};

PressureSlope pressureSlope(double rho, double T) {
    const double delta = rho / kCriticalDensity;
    const double tau = kCriticalTemperature / T;
    const Powers<0, 11> dp(delta);
    const Powers<0, 26> tp(tau);
    double fI = 0, fII = 0;
    for (const Term& t : kHelmholtz) {
        const double term = t.n * dp[t.i] * tp[t.j];
        fI += t.i * term;
        fII += t.i * (t.i - 1) * term;
    }
    const double dPhiD = kLogCoefficient + fI;
    const double d2PhiDD = -kLogCoefficient + fII;
    const double RT = kGasConstant * T;
    return {rho * RT * dPhiD, RT * (2.0 * dPhiD + d2PhiDD)};
}

// Newton's method from a start outside the loop of the isotherm: for the vapour below the root
// (the ideal-gas density, where the isotherm is concave), for the liquid above it (where it is
// mostly convex). A step that would land where the isotherm falls is shortened, so that the
// iteration stays on the rising part it started on. NaN when it cannot.
double newtonDensity(double p, double T, double rho) {
    PressureSlope here = pressureSlope(rho, T);
    if (!(here.dpdrho > 0)) return kNaN;
    for (int iteration = 0; iteration < 100; ++iteration) {
        double step = (here.p - p) / here.dpdrho;
        if (std::fabs(step) <= 1e-14 * rho) return rho - step;
        double next = rho - step;
        PressureSlope there{};
        int halvings = 0;
        while (!(next > 0 && (there = pressureSlope(next, T)).dpdrho > 0)) {
            if (++halvings > 40) return kNaN;
            step *= 0.5;
            next = rho - step;
        }
        rho = next;
        here = there;
    }
    return kNaN;
}

// The outermost root on the branch, found by walking the isotherm in small steps from the
// branch's end of [low, high] to the first change of sign, then by regula falsi (Illinois) in
// that step. Slow, and used only where Newton's method gave up.
double scannedDensity(double p, double T, Branch branch, double low, double high) {
    constexpr int kSteps = 400;
    const double step = (high - low) / kSteps;
    const auto excess = [p, T](double rho) { return pressureSlope(rho, T).p - p; };
    double a = 0, b = 0, fa = 0, fb = 0;
    bool found = false;
    if (branch == Branch::Liquid) {
        b = high;
        fb = excess(b);
        for (int i = kSteps - 1; i >= 0 && !found; --i) {
            a = low + i * step;
            fa = excess(a);
            if (fa <= 0 && fb > 0)
                found = true;
            else {
                b = a;
                fb = fa;
            }
        }
    } else {
        a = low;
        fa = excess(a);
        for (int i = 1; i <= kSteps && !found; ++i) {
            b = low + i * step;
            fb = excess(b);
            if (fa < 0 && fb >= 0)
                found = true;
            else {
                a = b;
                fa = fb;
            }
        }
    }
    if (!found) return kNaN;
    int side = 0;
    for (int iteration = 0; iteration < 100 && b - a > 1e-14 * b; ++iteration) {
        const double c = (a * fb - b * fa) / (fb - fa);
        const double fc = excess(c);
        if (fc == 0) return c;
        if (fc < 0) {
            a = c;
            fa = fc;
            if (side == -1) fb *= 0.5;
            side = -1;
        } else {
            b = c;
            fb = fc;
            if (side == 1) fa *= 0.5;
            side = 1;
        }
    }
    return 0.5 * (a + b);
}

}  // namespace

double region3Density(double p, double T, Branch branch) {
    // Above any region 3 density: compressed liquid at 623.15 K and the same pressure.
    const double highest = 1.02 / region1(p, kRegion13Temperature).v;
    const double lowest = 0.5 * p / (kGasConstant * T);  // below the ideal-gas density
    if (!std::isfinite(highest) || !(lowest > 0) || !std::isfinite(lowest)) return kNaN;
    const double rho = newtonDensity(p, T, branch == Branch::Vapour ? 2.0 * lowest : highest);
    // Below the critical temperature the liquid root lies above the critical density and the
    // vapour root below it; a root on the wrong side means the iteration jumped the loop.
    const bool onBranch =
        T >= kCriticalTemperature ||
        (branch == Branch::Liquid ? rho > kCriticalDensity : rho < kCriticalDensity);
    if (std::isfinite(rho) && onBranch) return rho;
    return scannedDensity(p, T, branch, lowest, highest);
}

}  // namespace steam::if97
