#pragma once
// The columns of a table of modes, described once: the window's table of the characteristics,
// the CSV of the window and of `offdesign-cli sweep`, and the tool's JSON all iterate them, so
// that a column, its heading, its unit, its JSON key and its digits are written in one place.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/text_grid.h"
#include "sheets/mode_row.h"

namespace offdesign {

struct ModeColumn {
    enum class Kind {
        Label,       // "Режим": "исходный", then 1, 2, ...; not in JSON
        Number,      // a quantity of the mode
        Choked,      // the first choked row; null in JSON when none
        ChokedRow,   // the same as data, {"stage", "row": "nozzle" | "rotor"}; JSON only
        Runs,        // the whole runs the mode took; JSON only
        Stages,      // the stage columns (kModeStageColumns) of every stage in turn
        Warnings,    // the mode's warnings: one cell joined by "; ", an array in JSON
        Error,       // the mode's error: empty for none, null in JSON
        ErrorKind,   // what failed (calc/error_kind.h), null for none; JSON only
        ErrorStage,  // the stage the failing run was calculating, null for none; JSON only
    };
    Kind kind;
    std::string_view name;              // the heading without its unit
    std::string_view unit;              // "" for a quantity without one
    std::string_view jsonKey;           // "" for a column JSON does not show
    double ModeRow::*number = nullptr;  // Kind::Number
    int digits = 6;                     // significant digits in the window's table
};

// A stage's column, repeated for every stage k (1: the first of the cylinder): "КПДoi ст. k".
struct ModeStageColumn {
    std::string_view name;
    std::string_view unit;
    std::string_view jsonKey;
    double ModeRow::Stage::*number;
    int digits;  // significant digits in the window's table
};

// In the tables' order.
std::span<const ModeColumn> modeColumns();
std::span<const ModeStageColumn> modeStageColumns();

// The column of a quantity of the mode's row, for whatever names it as the tables do (a chart's
// curve); every Number column's quantity has one.
const ModeColumn& modeColumn(double ModeRow::*number);

// "ik, кДж/кг"; "КПДoi цилиндра" has no unit.
std::string modeColumnHeading(const ModeColumn& column);
// "Pi ст. 3, кВт".
std::string modeStageColumnHeading(const ModeStageColumn& column, int stage);

// The heading row of a table of modes with `stageCount` stages.
std::vector<std::string> modeTableHeadings(int stageCount);

// A number of the row as a table writes it: `digits` are the column's digits in the window's
// table; NaN, a mode without the value, is the table's to write.
using ModeNumberText = std::function<std::string(double value, int digits)>;

// The cells of one row of a table of modes, under modeTableHeadings.
std::vector<std::string> modeTableCells(const ModeRow& row, std::string_view label,
                                        const ModeNumberText& number);

// The table of `sweep`'s modes with `stageCount` stages: modeTableHeadings, then a row of
// modeTableCells for each of modeTableRows, the texts of the modes' own with `decimalSeparator`.
TextGrid modeTable(const SweepResult& sweep, int stageCount, char decimalSeparator,
                   const ModeNumberText& number);

}  // namespace offdesign
