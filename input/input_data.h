#pragma once
// The input data set of one off-design calculation, as texts.
//
// Values stay texts until the calculation converts them, so that a file keeps whatever the user
// typed and the calculation reports a bad value at the moment it reaches it.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "input/input_field_id.h"

namespace offdesign {

inline constexpr int kStageRowCount = 20;       // parameter rows 1..20 of the stage table
inline constexpr int kFirstStageColumn = 4;     // grid columns 0..3 hold captions
inline constexpr int kMaxStageCount = 100;      // the sheets hold no more stage columns than this
inline constexpr int kLastBlankedColumn = 100;  // the stage-table blanking covers columns 4..100

// The fields' meanings, units and places are in input/input_field.h.
struct HeaderTexts {
    std::string project;
    std::string workKind;
    std::string developer;
    std::string turbineType;
};

struct FlowTexts {
    std::string pk;         // bar
    std::string n0;         // 1/s
    std::string z;          // stage count
    std::string ik;         // kJ/kg
    std::string n;          // 1/s
    std::string sumdH0;     // kJ/kg
    std::string flowRatio;  // G/G0
};

// A text of the input data set: a field above the stage table, or a stage cell (grid column,
// row 1..20).
struct TextPlace {
    std::optional<InputField> field;  // set for a field
    int gridColumn = 0;               // otherwise the stage cell
    int row = 0;

    bool operator==(const TextPlace&) const = default;
};

using StageColumnTexts = std::array<std::string, kStageRowCount>;

struct InputDataSet {
    HeaderTexts header;
    FlowTexts flow;
    // stageColumns[0] is grid column 4 (the last stage of the cylinder); element r - 1 of a
    // column is row r of the stage table.
    std::vector<StageColumnTexts> stageColumns;

    // Text of a stage cell; an empty text for a column that the set does not hold.
    const std::string& stageCell(int gridColumn, int row) const;
    void setStageCell(int gridColumn, int row, std::string text);

    // The text of a field above the stage table.
    std::string& text(InputField field);
    const std::string& text(InputField field) const;
};

}  // namespace offdesign
