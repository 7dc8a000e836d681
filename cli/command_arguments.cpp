/*
 * Turns a command's raw strings into options or into the text of the first problem, without
 * printing anything. commandLine first splits "--name=value" and removes "--";
 * parseDataSetArguments then walks the result with an index that it shares with the take
 * functions. Each of these answers No and leaves the index alone, or takes its option and leaves
 * the index on the last argument it used, so that the loop's own step moves on to the next one. A
 * refusal comes with the shared problem text set and ends the walk.
 */
#include "cli/command_arguments.h"

#include "files/text_file_io.h"
#include "input/number_text.h"

namespace offdesign::cli {
namespace {

// "-" is stored like any other name, so it also counts as the one file allowed.
Taken takeDataSetFile(const std::string& a, DataSetOptions& options, std::string& problem) {
    if (options.file) {
        problem = "указано больше одного входного файла";
        return Taken::Refused;
    }
    options.file = a;
    return Taken::Yes;
}

// With `separators` false the two decimal options fall through to No and end up reported as
// unknown. A repeated --example or separator option is accepted, and the last one holds.
Taken takeDataSetOption(const Arguments& args, size_t& i, DataSetOptions& options, bool separators,
                        std::string& problem) {
    const std::string& a = args[i];
    if (a == "--example") {
        const auto v = optionValue(args, i, problem);
        if (!v) return Taken::Refused;
        if (*v != "1" && *v != "2") {
            problem = "--example допускает только 1 или 2, а не «" + *v + "»";
            return Taken::Refused;
        }
        options.example = *v == "1" ? 1 : 2;
        return Taken::Yes;
    }
    if (separators && (a == "--decimal-comma" || a == "--decimal-point")) {
        options.decimalSeparator = a == "--decimal-comma" ? ',' : '.';
        return Taken::Yes;
    }
    return Taken::No;
}

std::optional<std::string> dataSetProblem(const DataSetOptions& options) {
    // Valid when exactly one source is given. A file alone compares true with false and --example
    // 2 alone false with true, so both pass; with both or neither the two sides are equal, and the
    // line below picks the message by whether there is a file.
    if (options.file.has_value() != (options.example != 0)) return std::nullopt;
    return options.file ? "укажите либо ФАЙЛ.iqx, либо --example N, но не то и другое"
                        : "не заданы исходные данные — укажите ФАЙЛ.iqx или --example N";
}

}  // namespace

// Looks at the raw arguments without knowing which are values, so "-o --help" asks for help too.
bool asksForHelp(const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--") return false;
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

bool CommandLine::isOperand(size_t i) const {
    const std::string& a = args[i];
    // The test for an empty argument must stay before a[0]. An empty argument counts as a file
    // name, not as an option.
    return i >= firstOperand || a == kStandardInputName || a.empty() || a[0] != '-';
}

std::optional<std::string> CommandLine::strayValue(size_t i) const {
    // An attached value is always stored right after its option, so i - 1 exists whenever
    // attached[i] is true. An option that takes a value has already moved the index past it, so a
    // value met here was not wanted.
    if (i >= firstOperand || !attached[i]) return std::nullopt;
    return "параметр «" + args[i - 1] + "» не принимает значения, а задан как «" + args[i - 1] +
           "=" + args[i] + "»";
}

std::optional<std::string> standardInputTwice(const std::optional<std::string>& file,
                                              const std::optional<std::string>& measurements) {
    if (file != kStandardInputName || measurements != kStandardInputName) return std::nullopt;
    return "стандартный ввод («-») может заменять только один входной файл, а не и исходные "
           "данные, и измерения";
}

CommandLine commandLine(const Arguments& args) {
    CommandLine line;
    bool options = true;
    for (const std::string& a : args) {
        if (options && a == "--") {
            options = false;
            // The index counts the split arguments, not the original ones: "--format=csv --
            // -x.iqx" becomes "--format", "csv", "-x.iqx" with firstOperand 2. Only the first "--"
            // is dropped; a later one is kept as an operand.
            line.firstOperand = line.args.size();
            continue;
        }
        const size_t equals = a.find('=');
        // The split is at the first "=", so the value may contain more of them, and "--svg=" gives
        // an empty value. Short options are not split: "-o=x" stays one argument.
        if (options && a.size() > 2 && a.starts_with("--") && equals != std::string::npos) {
            line.args.push_back(a.substr(0, equals));
            line.attached.push_back(false);
            line.args.push_back(a.substr(equals + 1));
            line.attached.push_back(true);
            continue;
        }
        line.args.push_back(a);
        line.attached.push_back(false);
    }
    // Without a "--" the mark lies past the end, so no argument counts as following it.
    if (options) line.firstOperand = line.args.size();
    return line;
}

// Takes whatever comes next, even if it begins with "-"; "-o -" depends on that. On failure i
// stays on the option.
std::optional<std::string> optionValue(const Arguments& args, size_t& i, std::string& problem) {
    if (i + 1 >= args.size()) {
        problem = "не указано значение параметра «" + args[i] + "»";
        return std::nullopt;
    }
    return args[++i];
}

std::optional<std::string> outputName(const Arguments& args, size_t& i, std::string& problem) {
    // Bound before optionValue moves i, so the message still names the option and not its value.
    const std::string& option = args[i];
    const auto name = optionValue(args, i, problem);
    if (!name) return std::nullopt;
    if (const auto nameProblem = files::outputNameProblem(*name)) {
        problem = option + " «" + *name + "»: " + *nameProblem;
        return std::nullopt;
    }
    return name;
}

Parsed<DataSetOptions> parseDataSetArguments(const Arguments& args, bool separators,
                                             const OwnOptions& own) {
    Parsed<DataSetOptions> parsed;
    // Help is settled before anything is read, so it wins over any mistake elsewhere in the
    // arguments.
    if (asksForHelp(args)) {
        parsed.help = true;
        return parsed;
    }
    std::string problem;
    const CommandLine line = commandLine(args);
    for (size_t i = 0; i < line.args.size(); ++i) {
        Taken taken = Taken::No;
        // Must come before the operand test: otherwise the "1" of "--exact=1" would be taken for
        // an input file.
        if (const auto stray = line.strayValue(i)) {
            problem = *stray;
            taken = Taken::Refused;
        } else if (line.isOperand(i)) {
            taken = takeDataSetFile(line.args[i], parsed.options, problem);
        } else {
            // An empty `own` is allowed and skipped. A command's handler is asked first, so it can
            // take an option before the data set's reader sees it.
            if (own) taken = own(line.args, i, problem);
            if (taken == Taken::No) {
                taken = takeDataSetOption(line.args, i, parsed.options, separators, problem);
            }
        }
        if (taken == Taken::No) problem = "неизвестный параметр «" + line.args[i] + "»";
        if (taken != Taken::Yes) {
            parsed.problem = UsageProblem{problem};
            return parsed;
        }
    }
    // Whether a source is missing or doubled with --example can be told only after the last
    // argument.
    if (auto missing = dataSetProblem(parsed.options)) parsed.problem = UsageProblem{*missing};
    return parsed;
}

// The index follows the order of `choices`, so a caller that looks it up in a table of its own
// must keep both in the same order.
std::optional<size_t> choiceValue(const Arguments& args, size_t& i,
                                  const std::vector<std::string>& choices, std::string& problem) {
    const std::string& option = args[i];
    const auto v = optionValue(args, i, problem);
    if (!v) return std::nullopt;
    for (size_t c = 0; c < choices.size(); ++c) {
        if (*v == choices[c]) return c;
    }
    std::string listed;
    for (size_t c = 0; c < choices.size(); ++c) {
        // For text, json and csv: before json c + 1 is 2 of 3, so a comma goes in; before csv it
        // is 3 of 3, so " или " does. The result is "text, json или csv".
        if (c > 0) listed += c + 1 == choices.size() ? " или " : ", ";
        listed += choices[c];
    }
    problem = option + " допускает только " + listed + ", а не «" + *v + "»";
    return std::nullopt;
}

Taken takePictureFolder(const Arguments& args, size_t& i, std::optional<std::string>& folder,
                        std::string& problem) {
    if (args[i] != "--svg") return Taken::No;
    const auto v = optionValue(args, i, problem);
    if (!v) return Taken::Refused;
    if (v->empty()) {
        problem = "--svg: не указано имя папки";
        return Taken::Refused;
    }
    folder = *v;
    return Taken::Yes;
}

Taken takeOutputOption(const Arguments& args, size_t& i, std::optional<std::string>& output,
                       std::string& problem) {
    if (args[i] != "-o" && args[i] != "--output") return Taken::No;
    // A refused name also clears an output taken earlier; an accepted one replaces it.
    output = outputName(args, i, problem);
    return output ? Taken::Yes : Taken::Refused;
}

Taken takeRunOption(const Arguments& args, size_t& i, SweepMethod& method, unsigned& threads,
                    std::string& problem) {
    if (args[i] == "--exact") {
        method = SweepMethod::Exact;
        return Taken::Yes;
    }
    if (args[i] != "--threads") return Taken::No;
    const auto v = optionValue(args, i, problem);
    if (!v) return Taken::Refused;
    const auto count = parseInteger(*v);
    // The range is tested before the conversion to unsigned, where a negative number would wrap to
    // a huge count. Both ends, 1 and 256, are accepted.
    if (!count || *count < 1 || *count > 256) {
        problem = "--threads допускает целое число от 1 до 256, а не «" + *v + "»";
        return Taken::Refused;
    }
    threads = static_cast<unsigned>(*count);
    return Taken::Yes;
}

}  // namespace offdesign::cli
