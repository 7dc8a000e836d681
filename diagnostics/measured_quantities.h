#pragma once
// The quantities a measurement table may hold, described once: the heading of their column, the
// unit they are read and shown in, what the fit does with a reading (sets the load's run, or is
// compared with which calculated value) and how the tables write it. The file reader, the
// window's grid, the fit and the tables iterate this table.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace offdesign {

enum class MeasuredQuantity {
    Date,              // "Дата": the loads of one test share it
    FlowRatio,         // "G/G0"
    ExitPressure,      // "Pk", bar
    Speed,             // "n", 1/s
    InletEnthalpy,     // "i0", the stagnation enthalpy before stage 1, kJ/kg
    ExitTemperature,   // "tk", °C after the last stage
    InletPressure,     // "p0_k", bar before stage k
    InletTemperature,  // "t0_k", °C before stage k ("t0": stage 1)
    GapPressure,       // "p1_k", bar between the rows of stage k
};

// What the fit makes of a reading.
enum class ReadingUse {
    GroupsLoads,         // the date: loads of one test
    SetsTheRun,          // G/G0, Pk, n: the load's run is made at them
    ExitTemperature,     // compared with the temperature at Pk and the ik the load runs at
    StaticPressure,      // compared with the calculated p0 of its stage
    GapPressure,         // compared with the calculated p1 of its stage
    StagnationEnthalpy,  // compared with the calculated i0торм of stage 1
    StaticTemperature,   // compared with the temperature at the calculated p0 and i0 of its stage
};

// How a table writes a value of the quantity.
struct ValueDigits {
    bool fixed = false;  // `count` decimals; otherwise `count` significant digits
    int count = 5;
};

struct MeasuredQuantityRow {
    MeasuredQuantity quantity;
    std::string_view heading;  // of a stage's quantity the prefix: "p0_" + "3"
    bool perStage = false;
    std::string_view alias;  // a second heading for the stage-1 column ("t0"); empty if none
    bool required = false;
    std::string_view unit;  // as the window and the messages write it; empty for G/G0, Дата
    ReadingUse use = ReadingUse::SetsTheRun;
    ValueDigits digits;
    std::string_view meaning;  // Russian, for the help texts: "давление перед ступенью k"
};

// Every quantity, in the order the files, the grid and the tables list them.
std::span<const MeasuredQuantityRow> measuredQuantities();
const MeasuredQuantityRow& measuredQuantity(MeasuredQuantity quantity);

// The column's heading: "G/G0", "p0_3", "t0_1"; `stage` only for a stage's quantity.
std::string measurementHeading(MeasuredQuantity quantity, int stage = 0);
// Its unit: "бар", "1/с", "кДж/кг", "°C", "" for G/G0 and the date.
std::string measurementUnit(MeasuredQuantity quantity);
// A value in the quantity's unit as the tables write it, with `decimalSeparator`.
std::string measurementValueText(MeasuredQuantity quantity, double value, char decimalSeparator);

struct HeadingMeaning {
    MeasuredQuantity quantity;
    int stage = 0;  // of a stage's quantity; 0 otherwise
};

// What a heading names; empty when it is none of the table's. A stage's heading takes the stage
// from 1 to 9999 written without a sign or leading zero ("p0_03" is no heading); whether the
// stage exists is the reader's to check.
std::optional<HeadingMeaning> headingMeaning(std::string_view heading);

// "Дата, G/G0, Pk, n, i0, tk, p0_1 … p0_z, t0_1 … t0_z (t0), p1_1 … p1_z": the headings a
// message lists as allowed.
std::string allowedHeadingsText();

}  // namespace offdesign
