#include "files/detailed_import.h"

#include <array>
#include <variant>

#include "files/field_rules.h"
#include "files/stage_count.h"
#include "files/text_lines.h"

namespace offdesign::files {
namespace {

constexpr int kLastLineRead = 144;
constexpr int kStageCountLine = 5;

constexpr std::array<Field, 4> kHeaderFields = {
    Field::Project, Field::WorkKind, Field::Developer, Field::TurbineType,  // lines 1..4
};

struct SingleValueLine {
    int line;
    Field field;
};
constexpr std::array<SingleValueLine, 2> kSingleValueLines = {{{6, Field::N0}, {9, Field::Pk}}};

// A stage line fills a stage-table row, or gives a flow-data field its z-th value.
struct StageLine {
    int line;
    std::variant<StageRow, Field> target;
};
constexpr std::array<StageLine, 19> kStageLines = {{
    {30, StageRow::c01},   {39, StageRow::w02},  {57, StageRow::F1},    {58, StageRow::F2},
    {59, StageRow::Fdu},   {72, Field::Ik},      {85, StageRow::Myu01}, {87, StageRow::Fi01},
    {88, StageRow::Myu02}, {90, StageRow::Psi0}, {92, StageRow::alfa1}, {95, StageRow::beta2},
    {121, StageRow::G0},   {126, Field::SumdH0}, {131, StageRow::d1},   {132, StageRow::d2},
    {134, StageRow::B2},   {135, StageRow::s},   {144, StageRow::l2},
}};

}  // namespace

ReadOutcome readDetailedCalculationFile(std::string_view bytes) {
    ReadOutcome outcome;
    const FileLines file(bytes, kLastLineRead);
    const auto usable = [&](int line) {
        outcome.error = file.refusal(line);
        return !outcome.error;
    };

    int line = 1;
    for (const Field field : kHeaderFields) {
        if (!usable(line)) return outcome;
        outcome.effects.emplace_back(FieldAssignment{field, std::string(tailOf(file.line(line)))});
        ++line;
    }

    if (!usable(kStageCountLine)) return outcome;
    const std::string countText(headOf(tailOf(file.line(kStageCountLine))));
    const StageCountReading count = readStageCount(countText);
    if (!count.tooLarge)
        outcome.effects.emplace_back(FieldAssignment{Field::StageCount, countText});
    if (count.error) {
        outcome.error = count.error;
        return outcome;
    }
    const int z = count.stagesToRead;

    for (const SingleValueLine& single : kSingleValueLines) {
        if (!usable(single.line)) return outcome;
        outcome.effects.emplace_back(
            FieldAssignment{single.field, std::string(headOf(tailOf(file.line(single.line))))});
    }

    if (z < 1) return outcome;
    for (const StageLine& stageLine : kStageLines) {
        if (!usable(stageLine.line)) return outcome;
        LineValues values(file.line(stageLine.line));
        if (const auto* row = std::get_if<StageRow>(&stageLine.target)) {
            for (int k = 1; k <= z; ++k) {
                outcome.effects.emplace_back(CellAssignment{
                    gridColumnOfStage(k, z), static_cast<int>(*row), std::string(values.next())});
            }
        } else {
            std::string_view last;
            for (int k = 1; k <= z; ++k) last = values.next();
            outcome.effects.emplace_back(
                FieldAssignment{std::get<Field>(stageLine.target), std::string(last)});
        }
    }
    return outcome;
}

}  // namespace offdesign::files
