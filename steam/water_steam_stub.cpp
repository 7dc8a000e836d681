// Placeholder until the IF97 formulation lands: every operation answers NaN.
#include <limits>

#include "steam/water_steam.h"

namespace steam {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}
double wspPHS(double, double) { return kNaN; }
double wspHPS(double, double) { return kNaN; }
double wspSPH(double, double) { return kNaN; }
double wspVPH(double, double) { return kNaN; }
double wspXPH(double, double) { return kNaN; }
double wspKPH(double, double) { return kNaN; }
double wspKINVISPH(double, double) { return kNaN; }
}  // namespace steam
