#pragma once
// The modes of a sweep as CSV for a spreadsheet: the table of the window's "Таблица" page with the
// numbers whole. The command line's `sweep --format csv` and the window's "Сохранить таблицу
// CSV..." write it alike, in the form of sheetCsv (sheets/sheet_csv.h).

#include <string>

#include "results/text_grid.h"
#include "sweep/sweep.h"

namespace offdesign {

// One row per mode under a heading row: "Режим" (the base mode "исходный" first, then the modes
// 1, 2, ... in the sweep's order), "G/G0", "n, 1/с", "Pk, бар", "ik, кДж/кг", "p0, бар",
// "t0, °C", "i0торм, кДж/кг", "Pi цилиндра, кВт", "КПДoi цилиндра", "Hi цилиндра, кДж/кг",
// "H0 цилиндра, кДж/кг", "Запирание", then for every stage k (1: the first of the cylinder)
// "КПДoi ст. k", "КПДол ст. k", "Pi ст. k, кВт", "M1 ст. k", "M2 ст. k", then "Предупреждения"
// (the mode's, calc/result_warnings.h) and "Ошибка". Every number as exactNumberText (input/
// number_text.h) writes it; an empty cell where a mode has no value (sheets/mode_row.h).
TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator);

// sheetCsv of sweepTable.
std::string sweepCsv(const SweepResult& sweep, int stageCount, char decimalSeparator);

}  // namespace offdesign
