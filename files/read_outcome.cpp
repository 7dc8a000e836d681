/*
 * Replays a reader's effects on a data set in list order. The stage table has to be blanked before
 * this, since blanking afterwards would overwrite the cells just written with single spaces.
 */
#include "files/read_outcome.h"

namespace offdesign::files {

void applyTo(const ReadOutcome& outcome, InputDataSet& data) {
    for (const Effect& effect : outcome.effects) {
        if (const auto* field = std::get_if<FieldAssignment>(&effect)) {
            data.text(field->field) = field->text;
        } else if (const auto* cell = std::get_if<CellAssignment>(&effect)) {
            data.setStageCell(cell->gridColumn, cell->row, cell->text);
        }
    }
}

void blankStageTable(InputDataSet& data) {
    for (int column = kFirstStageColumn; column <= kLastBlankedColumn; ++column) {
        for (int row = 1; row <= kStageRowCount; ++row) data.setStageCell(column, row, " ");
    }
}

}  // namespace offdesign::files
