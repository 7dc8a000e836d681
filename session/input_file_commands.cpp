#include "session/input_file_commands.h"

#include <variant>

#include "files/detailed_import.h"
#include "files/input_file_format.h"
#include "files/input_file_reader.h"
#include "files/input_file_writer.h"
#include "files/read_outcome.h"
#include "files/text_file_io.h"
#include "input/conversion_messages.h"
#include "input/examples.h"
#include "input/input_field.h"
#include "input/number_text.h"
#include "input/stage_count.h"

namespace offdesign {
namespace {

// The effects in order. The stage-count rule's own refusal of a count is reported only when the
// reader had nothing to say, so that one count never gives two messages.
CommandOutcome apply(Document& document, const files::ReadOutcome& read) {
    std::optional<std::string> countRefusal;
    for (const files::Effect& effect : read.effects) {
        if (const auto* field = std::get_if<files::FieldAssignment>(&effect)) {
            FieldEdit edit = document.setField(field->field, field->text);
            if (edit.refusal && !countRefusal) countRefusal = std::move(edit.refusal);
        } else if (const auto* cell = std::get_if<files::CellAssignment>(&effect)) {
            document.setStageCell(cell->stage, cell->row, cell->text);
        }
    }
    if (read.error) {
        switch (read.refusal) {
            case files::ReadRefusal::StageCountNotAnInteger:
                return CommandOutcome::failed(*read.error, ErrorKind::NotAnInteger);
            case files::ReadRefusal::StageCountTooLarge:
                return CommandOutcome::failed(*read.error, ErrorKind::TooManyStages);
            case files::ReadRefusal::File:
                break;
        }
        return CommandOutcome::failed(*read.error);
    }
    return countRefusal ? CommandOutcome::failed(*countRefusal, ErrorKind::NotAnInteger)
                        : CommandOutcome{};
}

CommandOutcome readInto(Document& document, std::string_view bytes,
                        files::ReadOutcome (*read)(std::string_view)) {
    document.blankStageTable();
    return apply(document, read(bytes));
}

}  // namespace

CommandOutcome openInputFile(Document& document, const std::filesystem::path& path) {
    const files::FileContent content = files::readWholeFile(path);
    // Nothing read, so nothing typed so far is lost.
    if (content.error) return CommandOutcome::failed(*content.error);
    return openInputData(document, content.bytes, path);
}

CommandOutcome openInputData(Document& document, std::string_view bytes,
                             const std::filesystem::path& name) {
    CommandOutcome outcome = readInto(document, bytes, files::readInputDataFile);
    if (outcome.done()) document.markSaved(name);
    return outcome;
}

CommandOutcome importDetailedFile(Document& document, const std::filesystem::path& path) {
    const files::FileContent content = files::readWholeFile(path);
    if (content.error) return CommandOutcome::failed(*content.error);
    return importDetailedData(document, content.bytes);
}

CommandOutcome importDetailedData(Document& document, std::string_view bytes) {
    CommandOutcome outcome = readInto(document, bytes, files::readDetailedCalculationFile);
    // The imported set is no input data file's yet: closing asks to save it.
    if (outcome.done()) document.detachFromFile();
    return outcome;
}

CommandOutcome loadExample(Document& document, int number) {
    if (number < 1 || number > kExampleCount) {
        return CommandOutcome::refused("Примера " + std::to_string(number) + " нет");
    }
    const InputDataSet example = exampleInputData(number, document.decimalSeparator());
    document.blankStageTable();
    for (const InputField field :
         {InputField::Pk, InputField::N0, InputField::N, InputField::Z, InputField::Ik,
          InputField::SumdH0, InputField::FlowRatio, InputField::TurbineType}) {
        document.setField(field, example.text(field));
    }
    document.writeStageTable(example);
    return {};
}

CommandOutcome setInput(Document& document, const InputDataSet& input) {
    document.blankStageTable();
    std::optional<std::string> refusal;
    for (const InputFieldInfo& field : kInputFields) {
        FieldEdit edit = document.setField(field.id, input.text(field.id));
        if (edit.refusal && !refusal) refusal = std::move(edit.refusal);
    }
    document.writeStageTable(input);
    return refusal ? CommandOutcome::failed(*refusal, ErrorKind::NotAnInteger) : CommandOutcome{};
}

StageCountForSaving stageCountForSaving(const Document& document) {
    const std::string& text = document.field(InputField::Z);
    const StageCount count = readStageCount(text);
    switch (count.problem) {
        case StageCount::Problem::NotAnInteger:
            return {0, notAnIntegerMessage(text, InputField::Z)};
        case StageCount::Problem::TooLarge:
            return {0, stageCountTooLargeToSaveMessage(count.value)};
        case StageCount::Problem::None:
        case StageCount::Problem::BelowOne:
            break;
    }
    return {count.stages(), std::nullopt};
}

CommandOutcome saveInputFile(Document& document, const std::filesystem::path& chosen) {
    const StageCountForSaving z = stageCountForSaving(document);
    if (z.error) return CommandOutcome::failed(*z.error, ErrorKind::NotAnInteger);
    const files::SaveOutcome saved = files::saveInputDataFile(chosen, document.input(), z.z);
    if (saved.error) return CommandOutcome::failed(*saved.error);
    document.markSaved(saved.path);
    return {};
}

InputFileMade inputFileData(Document& document, const std::filesystem::path& name) {
    InputFileMade made;
    const StageCountForSaving z = stageCountForSaving(document);
    if (z.error) {
        made.outcome = CommandOutcome::failed(*z.error, ErrorKind::NotAnInteger);
        return made;
    }
    files::ComposedFile file = files::composeInputDataFile(document.input(), z.z);
    if (file.error) {
        made.outcome = CommandOutcome::failed(*file.error);
        return made;
    }
    made.name = files::withForcedExtension(name, files::input_file::kExtension);
    made.bytes = std::move(file.bytes);
    document.markSaved(made.name);
    return made;
}

}  // namespace offdesign
