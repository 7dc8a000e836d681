#pragma once
// The calculate command on the workbook: the run whose stages the output step writes into both
// results sheets, as the window shows them; and the workbook of an input data set as the window
// holds it once the set is loaded. The report and the command-line tool take their sheets from
// here, so that they show the window's texts.

#include <optional>

#include "calc/calculation.h"
#include "calc/cylinder_records.h"
#include "input/input_data.h"
#include "sheets/workbook.h"

namespace offdesign {

struct WorkbookCalculation {
    CalculationOutcome outcome;
    // The last pass of a run that completed; empty after a failed one.
    std::optional<CylinderRecords> cylinder;
};

// Runs the calculation on `input`, each converged stage written into the workbook's results
// sheets with the given decimal separator, and told to `alsoTell` as well when one is given
// (it must outlive the call). The sheets keep what a failed run wrote before it stopped.
WorkbookCalculation calculateIntoWorkbook(Workbook& workbook, const InputDataSet& input,
                                          char decimalSeparator,
                                          CalculationObserver* alsoTell = nullptr);

// The workbook laid out as when the window is shown, with the set's stage count applied (a
// count the sheets refuse leaves one stage column) and its stage cells written.
Workbook workbookOf(const InputDataSet& input);

}  // namespace offdesign
