#pragma once
// The input data set of one off-design calculation, as texts.
//
// Values stay texts until the calculation converts them, so that a file keeps whatever the user
// typed and the calculation reports a bad value at the moment it reaches it.

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace offdesign {

inline constexpr int kStageRowCount = 20;       // parameter rows 1..20 of the stage table
inline constexpr int kFirstStageColumn = 4;     // grid columns 0..3 hold captions
inline constexpr int kMaxStageCount = 100;      // the sheets hold no more stage columns than this
inline constexpr int kLastBlankedColumn = 100;  // the stage-table blanking covers columns 4..100

// Rows of the stage table, in sheet order (row 1 is G0).
enum class StageRow {
    G0 = 1,
    Fi01,
    Psi0,
    Myu01,
    Myu02,
    c01,
    w02,
    Fdu,
    Fpu,
    dk,
    d1,
    d2,
    F1,
    F2,
    e,
    B2,
    l2,
    alfa1,
    beta2,
    s
};

struct HeaderTexts {
    std::string project;      // Edit5
    std::string workKind;     // Edit9
    std::string developer;    // Edit7
    std::string turbineType;  // Edit10
};

struct FlowTexts {
    std::string pk;         // Edit1, bar
    std::string n0;         // Edit3, 1/s
    std::string z;          // Edit8, stage count
    std::string ik;         // Edit4, kJ/kg
    std::string n;          // Edit6, 1/s
    std::string sumdH0;     // Edit2, kJ/kg
    std::string flowRatio;  // Edit11, G/G0
};

// The flow-data fields that the calculation converts.
enum class FlowField { Pk, N0, Z, Ik, N, SumdH0, FlowRatio };

// A text of the input data set: a flow-data field, or a stage cell (grid column, row 1..20).
struct TextPlace {
    std::optional<FlowField> field;  // set for a flow-data field
    int gridColumn = 0;              // otherwise the stage cell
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
};

}  // namespace offdesign
