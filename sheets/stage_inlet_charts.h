#pragma once
// The state before every stage against G/G0, as calculated over a sweep's modes, with what was
// measured on the machine over it: the test engineer's sheet of design against machine. The
// pressures p0_k and temperatures t0_k of the modes that share the base mode's n and Pk, one
// curve per stage in its colour; a measured reading a ring of the same colour at its load's G/G0.

#include <optional>

#include "diagnostics/measurements.h"
#include "sheets/line_chart.h"
#include "sweep/sweep.h"

namespace offdesign {

struct StageInletCharts {
    LineChart pressures;     // p0_k, bar
    LineChart temperatures;  // t0_k, °C
};

// Without a flow among the sweep's varied quantities the charts hold only their message.
StageInletCharts stageInletCharts(const SweepResult& sweep, char decimalSeparator);

// The readings of `measured` as rings over the curves: every p0_k and t0_k of every load.
void addMeasuredReadings(StageInletCharts& charts, const Measurements& measured);

}  // namespace offdesign
