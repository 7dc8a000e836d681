#include "steam/vapour_line_bounds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "steam/if97_constants.h"
#include "steam/if97_region2.h"
#include "steam/if97_region4.h"

namespace steam {
namespace {

constexpr double kLowest = -std::numeric_limits<double>::infinity();
constexpr double kFirstT = 273.16;                     // [K]
constexpr double kLastT = if97::kRegion13Temperature;  // [K]
constexpr std::size_t kKnots = 25;

// Straight lines between knots lie below h''(T), which is concave over the whole range (they come
// within 4.3 kJ/kg of it), but not below s''(T) nor below h'' as a function of s'': these come
// down by more than the largest gap between line and curve, 6.1 J/(kg K) and 0.42 kJ/kg.
constexpr double kEntropyMargin = 10.0;     // [J/(kg K)]
constexpr double kEnthalpyAtSMargin = 1e3;  // [J/kg]

// The saturated vapour at evenly spaced temperatures, from the forward equations, by rising T;
// and the same knots by rising s, which falls as T rises.
struct VapourLine {
    std::array<double, kKnots> T{}, h{}, s{};
    std::array<double, kKnots> sRising{}, hBySRising{};
};

const VapourLine& vapourLine() {
    static const VapourLine line = [] {
        VapourLine knots;
        for (std::size_t k = 0; k < kKnots; ++k) {
            const double T = kFirstT + (kLastT - kFirstT) * static_cast<double>(k) / (kKnots - 1);
            const if97::Point vapour = if97::region2(if97::saturationPressure(T), T);
            knots.T[k] = T;
            knots.h[k] = vapour.h;
            knots.s[k] = vapour.s;
            knots.sRising[kKnots - 1 - k] = vapour.s;
            knots.hBySRising[kKnots - 1 - k] = vapour.h;
        }
        return knots;
    }();
    return line;
}

// The straight line through the knots of y over x at x; x ascending.
double between(const std::array<double, kKnots>& xs, const std::array<double, kKnots>& ys,
               double x) {
    const auto upper = std::upper_bound(xs.begin() + 1, xs.end() - 1, x);
    const auto k = static_cast<std::size_t>(upper - xs.begin());
    const double share = (x - xs[k - 1]) / (xs[k] - xs[k - 1]);
    return ys[k - 1] + share * (ys[k] - ys[k - 1]);
}

}  // namespace

double vapourEnthalpyBelow(double T) {
    if (!(T >= kFirstT && T <= kLastT)) return kLowest;
    const VapourLine& line = vapourLine();
    return between(line.T, line.h, T);
}

double vapourEntropyBelow(double T) {
    if (!(T >= kFirstT && T <= kLastT)) return kLowest;
    const VapourLine& line = vapourLine();
    return between(line.T, line.s, T) - kEntropyMargin;
}

double vapourEnthalpyBelowAtEntropy(double s) {
    const VapourLine& line = vapourLine();
    if (!(s >= line.sRising.front() && s <= line.sRising.back())) return kLowest;
    return between(line.sRising, line.hBySRising, s) - kEnthalpyAtSMargin;
}

}  // namespace steam
