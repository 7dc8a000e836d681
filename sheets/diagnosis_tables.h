#pragma once
// The answer of the flow-path diagnostics (diagnostics/flow_path_diagnosis.h) as tables of texts:
// the window's tables, the command line's text and CSV and the report all show these.

#include <string>

#include "diagnostics/flow_path_diagnosis.h"
#include "results/text_grid.h"

namespace offdesign {

// One row per stage under a heading row: "Ступень", "ΔF, %", "±2σ, %" (one factor for both
// rows), "ΔF1 сопловой, %", "±2σ, %", "ΔF2 рабочей, %", "±2σ, %" (where p1 separates them),
// "Корреляция F1 и F2", "Δφ скорости, %", "±2σ, %" (of the velocity coefficients, "не
// определяется" where some other stage's are fitted), "ΔКПДoi, п.п.", "Оценка" ("отклонение" for
// a flagged stage). Changes in per cent with two decimals; an empty cell where a value was not
// estimated, "—" for an estimate without a sigma.
TextGrid diagnosisStageTable(const Diagnosis& diagnosis, char decimalSeparator);

// One row per measured quantity of every load under a heading row: "Нагрузка" (1, 2, ... as the
// measurements list them), "G/G0", "Величина" (the measurement file's heading: "p0_3", "i0"),
// "Единица", "Измерено", "Рассчитано", "Невязка, σ" (the difference in the reading's
// uncertainty). Pressures with five significant
// digits, enthalpies with two decimals, residuals with two.
TextGrid diagnosisLoadTable(const Diagnosis& diagnosis, char decimalSeparator);

// Per load, the ik the answer ran with: "Нагрузка", "G/G0", "ik, кДж/кг", "ik" ("подобрана",
// "по Pk и tk" or "из исходных данных").
TextGrid diagnosisExitTable(const Diagnosis& diagnosis, char decimalSeparator);

// Per stage, its trend over the dated tests: "Ступень", "ΔF, % в год", "±2σ, %", "Δφ скорости, %
// в год", "±2σ, %" (a rate marked "*" where the tests do not lie on its line), "Оценка"
// ("отклонение"), "Предел" (the area change forecast, "-5 %"), "Около", "От", "До" (its month and
// the ±2σ range: "03.2029"), "Похоже на" (the pattern's words).
TextGrid diagnosisTrendTable(const Diagnosis& diagnosis, char decimalSeparator);

// Per test, its date and every stage's area change ("ΔF1, %" …) and, where some test fitted
// them, velocity changes ("Δφ1, %" …), in per cent; "—" for a test without an answer.
TextGrid diagnosisHistoryTable(const Diagnosis& diagnosis, char decimalSeparator);

// "Ступень 3: площадь -3,00 % ± 0,31 % (2σ) — отклонение; сужение — похоже на отложения." for
// every flagged stage, in order (its velocity coefficients too, where fitted), then the sentence
// of every flagged trend; "Отклонений площадей не найдено." when none is, said only of a fit
// that converged and of the factors the measurements determine.
std::string diagnosisSummary(const Diagnosis& diagnosis, char decimalSeparator);

// "Диагностика проточной части: 3 нагрузки, измерений 21, неизвестных 9." and on a second line
// "Число обусловленности 2,4, среднеквадратичная невязка 0,28 σ, расчётов 168."
std::string diagnosisOverview(const Diagnosis& diagnosis, char decimalSeparator);

// The stage table, an empty line and the load table as CSV (sheets/sheet_csv.h), one byte order
// mark at the start.
std::string diagnosisCsv(const Diagnosis& diagnosis, char decimalSeparator);

// The table's rows from 1 as aligned text for a terminal: the columns separated by two blanks,
// numbers aligned right; a column empty in every row below its heading is left out.
std::string alignedText(const TextGrid& table);

}  // namespace offdesign
