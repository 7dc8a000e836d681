/*
 * Puts the document's input data where the given name leads: a regular file goes through the save
 * command, anything else gets the composed bytes directly. Either way a failure comes back as its
 * message and success as nothing.
 */
#include "cli/input_file_output.h"

#include "cli/output_target.h"
#include "files/input_file_writer.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {

std::optional<std::string> writeInputDataFile(Document& document, const std::string& name) {
    const OutputTarget target = outputTarget(name);
    if (target.kind == OutputTarget::Kind::File) {
        const CommandOutcome saved = saveInputFile(document, name);
        return saved.done() ? std::nullopt : std::optional(saved.message);
    }
    // Composed as the session's save composes it.
    const StageCountForSaving z = stageCountForSaving(document);
    // Both refusals return before writeToStream is reached, so a document that cannot be composed
    // leaves the stream untouched.
    if (z.error) return z.error;
    const files::ComposedFile file = files::composeInputDataFile(document.input(), z.z);
    if (file.error) return file.error;
    return writeToStream(target, file.bytes);
}

}  // namespace offdesign::cli
