#include "cli/command_opening.h"

#include <cstdio>

#include "cli/console_output.h"
#include "cli/standard_output.h"
#include "cli/user_locale.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {

void usageProblem(std::string_view command, const std::string& problem) {
    printLine(stderr, "offdesign-cli " + std::string(command) + ": " + problem);
}

std::optional<int> endWithoutRunning(const CommandUsage& command, bool help,
                                     const std::optional<UsageProblem>& problem) {
    if (help) return printOutput(command.name, command.usage) ? 0 : 1;
    if (!problem) return std::nullopt;
    usageProblem(command.name, problem->text);
    if (problem->withUsage) std::fputs(command.usage, stderr);
    return 2;
}

char sheetSeparator(const DataSetOptions& options) {
    return options.decimalSeparator.value_or(localeDecimalSeparator());
}

std::optional<Document> loadDocument(const DataSetOptions& options, char decimalSeparator,
                                     const FailureDocument& failureDocument) {
    Document document(decimalSeparator);
    const CommandOutcome outcome = options.example != 0
                                       ? loadExample(document, options.example)
                                       : openInputFile(document, options.file.value_or(""));
    if (!outcome.done()) {
        // Standard output that fails here changes nothing: the status is 1 already.
        if (failureDocument) writeStandardOutput(failureDocument(outcome));
        printLine(stderr, outcome.message);
        return std::nullopt;
    }
    return document;
}

}  // namespace offdesign::cli
