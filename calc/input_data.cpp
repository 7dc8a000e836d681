/*
 * Reads and writes stage cells by grid column and 1-based row, shifting both to 0-based indices.
 */
#include "calc/input_data.h"

namespace offdesign {

const std::string& InputDataSet::stageCell(int gridColumn, int row) const {
    // Static, because the reference returned must outlive the call.
    static const std::string empty;
    const int index = gridColumn - kFirstStageColumn;
    if (index < 0 || index >= static_cast<int>(stageColumns.size()) || row < 1 ||
        row > kStageRowCount) {
        return empty;
    }
    return stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)];
}

void InputDataSet::setStageCell(int gridColumn, int row, std::string text) {
    const int index = gridColumn - kFirstStageColumn;
    if (index < 0 || row < 1 || row > kStageRowCount) return;
    // Writing column 6 into an empty set creates three columns; growth may invalidate references
    // that stageCell returned.
    if (index >= static_cast<int>(stageColumns.size())) {
        stageColumns.resize(static_cast<size_t>(index) + 1);
    }
    stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)] = std::move(text);
}

}  // namespace offdesign
