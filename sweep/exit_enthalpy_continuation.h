#pragma once
// The ik of the next mode along a characteristic with the inlet held, from the modes before it:
// ik changes smoothly with G/G0, so the modes already found predict the next one closely enough
// that its first trial mostly holds the inlet.

#include <optional>
#include <vector>

#include "sweep/exit_enthalpy_search.h"

namespace offdesign {

class ExitEnthalpyContinuation {
  public:
    // `baseExitEnthalpy` (kJ/kg): where a curve with no mode found yet begins.
    explicit ExitEnthalpyContinuation(double baseExitEnthalpy) : base_(baseExitEnthalpy) {}

    // Where the search of the mode at `flowRatio` begins: the ik extrapolated through the last
    // three modes found (two, one; the base mode's ik before any), and the slope of the last.
    ExitEnthalpyStart startAt(double flowRatio) const;

    // A mode found at `flowRatio`: its search, which completed.
    void found(double flowRatio, const ExitEnthalpySearch& search);

  private:
    struct Point {
        double flowRatio;
        double exitEnthalpy;  // kJ/kg
    };
    double base_;
    std::vector<Point> points_;  // the last three modes found, the latest last
    std::optional<double> slope_;
};

}  // namespace offdesign
