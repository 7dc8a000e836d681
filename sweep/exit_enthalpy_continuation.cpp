#include "sweep/exit_enthalpy_continuation.h"

#include <cmath>

namespace offdesign {

ExitEnthalpyStart ExitEnthalpyContinuation::startAt(double g) const {
    ExitEnthalpyStart start{base_, slope_, {}};
    const size_t n = points_.size();
    if (n == 0) return start;
    const Point& a = points_[n - 1];
    start.exitEnthalpy = a.exitEnthalpy;
    start.fallbacks.push_back(base_);
    if (n == 1) return start;
    start.fallbacks.insert(start.fallbacks.begin(), a.exitEnthalpy);
    const Point& b = points_[n - 2];
    if (a.flowRatio == b.flowRatio) return start;
    // Lagrange's polynomial through the points, evaluated at g.
    double ik = 0;
    const size_t first =
        n >= 3 && points_[n - 3].flowRatio != a.flowRatio && points_[n - 3].flowRatio != b.flowRatio
            ? n - 3
            : n - 2;
    for (size_t i = first; i < n; ++i) {
        double weight = 1;
        for (size_t j = first; j < n; ++j) {
            if (j == i) continue;
            weight *= (g - points_[j].flowRatio) / (points_[i].flowRatio - points_[j].flowRatio);
        }
        ik += weight * points_[i].exitEnthalpy;
    }
    if (std::isfinite(ik)) start.exitEnthalpy = ik;
    return start;
}

void ExitEnthalpyContinuation::found(double flowRatio, const ExitEnthalpySearch& search) {
    if (!search.cylinder) return;
    slope_ = search.slope;
    // The ik accepted lies anywhere within the tolerance of the root; the root itself, from the
    // residual left and the slope, is what the next modes extrapolate, or their predictions
    // would scatter by that tolerance and more.
    double root = search.exitEnthalpy;
    if (slope_ && *slope_ > 0) {
        root -= search.residual / (*slope_ * 1000);
    }
    points_.push_back({flowRatio, root});
    if (points_.size() > 3) points_.erase(points_.begin());
}

}  // namespace offdesign
