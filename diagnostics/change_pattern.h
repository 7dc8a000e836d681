#pragma once
// What a stage's changes likely are, as a reading and not a verdict: from the directions in
// which its area and its velocity coefficients moved beyond their noise.

#include <optional>
#include <string>

namespace offdesign {

enum class ChangePattern {
    Deposits,         // narrower, less efficient: salt deposits
    Erosion,          // wider, less efficient: erosion or worn seals
    ProfileDamage,    // less efficient at the same area: damaged or rough profiles
    Narrowing,        // narrower, the efficiency the same or not determined
    Widening,         // wider, the efficiency the same or not determined
    EfficiencyGain,   // more efficient than the design (cleaned, repaired, or a measurement)
    FlowMeasurement,  // every stage alike: the flow measurement
};

// -1, 0 or +1 for each: smaller, within the noise (or not determined), larger. Empty when
// neither moved.
std::optional<ChangePattern> changePattern(int areaDirection, int velocityDirection);

// "сужение с потерей КПД — похоже на солевые отложения".
std::string changePatternText(ChangePattern pattern);
// "deposits", as the JSON writes it.
std::string changePatternKey(ChangePattern pattern);

}  // namespace offdesign
