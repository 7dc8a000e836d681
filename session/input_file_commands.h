#pragma once
// The commands that bring an input data set into the document or write it out: "Открыть",
// "Импорт", "Сохранить" and the built-in examples.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "session/command_outcome.h"
#include "session/document.h"

namespace offdesign {

// Reads an input data file (*.iqx) into the document as the open command does, as one step of
// the input's history. The file is read and checked whole first: a file that cannot be read, or
// whose reading stops (a bad or too large stage count, an overlong line, a NUL byte, a file cut
// short), changes nothing and fails with a message that names the file and the line. Otherwise
// the stage table is blanked and the file's texts are applied in order, the stage count resizing
// the sheets before any stage value is written. Done: the document matches the file (not
// modified).
CommandOutcome openInputFile(Document& document, const std::filesystem::path& path);

// The same for a file's bytes read elsewhere (a browser's file dialog): `name` is the file's
// name, which the document then matches.
CommandOutcome openInputData(Document& document, std::string_view bytes,
                             const std::filesystem::path& name);

// Imports a detailed-calculation file (*.rpd) the same way; the document is then modified and
// has no input data file. `name` names the file in the messages.
CommandOutcome importDetailedFile(Document& document, const std::filesystem::path& path);
CommandOutcome importDetailedData(Document& document, std::string_view bytes,
                                  const std::filesystem::path& name = {});

// The built-in example 1 or 2, as one step: the stage table blanked, the example's flow texts
// (with the document's decimal separator), turbine type and stage cells written; the other
// header texts stay. The input then belongs to no file. Refused for another number.
CommandOutcome loadExample(Document& document, int number);

// Replaces the whole input with a data set's texts as one step, as opening a file of them would:
// the stage table blanked, the fields in file order (the stage count resizing the sheets), then
// every stage cell the set holds. Fails, with the rule's message, on a stage count the sheets
// refuse.
CommandOutcome setInput(Document& document, const InputDataSet& input);

// The stage count a save writes: the stage-count field as a whole number, 0 for a count below 1.
// Read before the save's dialog opens, so that a count that cannot be saved is reported first.
struct StageCountForSaving {
    int z = 0;
    std::optional<std::string> error;  // not a whole number, or too large to save
};
StageCountForSaving stageCountForSaving(const Document& document);

// Writes the input data file under `chosen` with the extension ".iqx" forced, atomically; the
// document then matches that file.
CommandOutcome saveInputFile(Document& document, const std::filesystem::path& chosen);

// The input data file's bytes, for a front end that writes them itself (a browser's download),
// under `name` with ".iqx" forced; the document then matches that file. Nothing is made, and
// the document keeps its state, when the file cannot be composed.
struct InputFileMade {
    CommandOutcome outcome;
    std::string bytes;
    std::filesystem::path name;
};
InputFileMade inputFileData(Document& document, const std::filesystem::path& name);

}  // namespace offdesign
