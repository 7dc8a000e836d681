#include "cli/command_opening.h"

#include <cstdio>

#include "cli/console_output.h"
#include "cli/user_locale.h"
#include "files/text_file_io.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {
namespace {

Taken takeDataSetOption(std::string_view command, const Arguments& args, size_t& i,
                        DataSetOptions& options, bool separators) {
    const std::string& a = args[i];
    if (a == "--example") {
        const auto v = optionValue(command, args, i);
        if (!v) return Taken::Refused;
        if (*v != "1" && *v != "2") {
            usageProblem(command, "--example допускает только 1 или 2, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.example = *v == "1" ? 1 : 2;
        return Taken::Yes;
    }
    if (separators && (a == "--decimal-comma" || a == "--decimal-point")) {
        options.decimalSeparator = a == "--decimal-comma" ? ',' : '.';
        return Taken::Yes;
    }
    if (!a.empty() && a[0] == '-') return Taken::No;
    if (options.file) {
        usageProblem(command, "указано больше одного входного файла");
        return Taken::Refused;
    }
    options.file = a;
    return Taken::Yes;
}

bool dataSetChosen(std::string_view command, const DataSetOptions& options) {
    if (options.file.has_value() != (options.example != 0)) return true;
    usageProblem(command, options.file
                              ? "укажите либо ФАЙЛ.iqx, либо --example N, но не то и другое"
                              : "не заданы исходные данные — укажите ФАЙЛ.iqx или --example N");
    return false;
}

}  // namespace

bool asksForHelp(const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

void usageProblem(std::string_view command, const std::string& problem) {
    printLine(stderr, "offdesign-cli " + std::string(command) + ": " + problem);
}

std::optional<std::string> optionValue(std::string_view command, const Arguments& args, size_t& i) {
    if (i + 1 >= args.size()) {
        usageProblem(command, "не указано значение параметра «" + args[i] + "»");
        return std::nullopt;
    }
    return args[++i];
}

std::optional<std::string> outputName(std::string_view command, const Arguments& args, size_t& i) {
    const std::string& option = args[i];
    const auto name = optionValue(command, args, i);
    if (!name) return std::nullopt;
    if (const auto problem = files::outputNameProblem(*name)) {
        usageProblem(command, option + " «" + *name + "»: " + *problem);
        return std::nullopt;
    }
    return name;
}

Opening openCommand(const CommandSpec& spec, const Arguments& args, const OwnOptions& own) {
    Opening opening;
    if (asksForHelp(args)) {
        std::fputs(spec.usage, stdout);
        opening.exitStatus = 0;
        return opening;
    }
    const auto refuse = [&] {
        std::fputs(spec.usage, stderr);
        opening.exitStatus = 2;
        return opening;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        Taken taken = own ? own(args, i) : Taken::No;
        if (taken == Taken::No) {
            taken = takeDataSetOption(spec.name, args, i, opening.dataSet, spec.separators);
        }
        if (taken == Taken::Refused) return refuse();
        if (taken == Taken::No) {
            usageProblem(spec.name, "неизвестный параметр «" + args[i] + "»");
            return refuse();
        }
    }
    if (!dataSetChosen(spec.name, opening.dataSet)) return refuse();
    return opening;
}

char sheetSeparator(const DataSetOptions& options) {
    return options.decimalSeparator.value_or(localeDecimalSeparator());
}

std::optional<Document> loadDocument(const DataSetOptions& options, char decimalSeparator) {
    Document document(decimalSeparator);
    const CommandOutcome outcome = options.example != 0
                                       ? loadExample(document, options.example)
                                       : openInputFile(document, options.file.value_or(""));
    if (!outcome.done()) {
        printLine(stderr, outcome.message);
        return std::nullopt;
    }
    return document;
}

}  // namespace offdesign::cli
