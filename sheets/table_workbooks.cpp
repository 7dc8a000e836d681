#include "sheets/table_workbooks.h"

#include "input/input_data.h"
#include "sheets/diagnosis_tables.h"
#include "sheets/sweep_csv.h"

namespace offdesign {

xlsx::WorkbookBytes sheetsWorkbook(const Workbook& sheets) {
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
    return xlsx::workbookOfTexts(
        {{"Площади ступеней", &stages, 1}, {"Измерено и рассчитано", &loads, 1}});
}

}  // namespace offdesign
