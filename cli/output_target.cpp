/*
 * Classifies an output name once, so that commands can branch on the kind, and writes bytes to the
 * kinds that are not regular files. Both functions keep the name exactly as given.
 */
#include "cli/output_target.h"

#include "cli/command_arguments.h"
#include "cli/standard_output.h"
#include "files/text_file_io.h"

namespace offdesign::cli {

OutputTarget outputTarget(const std::string& name) {
    // Tested first, so the standard output name is never looked up as a path.
    if (name == kStandardOutputName) return {OutputTarget::Kind::StandardOutput, name};
    if (files::savedInPlace(name)) return {OutputTarget::Kind::InPlace, name};
    return {OutputTarget::Kind::File, name};
}

std::optional<std::string> writeToStream(const OutputTarget& target, std::string_view bytes) {
    if (target.kind == OutputTarget::Kind::StandardOutput) {
        const auto failure = writeStandardOutput(bytes);
        return failure ? std::optional(standardOutputFailure(*failure)) : std::nullopt;
    }
    // A script may start the reader of its FIFO after the command.
    return files::writeFileAtomically(target.name, bytes, files::PipeReader::Await);
}

}  // namespace offdesign::cli
