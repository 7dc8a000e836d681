#pragma once
// What the commands of offdesign-cli share: their help, the options of the data set they work on
// (a file or a built-in example, the separator of the sheets' texts), an option's value, an
// output file's name, and the document loaded from the data set. Problems are printed as
// "offdesign-cli <command>: <problem>" on standard error.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/document.h"

namespace offdesign::cli {

using Arguments = std::vector<std::string>;

// True when the arguments ask for the command's help (--help or -h anywhere).
bool asksForHelp(const Arguments& args);

// "offdesign-cli <command>: <problem>" on standard error.
void usageProblem(std::string_view command, const std::string& problem);

// The value after the option at args[i], moving i onto it; nothing, with the problem printed,
// when the option is last.
std::optional<std::string> optionValue(std::string_view command, const Arguments& args, size_t& i);

// The file name after the output option at args[i] (-o), moving i onto it; nothing, with the
// problem printed, when it is missing or names no file. Checked before any extension is forced,
// which would make "" the hidden file ".rqx".
std::optional<std::string> outputName(std::string_view command, const Arguments& args, size_t& i);

// The data set a command works on.
struct DataSetOptions {
    std::optional<std::string> file;       // ФАЙЛ.iqx
    int example = 0;                       // --example N; 0: none
    std::optional<char> decimalSeparator;  // --decimal-comma / --decimal-point
};

// Whether a command's own option handler took args[i] (moving i past its values), did not know
// it, or refused it with the problem printed.
enum class Taken { No, Yes, Refused };
using OwnOptions = std::function<Taken(const Arguments& args, size_t& i)>;

struct CommandSpec {
    std::string_view name;  // "calc"
    const char* usage;      // printed for --help, and after a problem of usage
    bool separators;        // whether --decimal-comma and --decimal-point are taken
};

// The opening of a data-set command. With --help or -h anywhere it prints the usage on standard
// output and the command ends with status 0. Otherwise every argument goes first to `own`, then
// to the data set's options (--example N, the separators, a file: any argument not beginning
// with "-"). An unknown option, an example other than 1 or 2, a second file, or neither or both
// of a file and --example print the problem and the usage on standard error: status 2.
struct Opening {
    std::optional<int> exitStatus;  // set: the command ends now with this status
    DataSetOptions dataSet;
};
Opening openCommand(const CommandSpec& spec, const Arguments& args, const OwnOptions& own);

// The separator of the sheets' texts: the one chosen, else the user's locale's.
char sheetSeparator(const DataSetOptions& options);

// A document with the data set: a built-in example loaded into a fresh document (the header
// keeps its start texts), or the file opened as "Файл › Открыть" opens it. A file that cannot
// be read prints the message on standard error and gives nothing.
std::optional<Document> loadDocument(const DataSetOptions& options, char decimalSeparator);

}  // namespace offdesign::cli
