/*
 * Turns grids, charts, diagrams and command outcomes into JSON text by plain concatenation. Small
 * private helpers write the parts that recur (number arrays, ranges, enum names, points,
 * triangles), and the public functions join them into whole objects. Nothing is kept between
 * calls, so each result depends on the arguments alone. Enum names and keys are put between quotes
 * unescaped and must stay free of quotes and backslashes, while free texts go through jsonString.
 */
#include "api/json_views.h"

#include <optional>

#include "results/json_text.h"

namespace offdesign {
namespace {

// An empty vector gives "[]". An entry that is not finite becomes null instead of being dropped,
// so x and y arrays of equal length stay paired by index.
std::string numbers(const std::vector<double>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        out += jsonNumber(values[i]);
    }
    return out + "]";
}

std::string boolean(bool value) { return value ? "true" : "false"; }

// An absent range is written as null, which a reader can tell apart from a range whose limits
// happen to be 0.
std::string rangeJson(const std::optional<ChartRange>& range) {
    if (!range) return "null";
    return "{\"min\": " + jsonNumber(range->min) + ", \"max\": " + jsonNumber(range->max) + "}";
}

// The switch has no default, which lets a compiler warn when a new enumerator lacks a name. The
// return after it covers a value outside the listed ones, which is then drawn solid.
const char* styleName(LineStyle style) {
    switch (style) {
        case LineStyle::Solid:
            return "solid";
        case LineStyle::Dashed:
            return "dashed";
        case LineStyle::Thin:
            return "thin";
    }
    return "solid";
}

// Works like styleName; a value outside the listed shapes falls back to "dot".
const char* markerName(MarkerShape marker) {
    switch (marker) {
        case MarkerShape::Dot:
            return "dot";
        case MarkerShape::Ring:
            return "ring";
        case MarkerShape::Diamond:
            return "diamond";
        case MarkerShape::Square:
            return "square";
    }
    return "dot";
}

// A value outside the listed ones is reported as "failed", so that it can't be taken for success.
const char* statusName(CommandOutcome::Status status) {
    switch (status) {
        case CommandOutcome::Status::Done:
            return "done";
        case CommandOutcome::Status::Refused:
            return "refused";
        case CommandOutcome::Status::Failed:
            return "failed";
    }
    return "failed";
}

// The pair is written with s first and h second, the reverse of the letters in the type's name; a
// reader that indexes by position depends on this order.
std::string pointJson(const HsPoint& point) {
    return "[" + jsonNumber(point.s) + ", " + jsonNumber(point.h) + "]";
}

std::string velocityJson(const Velocity& v) {
    return "[" + jsonNumber(v.x) + ", " + jsonNumber(v.y) + "]";
}

// The three vectors are written as [x, y] pairs. The "_sheet" numbers are fields of their own, not
// lengths worked out here from the vectors, so the two are passed on independently.
std::string triangleJson(const VelocityTriangle& t) {
    return "{\"c\": " + velocityJson(t.c) + ", \"w\": " + velocityJson(t.w) +
           ", \"u\": " + velocityJson(t.u) + ", \"c_sheet\": " + jsonNumber(t.cSheet) +
           ", \"w_sheet\": " + jsonNumber(t.wSheet) + ", \"u_sheet\": " + jsonNumber(t.uSheet) +
           "}";
}

}  // namespace

// The outer array runs over rows and the inner one over columns. A grid of two columns and one row
// holding a and b gives {"columns": 2, "rows": [["a", "b"]]}; a grid without rows keeps its column
// count and gives an empty "rows".
std::string gridJson(const TextGrid& grid) {
    std::string out = "{\"columns\": " + std::to_string(grid.columnCount()) + ", \"rows\": [";
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (row > 0) out += ", ";
        out += "[";
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (column > 0) out += ", ";
            // The cell accessor takes the column first, the opposite of the loops' nesting.
            out += jsonString(grid.cell(column, row));
        }
        out += "]";
    }
    return out + "]}";
}

