#include "sheets/sweep_csv.h"

#include <vector>

#include "input/number_text.h"
#include "sheets/mode_columns.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

std::vector<std::string> modeCells(const ModeRow& r, const std::string& label, char separator) {
    return modeTableCells(
        r, label, [separator](double value, int) { return exactNumberText(value, separator); });
}

void setRow(TextGrid& table, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
}

}  // namespace

TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    const std::vector<std::string> heading = modeTableHeadings(stageCount);
    TextGrid table(static_cast<int>(sweep.modes.size()) + 2, static_cast<int>(heading.size()));
    setRow(table, 0, heading);
    setRow(table, 1,
           modeCells(modeRow(sweep.base, sweep.base, stageCount, decimalSeparator), "исходный",
                     decimalSeparator));
    for (size_t i = 0; i < sweep.modes.size(); ++i) {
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
