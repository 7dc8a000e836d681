#pragma once

namespace offdesign {

// The fields above the stage table: the four header texts, then the seven flow-data values, in
// the order of the input data file's lines 1 to 11. input/input_field.h describes each.
enum class InputField {
    Project,
    WorkKind,
    Developer,
    TurbineType,
    Pk,
    N0,
    Z,
    Ik,
    N,
    SumdH0,
    FlowRatio,
};

inline constexpr int kInputFieldCount = 11;

}  // namespace offdesign