// These keys work in both directions: they are written into outcomes and views, and the session's
// setField finds a field by comparing with them. Changing one therefore changes what a front end
// has to send as well as what it reads. Each field needs a key of its own, as the search stops at
// the first match.
std::string fieldKey(InputField field) {
    switch (field) {
        case InputField::Project:
            return "project";
        case InputField::WorkKind:
            return "work_kind";
        case InputField::Developer:
            return "developer";
        case InputField::TurbineType:
            return "turbine_type";
        case InputField::Pk:
            return "pk";
        case InputField::N0:
            return "n0";
        case InputField::Z:
            return "z";
        case InputField::Ik:
            return "ik";
        case InputField::N:
            return "n";
        case InputField::SumdH0:
            return "sumdh0";
        case InputField::FlowRatio:
            return "flow_ratio";
    }
    return "";
}

// Only the messages are kept, so a reader of the joined list can no longer tell the two kinds
// apart except by their order. Two empty lists give an empty one.
std::vector<std::string> warningMessages(const std::vector<InputWarning>& input,
                                         const std::vector<ResultWarning>& results) {
    std::vector<std::string> messages;
    for (const InputWarning& warning : input) messages.push_back(warning.message);
    for (const ResultWarning& warning : results) messages.push_back(warning.message);
    return messages;
}

std::vector<std::string> warningMessages(const CommandOutcome& outcome) {
    return warningMessages(outcome.warnings, outcome.resultWarnings);
}

std::string outcomeJson(const CommandOutcome& outcome) {
    const std::vector<std::string> warnings = warningMessages(outcome);
    std::string place = "null";
    // A place names either an input field or a cell of the stage table. The field wins if it is
    // set; stage and row are read only when it is not. An outcome without a place leaves null.
    if (outcome.place) {
        place = outcome.place->field
                    ? "{\"field\": " + jsonString(fieldKey(*outcome.place->field)) + "}"
                    : "{\"stage\": " + std::to_string(outcome.place->stage) +
                          ", \"row\": " + std::to_string(outcome.place->row) + "}";
    }
    // The leading std::string makes the whole chain string concatenation, as a literal and the
    // const char* of statusName can't be added. The stage and pass here are the outcome's own,
    // apart from any stage inside "place", and the pass is written even when there is no stage.
    return std::string("{\"status\": \"") + statusName(outcome.status) +
           "\", \"message\": " + jsonString(outcome.message) + ", \"error_kind\": " +
           (outcome.errorKind ? jsonString(errorKindName(*outcome.errorKind)) : "null") +
           ", \"warnings\": " + jsonStringArray(warnings) + ", \"place\": " + place +
           ", \"stage\": " + jsonInteger(outcome.stage) +
           ", \"pass\": " + jsonInteger(outcome.pass) + "}";
}

std::string lineChartJson(const LineChart& chart) {
    std::string series;
    for (const ChartSeries& s : chart.series) {
        // An empty text means that no entry has been written yet. This serves as the test for the
        // comma because each entry adds at least its braces; the other lists in this code that
        // grow from an empty string use it too.
        if (!series.empty()) series += ", ";
        series += "{\"name\": " + jsonString(s.name) + ", \"x\": " + numbers(s.x) +
                  ", \"y\": " + numbers(s.y) + ", \"colour\": " + std::to_string(s.colour) +
                  ", \"style\": \"" + styleName(s.style) +
                  "\", \"markers\": " + boolean(s.markers) + ", \"line\": " + boolean(s.line) +
                  ", \"marker_size\": " + jsonNumber(s.markerSize) + ", \"marker\": \"" +
                  markerName(s.marker) + "\"}";
    }
    std::string labels;
    for (const ChartLabel& label : chart.labels) {
        if (!labels.empty()) labels += ", ";
        labels += "{\"x\": " + jsonNumber(label.x) + ", \"y\": " + jsonNumber(label.y) +
                  ", \"text\": " + jsonString(label.text) +
                  ", \"colour\": " + std::to_string(label.colour) + "}";
    }
    // The ranges are passed on as the chart holds them: no limits are worked out from the data
    // here. A chart without series still gives its titles and the empty message, so a front end
    // has something to show.
    return "{\"title\": " + jsonString(chart.title) + ", \"x_title\": " + jsonString(chart.xTitle) +
           ", \"y_title\": " + jsonString(chart.yTitle) + ", \"series\": [" + series +
           "], \"labels\": [" + labels + "], \"x_range\": " + rangeJson(chart.xRange) +
           ", \"y_range\": " + rangeJson(chart.yRange) +
           ", \"integer_x\": " + boolean(chart.integerX) +
           ", \"empty_message\": " + jsonString(chart.emptyMessage) + "}";
}

