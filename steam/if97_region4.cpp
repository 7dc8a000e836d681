#include "steam/if97_region4.h"

#include <cmath>

namespace steam::if97 {
namespace {

// IAPWS-IF97, Table 34: n1 to n10 (index 0 unused, so that n[i] reads as in the release)
constexpr double n[] = {0.0,
                        0.11670521452767e4,
                        -0.72421316703206e6,
                        -0.17073846940092e2,
                        0.12020824702470e5,
                        -0.32325550322333e7,
                        0.14915108613530e2,
                        -0.48232657361591e4,
                        0.40511340542057e6,
                        -0.23855557567849,
                        0.65017534844798e3};

}  // namespace

double saturationPressure(double T) {
    const double theta = T + n[9] / (T - n[10]);
    const double A = theta * theta + n[1] * theta + n[2];
    const double B = n[3] * theta * theta + n[4] * theta + n[5];
    const double C = n[6] * theta * theta + n[7] * theta + n[8];
    const double root = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    const double root2 = root * root;
    return root2 * root2 * 1e6;
}

namespace {

// The intermediates of Eq. 31 at a pressure: the temperature comes out of them in the same steps
// whether or not its slope is asked for too.
struct Eq31 {
    double beta, E, F, G, root, denominator, D, a, outer;

    explicit Eq31(double p)
        : beta(std::sqrt(std::sqrt(p / 1e6))),
          E(beta * beta + n[3] * beta + n[6]),
          F(n[1] * beta * beta + n[4] * beta + n[7]),
          G(n[2] * beta * beta + n[5] * beta + n[8]),
          root(std::sqrt(F * F - 4.0 * E * G)),
          denominator(-F - root),
          D(2.0 * G / denominator),
          a(n[10] + D),
          outer(std::sqrt(a * a - 4.0 * (n[9] + n[10] * D))) {}

    double temperature() const { return 0.5 * (a - outer); }

    // Eq. 31 differentiated term by term in beta, then dbeta/dp = beta / (4 p).
    double slope(double p) const {
        const double dE = 2.0 * beta + n[3];
        const double dF = 2.0 * n[1] * beta + n[4];
        const double dG = 2.0 * n[2] * beta + n[5];
        const double dRoot = (F * dF - 2.0 * (dE * G + E * dG)) / root;
        const double dD = 2.0 * (dG * denominator + G * (dF + dRoot)) / (denominator * denominator);
        const double dTdbeta = 0.5 * dD * (1.0 - (a - 2.0 * n[10]) / outer);
        return dTdbeta * beta / (4.0 * p);
    }
};

}  // namespace

double saturationTemperature(double p) { return Eq31(p).temperature(); }

SaturationTemperature saturationTemperatureWithSlope(double p) {
    const Eq31 line(p);
    return {line.temperature(), line.slope(p)};
}

}  // namespace steam::if97
