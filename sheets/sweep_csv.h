#pragma once
// The modes of a sweep as CSV for a spreadsheet: the table of the window's "Таблица" page with the
// numbers whole. The command line's `sweep --format csv` and the window's "Сохранить таблицу..."
// (as CSV) write it alike, in the form of sheetCsv (sheets/sheet_csv.h).

#include <string>

#include "results/text_grid.h"
#include "sweep/sweep.h"

namespace offdesign {

// One row per mode under the heading row of the columns of a table of modes (sheets/
// mode_columns.h). The rows are those of modeTableRows (sheets/mode_row.h): the base mode
// "исходный", then the modes 1, 2, ... in the sweep's order. Every number as exactNumberText
// (input/number_text.h) writes it; an empty cell where a mode has no value (sheets/mode_row.h).
TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator);

// sheetCsv of sweepTable.
std::string sweepCsv(const SweepResult& sweep, int stageCount, char decimalSeparator);

}  // namespace offdesign
