#pragma once
// A sweep's charts (its off-design characteristics) as plain data: the cylinder's internal
// efficiency and power, every stage's КПДoi and the swallowing capacity against G/G0 (or against Pk
// or n when only that varies), one curve per family of the other quantities; the base mode and the
// choked modes marked; and the table of every mode.

#include <string>
#include <vector>

#include "results/text_grid.h"
#include "sheets/line_chart.h"
#include "sheets/stage_inlet_charts.h"
#include "sweep/sweep.h"

namespace offdesign {

// The charts of one family of modes alone (one n and one Pk).
struct SweepFamilyCharts {
    std::string name;  // "n = 45, Pk = 0,034 бар"
    LineChart efficiency, power, stageEfficiency, swallowing;
};

struct SweepCharts {
    LineChart efficiency;  // cylinder internal efficiency, a curve per family
    LineChart power;       // cylinder power, kW, a curve per family
    // КПДoi of every stage, of the base mode's family: a curve per stage. Marked on the curves:
    // the base mode, a stage with a choked row, a stage past its limit load, and a stage that
    // takes power (Pi < 0), whose efficiency then describes no working stage.
    LineChart stageEfficiency;
    // "Пропускная способность": p0 before the first stage as calculated, beside the line of
    // Flügel's law through the base mode, bar.
    LineChart swallowing;
    // The pressures and temperatures before the stages against G/G0; the readings measured on
    // the machine go over them with addMeasuredReadings (sheets/stage_inlet_charts.h).
    StageInletCharts stageInlets;
    // One row per mode, the base mode first, under a heading row: the quantities of every mode
    // (ik, p0, t0, i0торм, power, efficiency, the first choked row, every stage's КПДoi, КПДол,
    // Pi, M1 and M2) as texts with the given decimal separator.
    TextGrid table{1, 1};
    // One line per mode that failed: "G/G0 = 0,3, n = 50: <message>"; then, after a cancelled
    // sweep, one line with the number of modes it did not run.
    std::vector<std::string> failures;
    // With more than one family that has results: each such family's charts alone, in the order
    // of the modes, and the one the base mode belongs to. More than a few curves on one chart
    // are read by family.
    std::vector<SweepFamilyCharts> families;
    size_t baseFamily = 0;
    // A sweep stopped before every mode ran: "рассчитано режимов: 412 из 2775 (расчёт отменён)";
    // the curves, the legend and the table hold only what ran.
    std::string cancelled;
    char decimalSeparator = ',';  // of every text above
};

// A mode without totals is a gap (NaN) in every line; a series with no point to draw is left out,
// and so out of the legend. The modes' own n and Pk default to the base mode's (the data set's
// texts). Dashes mean one thing on a chart: a curve past the limit load.
SweepCharts sweepCharts(const SweepResult& sweep, char decimalSeparator);

}  // namespace offdesign
