#pragma once
// The program's tables as Excel workbooks (xlsx/xlsx_writer.h): the same tables, texts and
// headings as their CSV files, a worksheet each, numbers as numbers.

#include <string>

#include "diagnostics/flow_path_diagnosis.h"
#include "results/text_grid.h"
#include "sheets/workbook.h"
#include "sweep/sweep.h"
#include "xlsx/xlsx_writer.h"

namespace offdesign {

// The worksheets' names, as the window's pages are called.
inline constexpr const char* kInputWorksheet = "Исходные данные";
inline constexpr const char* kMainWorksheet = "Основные результаты";
inline constexpr const char* kAdditionalWorksheet = "Дополнительные результаты";

// The three sheets, the stage table first, each with its four caption columns frozen.
xlsx::WorkbookBytes sheetsWorkbook(const Workbook& sheets);
// One of them (the command line's --sheet) under its name.
xlsx::WorkbookBytes sheetWorkbook(const TextGrid& sheet, const std::string& name);

// The sweep's table (sheets/sweep_csv.h sweepTable) as the worksheet "Режимы", its mode column
// frozen.
xlsx::WorkbookBytes sweepWorkbook(const SweepResult& sweep, int stageCount, char decimalSeparator);
// A modes' table as the characteristics window shows it, when the sweep itself is gone.
xlsx::WorkbookBytes modesWorkbook(const TextGrid& table);

// The diagnosis's tables of its CSV (sheets/diagnosis_tables.h diagnosisCsv) as the worksheets
// "Площади ступеней" and "Измерено и рассчитано", and over dated tests the history and trend
// tables as "Испытания" and "Тренды"; their first column frozen.
xlsx::WorkbookBytes diagnosisWorkbook(const Diagnosis& diagnosis, char decimalSeparator);

}  // namespace offdesign
