#include "files/detailed_import.h"

#include <algorithm>
#include <vector>

#include "files/field_rules.h"
#include "files/text_lines.h"
#include "input/input_field.h"
#include "input/stage_row.h"

namespace offdesign::files {
namespace {

constexpr int kLastLineRead = 144;

// A stage line of the file fills a stage-table row, or gives a field the last stage's value.
struct StageLine {
    int line;
    int row;             // 1..20, or 0 for a field
    InputField field{};  // when row is 0
};

// The stage lines in file order: read in that order, so that reading stops at a bad line with
// everything above it applied.
std::vector<StageLine> stageLines() {
    std::vector<StageLine> lines;
    for (const StageRowInfo& row : kStageRows) {
        if (row.detailedLine > 0) lines.push_back({row.detailedLine, static_cast<int>(row.id)});
    }
    for (const InputFieldInfo& field : kInputFields) {
        if (field.detailed.kind == DetailedSource::Kind::LastStage) {
            lines.push_back({field.detailed.line, 0, field.id});
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const StageLine& a, const StageLine& b) { return a.line < b.line; });
    return lines;
}

// The fields given by the second field of their line, the stage count excepted, in file order.
std::vector<const InputFieldInfo*> singleValueFields() {
    std::vector<const InputFieldInfo*> fields;
    for (const InputFieldInfo& field : kInputFields) {
        if (field.detailed.kind == DetailedSource::Kind::Value && field.id != InputField::Z) {
            // The address points into kInputFields, so the loop variable must stay a reference; a
            // copy would leave dangling pointers.
            fields.push_back(&field);
        }
    }
    std::sort(fields.begin(), fields.end(), [](const InputFieldInfo* a, const InputFieldInfo* b) {
        return a->detailed.line < b->detailed.line;
    });
    return fields;
}

}  // namespace

ReadOutcome readDetailedCalculationFile(std::string_view bytes) {
    ReadOutcome outcome;
    const FileLines file(bytes, kLastLineRead);
    const auto usable = [&](int line) {
        outcome.error = file.refusal(line);
        return !outcome.error;
    };

    for (const InputFieldInfo& field : headerFields()) {
        const int line = field.detailed.line;
        if (!usable(line)) return outcome;
        outcome.effects.emplace_back(
            FieldAssignment{field.id, std::string(tailOf(file.line(line)))});
    }

    const int countLine = inputField(InputField::Z).detailed.line;
    if (!usable(countLine)) return outcome;
    const std::string countText(headOf(tailOf(file.line(countLine))));
    const int z = readStageCountLine(outcome, countLine, countText);
    if (outcome.error) return outcome;

    for (const InputFieldInfo* field : singleValueFields()) {
        const int line = field->detailed.line;
        if (!usable(line)) return outcome;
        outcome.effects.emplace_back(
            FieldAssignment{field->id, std::string(headOf(tailOf(file.line(line))))});
    }

    if (z < 1) return outcome;
    for (const StageLine& stageLine : stageLines()) {
        if (!usable(stageLine.line)) return outcome;
        LineValues values(file.line(stageLine.line));
        if (stageLine.row > 0) {
            for (int k = 1; k <= z; ++k) {
                outcome.effects.emplace_back(
                    CellAssignment{k, stageLine.row, std::string(values.next())});
            }
        } else {
            std::string_view last;
            for (int k = 1; k <= z; ++k) last = values.next();
            outcome.effects.emplace_back(FieldAssignment{stageLine.field, std::string(last)});
        }
    }
    return outcome;
}

}  // namespace offdesign::files
