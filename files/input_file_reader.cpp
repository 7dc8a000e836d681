#include "files/input_file_reader.h"

#include "files/field_rules.h"
#include "files/input_file_format.h"
#include "files/text_lines.h"
#include "input/input_field.h"
#include "input/stage_count.h"

namespace offdesign::files {

ReadOutcome readInputDataFile(std::string_view bytes) {
    using namespace input_file;
    ReadOutcome outcome;
    const FileLines file(bytes, kLineCount);
    const auto usable = [&](int line) {
        outcome.error = file.refusal(line);
        return !outcome.error;
    };

    for (const InputFieldInfo& field : headerFields()) {
        if (!usable(field.fileLine)) return outcome;
        outcome.effects.emplace_back(
            FieldAssignment{field.id, std::string(tailOf(file.line(field.fileLine)))});
    }

    int z = 0;
    for (const InputFieldInfo& field : flowFields()) {
        if (!usable(field.fileLine)) return outcome;
        std::string value(headOf(tailOf(file.line(field.fileLine))));
        if (field.id == InputField::Z) {
            const StageCount count = readStageCount(value);
            if (count.problem != StageCount::Problem::TooLarge) {
                outcome.effects.emplace_back(FieldAssignment{field.id, value});
            }
            if (auto refusal = stageCountInFileRefusal(count, value)) {
                outcome.error = std::move(refusal);
                outcome.refusal = count.problem == StageCount::Problem::TooLarge
                                      ? ReadRefusal::StageCountTooLarge
                                      : ReadRefusal::StageCountNotAnInteger;
                return outcome;
            }
            z = count.stages();
        } else {
            outcome.effects.emplace_back(FieldAssignment{field.id, std::move(value)});
        }
    }

    for (int row = 1; row <= kStageRowCount; ++row) {
        const int line = stageRowFileLine(row);
        if (z > 0 && !usable(line)) return outcome;
        LineValues values(file.line(line));
        // The values run against the flow, from the last stage to the first.
        for (int stage = z; stage >= 1; --stage) {
            outcome.effects.emplace_back(CellAssignment{stage, row, std::string(values.next())});
        }
    }
    return outcome;
}

}  // namespace offdesign::files
