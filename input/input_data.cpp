/*
 * Finds the texts of a data set by place. A stage cell goes through stageColumnIndex to a column
 * and a row element; a named field goes through the member pointer of its table entry, headerText
 * when set, otherwise flowText.
 */
#include "input/input_data.h"

#include "input/input_field.h"

namespace offdesign {

const std::string& InputDataSet::stageCell(int stage, int z, int row) const {
    static const std::string empty;
    const int index = stageColumnIndex(stage, z);
    // With z = 6, stage 6 is column 0 and stage 7 gives -1. Stage 0 would give 6, which may be a
    // kept column beyond the z-th, hence the separate test of the stage.
    if (stage < 1 || index < 0 || index >= static_cast<int>(stageColumns.size()) || row < 1 ||
        row > kStageRowCount) {
        return empty;
    }
    return stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)];
}

void InputDataSet::setStageCell(int stage, int z, int row, std::string text) {
    const int index = stageColumnIndex(stage, z);
    if (stage < 1 || index < 0 || row < 1 || row > kStageRowCount) return;
    if (index >= static_cast<int>(stageColumns.size())) {
        // Growth adds empty columns and may move the existing ones, so a reference from stageCell
        // does not outlive it.
        stageColumns.resize(static_cast<size_t>(index) + 1);
    }
    stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)] = std::move(text);
}

std::string& InputDataSet::text(InputField field) {
    const InputFieldInfo& info = inputField(field);
    return info.headerText != nullptr ? header.*info.headerText : flow.*info.flowText;
}

const std::string& InputDataSet::text(InputField field) const {
    const InputFieldInfo& info = inputField(field);
    return info.headerText != nullptr ? header.*info.headerText : flow.*info.flowText;
}

}  // namespace offdesign
