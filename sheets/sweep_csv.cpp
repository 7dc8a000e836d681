#include "sheets/sweep_csv.h"

#include <vector>

#include "input/number_text.h"
#include "sheets/mode_columns.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

std::vector<std::string> modeCells(const ModeRow& r, const std::string& label,
                                   char decimalSeparator) {
    return modeTableCells(r, label, [decimalSeparator](double value, int) {
        return exactNumberText(value, decimalSeparator);
    });
}

void setRow(TextGrid& table, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
}

}  // namespace

TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    const std::vector<std::string> heading = modeTableHeadings(stageCount);
    const std::vector<ModeTableRow> rows = modeTableRows(sweep);
    TextGrid table(static_cast<int>(rows.size()) + 1, static_cast<int>(heading.size()));
    setRow(table, 0, heading);
    for (size_t i = 0; i < rows.size(); ++i) {
        setRow(table, static_cast<int>(i) + 1,
               modeCells(modeRow(*rows[i].mode, sweep.base, stageCount, decimalSeparator),
                         rows[i].label, decimalSeparator));
    }
    return table;
}

std::string sweepCsv(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    return sheetCsv(sweepTable(sweep, stageCount, decimalSeparator));
}

}  // namespace offdesign
