/*
 * Moves input data sets between the document and files, raw bytes, or the built-in examples. For
 * opening and importing, the path variants only read the file and hand its bytes on; the byte
 * variants run the matching reader and pass its outcome to one shared routine that either reports
 * the error or applies the texts. Commands that replace input do so inside one history group, so a
 * single undo takes the whole replacement back. Saving runs the other way: the stage count is
 * checked first, then the bytes are composed or written, and only after success is the document
 * marked as matching the file.
 */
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

// The effects in order, within the caller's step of the input's history. The reading is checked
// whole before: a file with an error changes nothing, and its message names the file.
CommandOutcome apply(Document& document, const std::filesystem::path& name,
                     const files::ReadOutcome& read) {
    const std::string notOpened = name.empty()
                                      ? std::string("Файл не открыт: ")
                                      : "Файл «" + files::displayName(name) + "» не открыт: ";
    if (read.error) {
        const std::string message = notOpened + *read.error + ".";
        // Only the two stage-count refusals carry an error kind of their own; a refusal of the
        // file itself leaves the switch and fails with the message alone.
        switch (read.refusal) {
            case files::ReadRefusal::StageCountNotAnInteger:
                return CommandOutcome::failed(message, ErrorKind::NotAnInteger);
            case files::ReadRefusal::StageCountTooLarge:
                return CommandOutcome::failed(message, ErrorKind::TooManyStages);
            case files::ReadRefusal::File:
                break;
        }
        return CommandOutcome::failed(message);
    }
    // Cells the file does not mention would otherwise keep the texts of the previous input.
    document.blankStageTable();
    std::optional<std::string> countRefusal;
    // The order of effects matters: setStageCell ignores stages beyond the count the sheets show.
    // Going from 2 stages to 5, cells of stages 3 to 5 would be lost if they came before the
    // count.
    for (const files::Effect& effect : read.effects) {
        if (const auto* field = std::get_if<files::FieldAssignment>(&effect)) {
            FieldEdit edit = document.setField(field->field, field->text);
            if (edit.refusal && !countRefusal) countRefusal = std::move(edit.refusal);
        } else if (const auto* cell = std::get_if<files::CellAssignment>(&effect)) {
            document.setStageCell(cell->stage, cell->row, cell->text);
        }
    }
    // The readers refuse every count the rule would; should the rule still refuse one, the
    // file's texts go rather than half of them stay.
    if (countRefusal) {
        // This empties the caller's group but does not replace its endEdit(), which still follows;
        // with no change left in it, the group leaves no step.
        document.cancelEdit();
        return CommandOutcome::failed(notOpened + *countRefusal, ErrorKind::NotAnInteger);
    }
    return {};
}

// The file name without its folders, for naming history steps: "data/a.iqx" gives "a.iqx".
std::string shortName(const std::filesystem::path& path) {
    return files::displayName(path.filename());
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
    document.beginEdit("открытие «" + shortName(name) + "»");
    CommandOutcome outcome = apply(document, name, files::readInputDataFile(bytes));
    // Marked while the group is still open, so that the change of file belongs to the same step as
    // the texts.
    if (outcome.done()) document.markSaved(name);
    document.endEdit();
    return outcome;
}

CommandOutcome importDetailedFile(Document& document, const std::filesystem::path& path) {
    const files::FileContent content = files::readWholeFile(path);
    if (content.error) return CommandOutcome::failed(*content.error);
    return importDetailedData(document, content.bytes, path);
}

CommandOutcome importDetailedData(Document& document, std::string_view bytes,
                                  const std::filesystem::path& name) {
    document.beginEdit(name.empty() ? std::string("импорт") : "импорт «" + shortName(name) + "»");
    CommandOutcome outcome = apply(document, name, files::readDetailedCalculationFile(bytes));
    // The imported set is no input data file's yet: closing asks to save it.
    if (outcome.done()) document.detachFromFile();
    document.endEdit();
    return outcome;
}

CommandOutcome loadExample(Document& document, int number) {
    // Checked before the group opens, so a refused number leaves both the input and its history
    // untouched.
    if (number < 1 || number > kExampleCount) {
        return CommandOutcome::refused("Примера " + std::to_string(number) + " нет");
    }
    const InputDataSet example = exampleInputData(number, document.decimalSeparator());
    document.beginEdit("пример " + std::to_string(number));
    document.blankStageTable();
    for (const InputField field :
         {InputField::Pk, InputField::N0, InputField::N, InputField::Z, InputField::Ik,
          InputField::SumdH0, InputField::FlowRatio, InputField::TurbineType}) {
        document.setField(field, example.text(field));
    }
    document.writeStageTable(example);
    // The example is no file's: the window's title must not name the file it replaced.
    document.detachFromFile();
    document.endEdit();
    return {};
}

// A stage count that is not a whole number, such as "abc", is no refusal here: the field keeps it
// as typed and the command succeeds. A refused count does not stop the writing either: the other
// fields and the stage table are still written, and the failure is returned after the step is
// closed.
CommandOutcome setInput(Document& document, const InputDataSet& input) {
    document.beginEdit("ввод исходных данных");
    document.blankStageTable();
    std::optional<std::string> refusal;
    for (const InputFieldInfo& field : kInputFields) {
        FieldEdit edit = document.setField(field.id, input.text(field.id));
        if (edit.refusal && !refusal) refusal = std::move(edit.refusal);
    }
    document.writeStageTable(input);
    document.endEdit();
    return refusal ? CommandOutcome::failed(*refusal, ErrorKind::NotAnInteger) : CommandOutcome{};
}

// Works from the field's text, not from the size of the sheets, because the field may hold a text
// the sheets never followed. "abc" gives an error, while "-3" is a whole number below one and is
// saved as 0.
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
    // The data set holds every stage column the table can hold, so the count is passed separately.
    const files::SaveOutcome saved = files::saveInputDataFile(chosen, document.input(), z.z);
    if (saved.error) return CommandOutcome::failed(*saved.error);
    // The path comes from the save's outcome, not from the caller, since forcing the extension may
    // have changed it.
    document.markSaved(saved.path);
    return {};
}

// The document counts as saved as soon as this returns successfully, before the caller has written
// the bytes anywhere. On failure only the outcome is filled in; name and bytes stay empty.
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
