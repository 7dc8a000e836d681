#pragma once
// What the commands of offdesign-cli share once their arguments are read (cli/
// command_arguments.h): the help or the problem of usage printed, the separator of the sheets'
// texts, and the document loaded from the data set. Problems are printed as "offdesign-cli
// <command>: <problem>" on standard error.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_arguments.h"
#include "session/command_outcome.h"
#include "session/document.h"

namespace offdesign::cli {

// "offdesign-cli <command>: <problem>" on standard error.
void usageProblem(std::string_view command, const std::string& problem);

// A command's name and the usage it prints.
struct CommandUsage {
    std::string_view name;  // "calc"
    const char* usage;      // printed for --help, and after a problem of usage
};

// The end of a command whose arguments ask for its help or hold a problem: the usage on standard
// output, status 0 (1 when standard output cannot be written); the problem on one line, and
// where to read the usage (moreHelp) unless the problem says otherwise, on standard error,
// status 2. Nothing when the command runs.
std::optional<int> endWithoutRunning(const CommandUsage& command, bool help,
                                     const std::optional<UsageProblem>& problem);
template <typename Options>
std::optional<int> endWithoutRunning(const CommandUsage& command, const Parsed<Options>& parsed) {
    return endWithoutRunning(command, parsed.help, parsed.problem);
}

// "Подробнее: offdesign-cli <command> --help"; for no command, "Подробнее: offdesign-cli --help".
std::string moreHelp(std::string_view command);

// The separator of the sheets' texts: the one chosen, else the user's locale's.
char sheetSeparator(const DataSetOptions& options);

// The JSON document a command prints for a failure that left it nothing to calculate.
using FailureDocument = std::function<std::string(const CommandOutcome&)>;

// A document with the data set: a built-in example loaded into a fresh document (the header
// keeps its start texts), or the file opened as "Файл › Открыть" opens it ("-": read from
// standard input). A file that cannot be read prints the message on standard error and gives
// nothing; with `failureDocument` (the command was asked for JSON) that failure's JSON document
// goes to standard output first, so that a script that asked for JSON always gets one.
std::optional<Document> loadDocument(const DataSetOptions& options, char decimalSeparator,
                                     const FailureDocument& failureDocument = {});

// The measurement file `name`, or standard input for "-", into the document's measurement texts.
CommandOutcome openMeasurements(Document& document, const std::string& name);

}  // namespace offdesign::cli
