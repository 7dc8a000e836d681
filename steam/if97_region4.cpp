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

// Eq. 31 and its derivative in beta = (p / 1 MPa)^(1/4) share every intermediate: one
// evaluation serves both, and the temperature comes out in the same steps whichever is asked.
struct LineAtPressure {
    double T;        // Tsat [K]
    double dTdbeta;  // [K]
    double beta;
};

LineAtPressure lineAt(double p) {
    const double beta = std::sqrt(std::sqrt(p / 1e6));
    const double E = beta * beta + n[3] * beta + n[6];
    const double F = n[1] * beta * beta + n[4] * beta + n[7];
    const double G = n[2] * beta * beta + n[5] * beta + n[8];
    const double root = std::sqrt(F * F - 4.0 * E * G);
    const double denominator = -F - root;
    const double D = 2.0 * G / denominator;
    const double a = n[10] + D;
    const double outer = std::sqrt(a * a - 4.0 * (n[9] + n[10] * D));
    // Eq. 31 differentiated term by term.
    const double dE = 2.0 * beta + n[3];
    const double dF = 2.0 * n[1] * beta + n[4];
    const double dG = 2.0 * n[2] * beta + n[5];
    const double dRoot = (F * dF - 2.0 * (dE * G + E * dG)) / root;
    const double dD = 2.0 * (dG * denominator + G * (dF + dRoot)) / (denominator * denominator);
    return {0.5 * (a - outer), 0.5 * dD * (1.0 - (a - 2.0 * n[10]) / outer), beta};
}

}  // namespace

double saturationTemperature(double p) { return lineAt(p).T; }

double saturationTemperatureSlope(double p) {
    const LineAtPressure line = lineAt(p);
    return line.dTdbeta * line.beta / (4.0 * p);
}

SaturationTemperature saturationTemperatureWithSlope(double p) {
    const LineAtPressure line = lineAt(p);
    return {line.T, line.dTdbeta * line.beta / (4.0 * p)};
}

}  // namespace steam::if97
