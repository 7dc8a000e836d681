/*
 * Lays a sweep out as a grid of texts and writes the CSV from that same grid.
 */
#include "sheets/sweep_csv.h"

#include "input/number_text.h"
#include "sheets/mode_columns.h"
#include "sheets/sheet_csv.h"

namespace offdesign {

TextGrid sweepTable(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    // The callback ignores its second argument, so each value it gets is written by one rule.
    return modeTable(sweep, stageCount, decimalSeparator, [decimalSeparator](double value, int) {
        return exactNumberText(value, decimalSeparator);
    });
}

std::string sweepCsv(const SweepResult& sweep, int stageCount, char decimalSeparator) {
    return sheetCsv(sweepTable(sweep, stageCount, decimalSeparator));
}

}  // namespace offdesign