// Gathers the diagram parts as separate lists of per-stage objects, each carrying its stage
// number, so that a reader can match them by stage instead of by index. The separator goes only to
// hsChart, which builds a chart from it; the JSON numbers keep their point whatever it is.
std::string diagramsJson(const DiagramSet& diagrams, char decimalSeparator) {
    std::string expansion;
    for (const StageExpansion& stage : diagrams.hs.stages) {
        if (!expansion.empty()) expansion += ", ";
        // The five points have no names in the JSON, so their order is the contract: stagnation,
        // inlet, between, rotor exit, exit.
        expansion += "{\"stage\": " + std::to_string(stage.stage) + ", \"points\": [" +
                     pointJson(stage.stagnation) + ", " + pointJson(stage.inlet) + ", " +
                     pointJson(stage.between) + ", " + pointJson(stage.rotorExit) + ", " +
                     pointJson(stage.exit) + "]}";
    }
    // The symbols are written once for the whole set, in the order of kStageLossParts, instead of
    // being repeated in each bar.
    std::vector<std::string> lossSymbols;
    for (const LossPart& part : kStageLossParts) lossSymbols.emplace_back(part.symbol);
    std::string bars;
    for (const StageLossBar& bar : diagrams.stages.bars) {
        if (!bars.empty()) bars += ", ";
        // The braces build a temporary vector from the iterator pair, because the helper takes a
        // vector; the order of the losses is kept.
        bars += "{\"stage\": " + std::to_string(bar.stage) +
                ", \"losses\": " + numbers({bar.losses.begin(), bar.losses.end()}) + "}";
    }
    std::string triangles;
    for (const StageTriangles& stage : diagrams.triangles) {
        if (!triangles.empty()) triangles += ", ";
        triangles += "{\"stage\": " + std::to_string(stage.stage) +
                     ", \"inlet\": " + triangleJson(stage.inlet) +
                     ", \"exit\": " + triangleJson(stage.exit) + "}";
    }
    return "{\"hs\": " + lineChartJson(hsChart(diagrams.hs, decimalSeparator)) +
           ", \"expansion\": [" + expansion +
           "], \"loss_symbols\": " + jsonStringArray(lossSymbols) + ", \"loss_bars\": [" + bars +
           "], \"efficiencies\": " + lineChartJson(diagrams.stages.efficiencies) +
           ", \"power\": " + lineChartJson(diagrams.stages.power) + ", \"triangles\": [" +
           triangles + "]}";
}

// A missing two-sigma value is written as null and not as 0, which would read as a known spread of
// zero. The flag is passed on as the bar holds it, not worked out here from the threshold.
std::string areaChangeJson(const AreaChangeChart& chart) {
    std::string bars;
    for (const AreaChangeBar& bar : chart.bars) {
        if (!bars.empty()) bars += ", ";
        // A row that is neither both nor nozzle is written as "rotor", so a further kind of row
        // would need a case of its own here.
        const char* row = bar.row == AreaRow::Both     ? "both"
                          : bar.row == AreaRow::Nozzle ? "nozzle"
                                                       : "rotor";
        bars += "{\"stage\": " + std::to_string(bar.stage) + ", \"row\": \"" + row +
                "\", \"percent\": " + jsonNumber(bar.percent) + ", \"two_sigma\": " +
                (bar.twoSigmaPercent ? jsonNumber(*bar.twoSigmaPercent) : "null") +
                ", \"flagged\": " + boolean(bar.flagged) + "}";
    }
    return "{\"bars\": [" + bars + "], \"stage_count\": " + std::to_string(chart.stageCount) +
           ", \"threshold\": " + jsonNumber(chart.thresholdPercent) + "}";
}

}  // namespace offdesign
