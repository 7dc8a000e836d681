#include "steam/if97_b23.h"

#include <cmath>

namespace steam::if97 {
namespace {

// IAPWS-IF97, Table 1: n1 to n5, p in MPa and T in K
constexpr double n1 = 0.34805185628969e3;
constexpr double n2 = -0.11671859879975e1;
constexpr double n3 = 0.10192970039326e-2;
constexpr double n4 = 0.57254459862746e3;
constexpr double n5 = 0.13918839778870e2;

}  // namespace

double b23Pressure(double T) { return (n1 + n2 * T + n3 * T * T) * 1e6; }

double b23Temperature(double p) { return n4 + std::sqrt((p / 1e6 - n5) / n3); }

}  // namespace steam::if97
