#pragma once
// The off-design characteristics as plain chart data: the cylinder's internal efficiency and
// power and every stage's КПДoi against G/G0, one line per rotor speed.

#include <string>
#include <vector>

#include "calc/characteristics.h"
#include "sheets/line_chart.h"

namespace offdesign {

struct CharacteristicsCharts {
    LineChart efficiency;       // cylinder internal efficiency against G/G0
    LineChart power;            // cylinder power, kW, against G/G0
    LineChart stageEfficiency;  // КПДoi of every stage against G/G0
    // One line per mode that failed or was not run: "G/G0 = 0,3, n = 50: <message>".
    std::vector<std::string> failures;
};

// A mode without totals is a gap (NaN) in every line. `defaultSpeed` is the data set's own n,
// shown for modes that keep it (NaN when its text is not a number).
CharacteristicsCharts characteristicsCharts(const SweepResult& sweep, double defaultSpeed,
                                            char decimalSeparator);

}  // namespace offdesign
