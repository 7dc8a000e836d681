#pragma once
// The session's views as JSON, for a front end that draws them itself: a sheet's texts, a chart's
// data, a command's outcome. Numbers in the shortest digits that read back to the same double,
// with a point (jsonNumber: null where not finite), texts as UTF-8.

#include <string>
#include <vector>

#include "input/input_field_id.h"
#include "results/text_grid.h"
#include "session/command_outcome.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagram_data.h"
#include "sheets/line_chart.h"

namespace offdesign {

// {"columns": n, "rows": [["...", ...], ...]}: every row, the columns up to the column count.
std::string gridJson(const TextGrid& grid);

// The warnings as messages: those of the input, then those of the results (of an outcome, or of
// the document's last run).
std::vector<std::string> warningMessages(const std::vector<InputWarning>& input,
                                         const std::vector<ResultWarning>& results);
std::vector<std::string> warningMessages(const CommandOutcome& outcome);

// {"status": "done" | "refused" | "failed", "message", "error_kind", "warnings": [...],
// "place": {"field": "pk"} | {"stage", "row"} | null, "stage", "pass"}; the warnings those of
// the input, then those of the results. Stages count from 1, the first in the flow direction.
std::string outcomeJson(const CommandOutcome& outcome);

// {"title", "x_title", "y_title", "series": [{"name", "x", "y", "colour", "style", "markers",
// "line", "marker_size", "marker"}], "labels": [{"x", "y", "text", "colour"}], "x_range",
// "y_range", "integer_x", "empty_message"}.
std::string lineChartJson(const LineChart& chart);

// The h-s diagram's chart, the stages' bars and charts, the velocity triangles.
std::string diagramsJson(const DiagramSet& diagrams, char decimalSeparator);

// {"bars": [{"stage", "row": "both" | "nozzle" | "rotor", "percent", "two_sigma", "flagged"}],
// "stage_count", "threshold"}.
std::string areaChangeJson(const AreaChangeChart& chart);

// The key by which a front end names a field: "project", "work_kind", "developer",
// "turbine_type", "pk", "n0", "z", "ik", "n", "sumdh0", "flow_ratio".
std::string fieldKey(InputField field);

}  // namespace offdesign
