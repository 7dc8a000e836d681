#pragma once
// The twenty rows of the stage table, described once: the sheet's name, symbol and unit, the
// input data file's label, the line of a detailed-calculation file that gives the row, and what
// a plausible value is. Each row is one quantity of a stage's nominal design.

#include <array>
#include <string>
#include <string_view>

#include "input/input_data.h"
#include "input/value_bound.h"

namespace offdesign {

// In sheet order (row 1 is G0).
enum class StageRow {
    G0 = 1,  // steam flow through the stage in the nominal mode, kg/s
    Fi01,    // velocity coefficient of the nozzle row in the nominal mode
    Psi0,    // velocity coefficient of the rotor row in the nominal mode
    Myu01,   // flow (discharge) coefficient of the nozzle row
    Myu02,   // flow (discharge) coefficient of the rotor row
    c01,     // absolute velocity leaving the nozzle row in the nominal mode, m/s
    w02,     // relative velocity leaving the rotor row in the nominal mode, m/s
    Fdu,     // equivalent area of the diaphragm seal, m²
    Fpu,     // equivalent area of the tip (shroud) clearance, m²
    dk,      // root diameter of the stage, m
    d1,      // mean diameter of the nozzle blades, m
    d2,      // mean diameter of the rotor blades, m
    F1,      // exit area of the nozzle row, m²
    F2,      // exit area of the rotor row, m²
    e,       // partial admission: the share of the circumference the nozzles take
    B2,      // width of the rotor blades, mm
    l2,      // height of the rotor blades, mm
    alfa1,   // exit angle of the nozzle blades, degrees from the plane of rotation
    beta2,   // exit angle of the rotor blades, degrees from the plane of rotation
    s,       // axial clearance between the diaphragm and the disc, mm
};

struct StageRowInfo {
    StageRow id;
    std::string_view name;       // the sheet's row name
    std::string_view symbol;     // "G0"
    int symbolBlanks;            // blanks the sheet stores before the symbol
    std::string_view unit;       // as the sheet writes it ("кв.м", "-")
    int unitBlanks;              // blanks the sheet stores before the unit
    std::string_view fileLabel;  // the words after the values on the input data file's line
    int detailedLine;            // the line of a detailed-calculation file; 0: not given there
    ValueBound bound;
    std::string_view valueUnit;    // as it follows a number in a message (" м²", "°")
    std::string_view requirement;  // what the bound asks, for a warning; see rowRequirement
};

// Row r is element r - 1.
extern const std::array<StageRowInfo, kStageRowCount> kStageRows;

// The row's description; row is 1..kStageRowCount.
const StageRowInfo& stageRow(int row);
inline const StageRowInfo& stageRow(StageRow row) { return stageRow(static_cast<int>(row)); }

// What the row's bound asks, as a warning and the help page say it: the row's requirement, or
// for a coefficient "коэффициент должен быть больше 0 и не больше 1,05", its number written
// with `decimalSeparator`. Empty for a row without a bound.
std::string rowRequirement(const StageRowInfo& row, char decimalSeparator);

// The line of the input data file (*.iqx) that holds row 1..20: lines 12 to 31.
constexpr int stageRowFileLine(int row) { return 11 + row; }

// "Ячейка G0 ступени 3": the subject of a message about a stage cell's text.
std::string stageCellSubject(int stage, int row);

}  // namespace offdesign
