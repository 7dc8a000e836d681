/*
 * Records a stage-count text as an effect, an error or both while a file is read, and replays
 * recorded effects in order on a data set.
 */
#include "files/read_outcome.h"

#include "input/stage_count.h"

namespace offdesign::files {

int readStageCountLine(ReadOutcome& outcome, int line, const std::string& text) {
    const StageCount count = readStageCount(text);
    // A text that is not a whole number is still assigned before the error stops the reading; only
    // a too large count leaves no effect.
    if (count.problem != StageCount::Problem::TooLarge) {
        outcome.effects.emplace_back(FieldAssignment{InputField::Z, text});
    }
    if (auto refusal = stageCountInFileRefusal(count, text)) {
        outcome.error = "строка " + std::to_string(line) + ": " + *refusal;
        outcome.refusal = count.problem == StageCount::Problem::TooLarge
                              ? ReadRefusal::StageCountTooLarge
                              : ReadRefusal::StageCountNotAnInteger;
        return 0;
    }
    return count.stages();
}

void applyTo(const ReadOutcome& outcome, InputDataSet& data) {
    int z = 0;
    for (const Effect& effect : outcome.effects) {
        if (const auto* field = std::get_if<FieldAssignment>(&effect)) {
            data.text(field->field) = field->text;
            // Later cells are placed by this count, so its assignment must come before them; until
            // then z is 0.
            if (field->field == InputField::Z) z = readStageCount(field->text).stages();
        } else if (const auto* cell = std::get_if<CellAssignment>(&effect)) {
            data.setStageCell(cell->stage, z, cell->row, cell->text);
        }
    }
}

void blankStageTable(InputDataSet& data) {
    // Only grows the table: columns beyond the blanked ones keep their texts.
    if (data.stageColumns.size() < kBlankedStageColumnCount) {
        data.stageColumns.resize(kBlankedStageColumnCount);
    }
    for (int index = 0; index < kBlankedStageColumnCount; ++index) {
        data.stageColumns[static_cast<size_t>(index)].fill(" ");
    }
}

}  // namespace offdesign::files
