/*
 * Sends many cell writes through setStageCell between one beginEdit and its endEdit, which must
 * stay paired on every way out.
 */
#include "session/stage_table_commands.h"

#include "input/input_data.h"

namespace offdesign {

int pasteIntoStageTable(Document& document, int stage, int row,
                        const std::vector<std::vector<std::string>>& block) {
    const int stageCount = document.sheets().stageCount();
    int written = 0;
    document.beginEdit("вставка");
    for (std::size_t i = 0; i < block.size(); ++i) {
        const int targetRow = row + static_cast<int>(i);
        // Skips instead of stopping, since a block that starts above the table can still reach it:
        // with row = 0, line i = 0 is dropped and i = 1 goes to row 1.
        if (targetRow < 1 || targetRow > kStageRowCount) continue;
        for (std::size_t j = 0; j < block[i].size(); ++j) {
            // Columns run towards lower stages: pasted at stage 5, cell j = 2 lands in stage 3.
            const int targetStage = stage - static_cast<int>(j);
            if (targetStage < 1 || targetStage > stageCount) continue;
            document.setStageCell(targetStage, targetRow, block[i][j]);
            ++written;
        }
    }
    document.endEdit();
    return written;
}

void clearStageCells(Document& document, const std::vector<std::pair<int, int>>& cells) {
    document.beginEdit("удаление");
    for (const auto& [stage, row] : cells) document.setStageCell(stage, row, "");
    document.endEdit();
}

}  // namespace offdesign
