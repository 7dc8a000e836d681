#pragma once
// The pictures of a flow-path diagnosis as plain data: the change of every stage's effective area
// as bars with their uncertainty, and the pressures measured along the flow path beside the
// calculated ones. The window paints them, the report prints them, tests read them.

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/flow_path_diagnosis.h"
#include "sheets/line_chart.h"

namespace offdesign {

// Which area a bar is of.
enum class AreaRow { Both, Nozzle, Rotor };

struct AreaChangeBar {
    int stage = 0;  // 1 = the first stage of the cylinder
    AreaRow row = AreaRow::Both;
    double percent = 0;                     // the change, per cent of the design area
    std::optional<double> twoSigmaPercent;  // the whisker's half length; empty: not determined
    bool flagged = false;                   // the stage's change is an "отклонение"
};

struct AreaChangeChart {
    std::vector<AreaChangeBar> bars;  // in stage order; a separated stage's nozzle bar first
    int stageCount = 0;
    double thresholdPercent = 0;  // changes within ± this are never flagged (kFlagChange)
};

AreaChangeChart areaChangeChart(const Diagnosis& diagnosis);

// The pressures along the flow path, bar, against the place: p0 of stage k at x = k, p1 (in its
// gap) at x = k + 0.5. For every load a line of the calculated pressures and dots (rings) of the
// measured ones, in the load's colour; a legend entry "Нагрузка N (G/G0 = …)" for each.
LineChart pressureChart(const Diagnosis& diagnosis, char decimalSeparator);

// A machine's history ("Динамика"): every stage's area change and velocity change of each dated
// test, per cent, against the year (2024,5 for the middle of 2024), with ±2σ whiskers and the
// stage's trend line; flagged stages red and named at the end of their line, the others grey.
// A flagged area trend goes on, dashed, to the date its limit is reached, the limit drawn across.
struct HistoryCharts {
    LineChart area;
    LineChart velocity;  // without series when no test fitted velocity coefficients
};

HistoryCharts historyCharts(const Diagnosis& diagnosis, char decimalSeparator);

// The year of a day number (TestDate::dayNumber()) as the history's axis counts it.
double yearOfDay(double dayNumber);

}  // namespace offdesign
