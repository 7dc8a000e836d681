#pragma once
// What a value must be for a data set to describe a real machine. The calculation takes every
// value as entered; a value outside its bound only gives a warning.

namespace offdesign {

enum class ValueBound {
    None,              // a designer's choice: no bound
    Positive,          // > 0: flows, areas, diameters, blade sizes, speeds, pressure
    NotNegative,       // >= 0: seal areas and the disc clearance, which may be closed
    PartialAdmission,  // in (0, 1]
    HalfTurn,          // in (0°, 180°): a blade exit angle
    Coefficient,       // in (0, kMaxCoefficient]: a velocity or flow coefficient
};

// A velocity or flow coefficient of a blade row: a little above 1 is a flow coefficient a
// designer may choose (1.025); much above it makes a row gain energy instead of losing it.
inline constexpr double kMaxCoefficient = 1.05;

constexpr bool withinBound(ValueBound bound, double value) {
    switch (bound) {
        case ValueBound::None:
            return true;
        case ValueBound::Positive:
            return value > 0;
        case ValueBound::NotNegative:
            return value >= 0;
        case ValueBound::PartialAdmission:
            return value > 0 && value <= 1;
        case ValueBound::HalfTurn:
            return value > 0 && value < 180;
        case ValueBound::Coefficient:
            return value > 0 && value <= kMaxCoefficient;
    }
    return true;
}

}  // namespace offdesign
