#pragma once
// One mode of a sweep in the units a table shows: the row that the characteristics' table of the
// window, the command line's CSV and its JSON all print.

#include <optional>
#include <string>
#include <vector>

#include "sweep/sweep.h"

namespace offdesign {

// The message of a mode that a cancelled sweep did not start.
inline constexpr const char* kCancelledModeText = "не рассчитан (расчёт отменён)";

struct ModeRow {
    // NaN where the mode has no value: a failed run has no ik, p0, t0, i0торм or totals.
    double flowRatio;             // G/G0
    double speed;                 // n, 1/s
    double exitPressureBar;       // Pk, bar
    double exitEnthalpyKj;        // ik of the run shown (found or given), kJ/kg
    double inletPressureBar;      // p0 before stage 1, bar
    double inletTemperatureC;     // t0 before stage 1, °C
    double inletEnthalpyKj;       // i0торм of stage 1, kJ/kg
    double efficiency;            // the group's internal efficiency
    double powerKw;               // the sum of Pi, kW
    double usedHeatDropKj;        // kJ/kg
    double isentropicHeatDropKj;  // kJ/kg
    std::string choked;  // the first choked row ("ступень 6, рабочая решётка"); empty for none
    struct Stage {
        double KPDoi, KPDol, piKw, M1, M2;  // the stage record's symbols; Pi in kW
    };
    std::vector<Stage> stages;  // stage 1 (the first of the cylinder) first; NaN for a failed run
    int runs = 0;               // whole calculation runs the mode took
    // What the results cannot describe (calc/result_warnings.h), numbers with the separator.
    std::vector<std::string> warnings;
    std::string error;                   // empty when the mode has results
    std::optional<ChokedRow> chokedRow;  // `choked` as data
    // With `error`: what failed, for scripts (a cancelled mode: ErrorKind::Cancelled), and the
    // stage the failing run was calculating, when it says.
    std::optional<ErrorKind> errorKind;
    std::optional<int> errorStage;
};

// The row of `mode`, whose own n and Pk default to the base mode's; `stageCount` stages.
ModeRow modeRow(const ModeResult& mode, const ModeResult& base, int stageCount,
                char decimalSeparator = '.');

// A row of a table of a sweep's modes: the mode and what the table's "Режим" column calls it.
struct ModeTableRow {
    const ModeResult* mode;
    std::string label;
};
// The rows of a table of `sweep`'s modes: the base mode ("исходный") first, then the modes in
// order by their numbers (1, 2, ...). A mode at the base mode's G/G0, n and Pk is the base mode,
// so it is one row, in its place among the modes ("4 (исходный)"), and the base mode has no
// row of its own before them. Modes a cancelled sweep did not run have no row.
std::vector<ModeTableRow> modeTableRows(const SweepResult& sweep);

// The stage count of a sweep's columns: the largest of the modes that ran, else `fallback`.
int sweepStageCount(const SweepResult& sweep, int fallback = 0);

}  // namespace offdesign
