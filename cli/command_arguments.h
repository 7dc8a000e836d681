#pragma once
// The reading of offdesign-cli's arguments, apart from anything it prints or runs: an option's
// value, an output file's name, the data set a command works on (a file or a built-in example,
// the separator of the sheets' texts). Each reader gives what the arguments ask for, or the first
// problem of usage as text, so that the command prints it (cli/command_opening.h) and a fuzz
// target can read any arguments without a process or a terminal.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sweep/run_sequence.h"

namespace offdesign::cli {

using Arguments = std::vector<std::string>;

// A problem of usage: the command ends with status 2 after "offdesign-cli <command>: <text>"
// on standard error, and the command's usage after it when `withUsage`.
struct UsageProblem {
    std::string text;
    bool withUsage = true;
};

// What a command's arguments ask for.
template <typename Options>
struct Parsed {
    bool help = false;                    // --help or -h anywhere: the usage, status 0
    std::optional<UsageProblem> problem;  // otherwise, when the arguments cannot be run
    Options options;                      // otherwise, what to run
};

// True when the arguments ask for the command's help (--help or -h anywhere before a "--").
bool asksForHelp(const Arguments& args);

// A command's arguments as the Unix conventions read them: "--name=value" is "--name" "value",
// and "--" ends the options (it goes, and every argument after it is a file, even "-x.iqx").
struct CommandLine {
    Arguments args;
    std::vector<bool> attached;  // per argument: the value of a "--name=value"
    size_t firstOperand = 0;     // the arguments from here on came after "--"
    // Whether args[i] is to be read as a file rather than an option: after "--", "-" (standard
    // input), or not beginning with "-".
    bool isOperand(size_t i) const;
    // The problem when args[i] is an attached value that its option did not take: "--exact=1".
    std::optional<std::string> strayValue(size_t i) const;
};
CommandLine commandLine(const Arguments& args);

// The name of standard input as a file: "calc -", "--measurements -".
inline constexpr const char* kStandardInputName = "-";

// "-" stands for standard input once: the problem of usage when both an input file and the
// measurements name it.
std::optional<std::string> standardInputTwice(const std::optional<std::string>& file,
                                              const std::optional<std::string>& measurements);

// The value after the option at args[i], moving i onto it; nothing, with `problem` set, when the
// option is last.
std::optional<std::string> optionValue(const Arguments& args, size_t& i, std::string& problem);

// The value after the option at args[i] (moving i onto it) when it is one of `choices`: its
// index there. Nothing, with `problem` set, when the option is last or its value is another
// ("--format допускает только text, json или csv, а не «x»").
std::optional<size_t> choiceValue(const Arguments& args, size_t& i,
                                  const std::vector<std::string>& choices, std::string& problem);

// The file name after the output option at args[i] (-o), moving i onto it; nothing, with
// `problem` set, when it is missing or names no file. Checked before any extension is forced,
// which would make "" the hidden file ".rqx". "-" stands for standard output.
std::optional<std::string> outputName(const Arguments& args, size_t& i, std::string& problem);

// The name by which -o asks for standard output.
inline constexpr const char* kStandardOutputName = "-";

// The problem of a --format xlsx without -o: a workbook is a file, not a text for a terminal.
inline constexpr const char* kWorkbookNeedsOutput =
    "--format xlsx записывает книгу Excel в файл: укажите его, -o ИМЯ.xlsx (или -o - для "
    "стандартного вывода)";

// The data set a command works on.
struct DataSetOptions {
    std::optional<std::string> file;       // ФАЙЛ.iqx
    int example = 0;                       // --example N; 0: none
    std::optional<char> decimalSeparator;  // --decimal-comma / --decimal-point
};

// Whether a command's own option handler took args[i] (moving i past its values), did not know
// it, or refused it with `problem` set.
enum class Taken { No, Yes, Refused };
using OwnOptions = std::function<Taken(const Arguments& args, size_t& i, std::string& problem)>;

// The options of the commands that run many calculations: --exact (every run from the method's
// guesses) sets `method` to SweepMethod::Exact; --threads N (a whole number from 1 to 256) sets
// `threads`.
Taken takeRunOption(const Arguments& args, size_t& i, SweepMethod& method, unsigned& threads,
                    std::string& problem);

// --svg ПАПКА at args[i]: the folder the command's pictures are written into as SVG files,
// moving i onto it. Refused, with `problem` set, when the name is missing or empty.
Taken takePictureFolder(const Arguments& args, size_t& i, std::optional<std::string>& folder,
                        std::string& problem);

// -o ФАЙЛ (or --output ФАЙЛ) at args[i] into `output`, read as outputName reads it.
Taken takeOutputOption(const Arguments& args, size_t& i, std::optional<std::string>& output,
                       std::string& problem);

// The arguments of a data-set command, read as commandLine reads them. Every option goes first
// to `own`, then to the data set's options (--example N, with `separators` --decimal-comma and
// --decimal-point); a file is any operand (CommandLine::isOperand), "-" standard input. Problems,
// each followed by the usage: an unknown option, a value given to an option that takes none, an
// example other than 1 or 2, a second file, neither or both of a file and --example.
Parsed<DataSetOptions> parseDataSetArguments(const Arguments& args, bool separators,
                                             const OwnOptions& own);

}  // namespace offdesign::cli
