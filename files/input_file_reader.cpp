#include "files/input_file_reader.h"

#include "files/field_rules.h"
#include "files/input_file_format.h"
#include "files/text_lines.h"
#include "input/input_field.h"
#include "input/stage_row.h"

namespace offdesign::files {

namespace {

// What line `line` of the file holds, as a message names it: a field or a stage row.
std::string contentOfLine(int line) {
    for (const InputFieldInfo& field : kInputFields) {
        if (field.fileLine == line) return "«" + std::string(field.name()) + "»";
    }
    for (int row = 1; row <= kStageRowCount; ++row) {
        if (stageRowFileLine(row) == line) {
            return "«" + std::string(stageRow(row).symbol) + "» таблицы ступеней";
        }
    }
    return {};
}

// Why a file that ends before line 31 cannot be read: what it lacks, from the first missing line
// on. A file cut short is damaged, not one of empty values.
std::string cutShortMessage(int reached) {
    using input_file::kLineCount;
    if (reached == 0) return "файл пуст";
    const int first = reached + 1;
    const std::string lacking =
        first == kLineCount
            ? "нет строки " + std::to_string(first) + " (" + contentOfLine(first) + ")"
            : "нет строк " + std::to_string(first) + "–" + std::to_string(kLineCount) + " (с " +
                  contentOfLine(first) + " по " + contentOfLine(kLineCount) + ")";
    return "файл обрывается после строки " + std::to_string(reached) + " из " +
           std::to_string(kLineCount) + ": " + lacking;
}

}  // namespace

ReadOutcome readInputDataFile(std::string_view bytes) {
    using namespace input_file;
    ReadOutcome outcome;
    const FileLines file(bytes, kLineCount);
    const auto usable = [&](int line) {
        outcome.error =
            line > file.reached() ? cutShortMessage(file.reached()) : file.refusal(line);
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
            z = readStageCountLine(outcome, field.fileLine, value);
            if (outcome.error) return outcome;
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
