/*
 * Runs the calculation with a chain of observers: the run reports to a record collector, which is
 * built on a writer that puts a stage into both results sheets and then tells the caller's
 * observer. The collected records become the cylinder result once the run has ended without an
 * error.
 */
#include "sheets/workbook_calculation.h"

#include "results/result_sheets.h"

namespace offdesign {
namespace {

// The output step: each converged stage into both results sheets.
class SheetWriter final : public CalculationObserver {
  public:
    SheetWriter(Workbook& workbook, char decimalSeparator, CalculationObserver* alsoTell)
        : workbook_(workbook), decimalSeparator_(decimalSeparator), alsoTell_(alsoTell) {}

    void stageCalculated(int gridColumn, int stageCount, const StageRecord& record) override {
        writeStageColumn(workbook_.mainSheet(), workbook_.additionalSheet(), gridColumn, stageCount,
                         record, decimalSeparator_);
        // Told after the sheets are written, so this observer can already read the stage's texts
        // there.
        if (alsoTell_ != nullptr) alsoTell_->stageCalculated(gridColumn, stageCount, record);
    }

  private:
    Workbook& workbook_;
    char decimalSeparator_;
    CalculationObserver* alsoTell_;
};

}  // namespace

WorkbookCalculation calculateIntoWorkbook(Workbook& workbook, const InputDataSet& input,
                                          char decimalSeparator, CalculationObserver* alsoTell) {
    SheetWriter writer(workbook, decimalSeparator, alsoTell);
    // Holds a pointer to the writer, which is therefore declared first and outlives it.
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
    workbook.writeStageTable(input);
    return workbook;
}

}  // namespace offdesign
