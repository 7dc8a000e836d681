/*
 * Lays a sweep out as a grid, one mode to a row, and passes that grid to sheetCsv for the CSV
 * text. Each mode goes through modeRow for its units and through modeCells for its texts.
 * headingRow and modeCells list the columns separately, so a column added, moved or removed in one
 * must change in the other, and both must work from the same stageCount.
 */
#include "sheets/sweep_csv.h"

#include <vector>

#include "input/number_text.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

// Thirteen fixed columns, five for each stage and two at the end: six stages give 13 + 30 + 2 = 45
// columns.
std::vector<std::string> headingRow(int stageCount) {
    std::vector<std::string> heading = {"Режим",
                                        "G/G0",
                                        "n, 1/с",
                                        "Pk, бар",
                                        "ik, кДж/кг",
                                        "p0, бар",
                                        "t0, °C",
                                        "i0торм, кДж/кг",
                                        "Pi цилиндра, кВт",
                                        "КПДoi цилиндра",
                                        "Hi цилиндра, кДж/кг",
                                        "H0 цилиндра, кДж/кг",
                                        "Запирание"};
    for (std::string& name : modeStageHeadings(stageCount)) heading.push_back(std::move(name));
    heading.push_back("Предупреждения");
    heading.push_back("Ошибка");
    return heading;
}

// The label fills the first column, since a ModeRow does not know its place in the sweep.
std::vector<std::string> modeCells(const ModeRow& r, const std::string& label, char separator) {
    const auto number = [separator](double value) { return exactNumberText(value, separator); };
    std::vector<std::string> cells = {label,
                                      number(r.flowRatio),
                                      number(r.speed),
                                      number(r.exitPressureBar),
                                      number(r.exitEnthalpyKj),
                                      number(r.inletPressureBar),
                                      number(r.inletTemperatureC),
                                      number(r.inletEnthalpyKj),
                                      number(r.powerKw),
                                      number(r.efficiency),
                                      number(r.usedHeatDropKj),
                                      number(r.isentropicHeatDropKj),
                                      r.choked};
    // modeRow gives a failed run its full number of stages too, so the warnings and the error that
    // follow stay under their headings.
    for (const ModeRow::Stage& stage : r.stages) {
        for (const double v : {stage.kpdoi, stage.kpdol, stage.piKw, stage.m1, stage.m2}) {
            cells.push_back(number(v));
        }
    }
    std::string warnings;
    for (const std::string& warning : r.warnings) {
        // All warnings share one cell, with a blank between them and none before the first.
        warnings += (warnings.empty() ? "" : " ") + warning;
    }
    cells.push_back(warnings);
    cells.push_back(r.error);
    return cells;
}

void setRow(TextGrid& table, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
}

}  // namespace

TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    const std::vector<std::string> heading = headingRow(stageCount);
    // Two rows more than there are modes, for the heading and the base mode; the heading sets the
    // column count, which every row of cells has to match.
    TextGrid table(static_cast<int>(sweep.modes.size()) + 2, static_cast<int>(heading.size()));
    setRow(table, 0, heading);
    // The base mode is passed as its own base, so it is shown with its own speed and exit
    // pressure.
    setRow(table, 1,
           modeCells(modeRow(sweep.base, sweep.base, stageCount, decimalSeparator), "исходный",
                     decimalSeparator));
    for (size_t i = 0; i < sweep.modes.size(); ++i) {
        // Mode i goes into row i + 2 under the label i + 1: the first mode, i = 0, is in row 2 and
        // is labelled "1".
        setRow(table, static_cast<int>(i) + 2,
               modeCells(modeRow(sweep.modes[i], sweep.base, stageCount, decimalSeparator),
                         std::to_string(i + 1), decimalSeparator));
    }
    return table;
}

std::string sweepCsv(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    return sheetCsv(sweepTable(sweep, stageCount, decimalSeparator));
}

}  // namespace offdesign
