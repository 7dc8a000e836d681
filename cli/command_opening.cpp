/*
 * Carries a command from its read arguments to a loaded document. endWithoutRunning comes first
 * and gives the exit status if there is nothing to run; otherwise loadDocument fills a new
 * document from an example, a file or standard input. Failures of loading end up in a
 * CommandOutcome, which loadDocument prints and openMeasurements hands back to its caller.
 */
#include "cli/command_opening.h"

#include <cstdio>

#include "cli/console_output.h"
#include "cli/standard_input.h"
#include "cli/standard_output.h"
#include "cli/user_locale.h"
#include "session/diagnosis_command.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {

void usageProblem(std::string_view command, const std::string& problem) {
    printLine(stderr, "offdesign-cli " + std::string(command) + ": " + problem);
}

std::optional<int> endWithoutRunning(const CommandUsage& command, bool help,
                                     const std::optional<UsageProblem>& problem) {
    // Help is tested first, so a problem given along with it is not reported.
    if (help) return printOutput(command.name, command.usage) ? 0 : 1;
    if (!problem) return std::nullopt;
    usageProblem(command.name, problem->text);
    if (problem->withUsage) printLine(stderr, moreHelp(command.name));
    return 2;
}

std::string moreHelp(std::string_view command) {
    // With an empty command the second space is left out, so that only one stands before --help.
    return "Подробнее: offdesign-cli " + std::string(command) + (command.empty() ? "" : " ") +
           "--help";
}

char sheetSeparator(const DataSetOptions& options) {
    return options.decimalSeparator.value_or(localeDecimalSeparator());
}

std::optional<Document> loadDocument(const DataSetOptions& options, char decimalSeparator,
                                     const FailureDocument& failureDocument) {
    Document document(decimalSeparator);
    const auto open = [&] {
        // Called only when no example is chosen. An optional without a value differs from "-" and
        // would go on as an empty file name.
        if (options.file != kStandardInputName) {
            return openInputFile(document, options.file.value_or(""));
        }
        const files::FileContent content = readStandardInput();
        if (content.error) return CommandOutcome::failed(*content.error);
        return openInputData(document, content.bytes, kStandardInputText);
    };
    const CommandOutcome outcome =
        options.example != 0 ? loadExample(document, options.example) : open();
    // The JSON goes out before the message, and the partly filled document is dropped.
    if (!outcome.done()) {
        // Standard output that fails here changes nothing: the status is 1 already.
        if (failureDocument) writeStandardOutput(failureDocument(outcome));
        printLine(stderr, outcome.message);
        return std::nullopt;
    }
    return document;
}

CommandOutcome openMeasurements(Document& document, const std::string& name) {
    if (name != kStandardInputName) return openMeasurementFile(document, name);
    const files::FileContent content = readStandardInput();
    if (content.error) return CommandOutcome::failed(*content.error);
    return openMeasurementData(document, content.bytes, kStandardInputText);
}

}  // namespace offdesign::cli
