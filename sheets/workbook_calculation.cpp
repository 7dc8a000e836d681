#include "sheets/workbook_calculation.h"

#include "results/result_sheets.h"

namespace offdesign {
namespace {

// The output step: each converged stage into both results sheets.
class SheetWriter final : public CalculationObserver {
  public:
    SheetWriter(Workbook& workbook, char decimalSeparator)
        : workbook_(workbook), decimalSeparator_(decimalSeparator) {}

    void stageCalculated(int gridColumn, int stageCount, const StageRecord& record) override {
        writeStageColumn(workbook_.mainSheet(), workbook_.additionalSheet(), gridColumn, stageCount,
                         record, decimalSeparator_);
    }

  private:
    Workbook& workbook_;
    char decimalSeparator_;
};

}  // namespace

WorkbookCalculation calculateIntoWorkbook(Workbook& workbook, const InputDataSet& input,
                                          char decimalSeparator) {
    SheetWriter writer(workbook, decimalSeparator);
    RecordCollector records(&writer);
    WorkbookCalculation calculation;
    calculation.outcome = runCalculation(input, records);
    if (!calculation.outcome.error) calculation.cylinder = records.cylinder(input.flow);
    return calculation;
}

Workbook workbookOf(const InputDataSet& input) {
    Workbook workbook;
    workbook.formShow();
    workbook.applyStageCountText(input.flow.z);
    const int columns = static_cast<int>(input.stageColumns.size());
    for (int column = kFirstStageColumn; column < kFirstStageColumn + columns; ++column) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            workbook.inputSheet().setCell(column, row, input.stageCell(column, row));
        }
    }
    return workbook;
}

}  // namespace offdesign
