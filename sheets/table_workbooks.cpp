/*
 * Packs grids of texts into xlsx bytes, one worksheet per grid. A worksheet entry holds a name, a
 * pointer to the grid and the number of frozen columns, so a grid built here must live until
 * workbookOfTexts returns. A sweep goes through sweepTable and then modesWorkbook, and so gets the
 * same worksheet as a table passed in ready.
 */
#include "sheets/table_workbooks.h"

#include "input/input_data.h"
#include "sheets/diagnosis_tables.h"
#include "sheets/sweep_csv.h"

namespace offdesign {

xlsx::WorkbookBytes sheetsWorkbook(const Workbook& sheets) {
    // The index of the first stage column serves as the count of caption columns to its left.
    return xlsx::workbookOfTexts(
        {{kInputWorksheet, &sheets.inputSheet(), kFirstStageColumn},
         {kMainWorksheet, &sheets.mainSheet(), kFirstStageColumn},
         {kAdditionalWorksheet, &sheets.additionalSheet(), kFirstStageColumn}});
}

xlsx::WorkbookBytes sheetWorkbook(const TextGrid& sheet, const std::string& name) {
    return xlsx::workbookOfTexts({{name, &sheet, kFirstStageColumn}});
}

xlsx::WorkbookBytes sweepWorkbook(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    const TextGrid table = sweepTable(sweep, stageCount, decimalSeparator);
    return modesWorkbook(table);
}

xlsx::WorkbookBytes modesWorkbook(const TextGrid& table) {
    return xlsx::workbookOfTexts({{"Режимы", &table, 1}});
}

xlsx::WorkbookBytes diagnosisWorkbook(const Diagnosis& diagnosis, char decimalSeparator) {
    const TextGrid stages = diagnosisStageTable(diagnosis, decimalSeparator);
    const TextGrid loads = diagnosisLoadTable(diagnosis, decimalSeparator);
    std::vector<xlsx::WorksheetOfTexts> sheets = {{"Площади ступеней", &stages, 1},
                                                  {"Измерено и рассчитано", &loads, 1}};
    // Over dated tests, the changes test by test and the stages' trends, as the text shows them.
    const TextGrid history = diagnosisHistoryTable(diagnosis, decimalSeparator);
    const TextGrid trends = diagnosisTrendTable(diagnosis, decimalSeparator);
    // The grids are declared outside these conditions because the pushed pointers are read only at
    // the return.
    if (!diagnosis.tests.empty()) sheets.push_back({"Испытания", &history, 1});
    if (!diagnosis.trends.empty()) sheets.push_back({"Тренды", &trends, 1});
    return xlsx::workbookOfTexts(sheets);
}

}  // namespace offdesign
