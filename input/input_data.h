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

inline constexpr int kStageRowCount = 20;   // parameter rows 1..20 of the stage table
inline constexpr int kMaxStageCount = 100;  // the sheets hold no more stage columns than this
// The stage-table blanking that opening a file begins with covers this many stage columns from
// the last stage on, three fewer than the sheets hold.
inline constexpr int kBlankedStageColumnCount = 97;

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

// A text of the input data set: a field above the stage table, or a stage cell (stage 1..z,
// 1 = the first stage in the flow direction, of the stage count the set holds; row 1..20).
struct TextPlace {
    std::optional<InputField> field;  // set for a field
    int stage = 0;                    // otherwise the stage cell
    int row = 0;

    bool operator==(const TextPlace&) const = default;
};

using StageColumnTexts = std::array<std::string, kStageRowCount>;

struct InputDataSet {
    HeaderTexts header;
    FlowTexts flow;
    // The stage table's columns in the order the sheets and the files hold them, against the
    // flow: stageColumns[0] is the last stage of the cylinder, stageColumns[z - 1] its first
    // (stageColumnIndex). Which stage a column holds thus depends on z; the columns beyond the
    // z-th are kept, for a larger z to show again. Element r - 1 of a column is row r.
    std::vector<StageColumnTexts> stageColumns;

    // Text of row 1..20 of stage 1..z of a cylinder of z stages; an empty text for a cell that
    // the set does not hold.
    const std::string& stageCell(int stage, int z, int row) const;
    void setStageCell(int stage, int z, int row, std::string text);

    // The text of a field above the stage table.
    std::string& text(InputField field);
    const std::string& text(InputField field) const;
};

// The element of InputDataSet::stageColumns that holds stage `stage` of a cylinder of z stages.
constexpr int stageColumnIndex(int stage, int z) { return z - stage; }

}  // namespace offdesign
