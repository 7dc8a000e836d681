/*
 * Takes command-line arguments one at a time for a command's own parsing loop. The index is shared
 * by reference: a function that consumes a value leaves it on that value, so the loop's usual
 * increment goes on to the next argument. Problems are printed where they are found, and the
 * caller only has to stop. inputChosen belongs after the loop, once the options are complete.
 */
#include "cli/input_options.h"

#include <cstdio>

#include "files/text_file_io.h"

namespace offdesign::cli {

void usageProblem(std::string_view command, const std::string& problem) {
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    std::fprintf(stderr, "offdesign-cli %.*s: %s\n", static_cast<int>(command.size()),
                 command.data(), problem.c_str());
}

std::optional<std::string> optionValue(std::string_view command, const Arguments& args, size_t& i) {
    if (i + 1 >= args.size()) {
        usageProblem(command, "не указано значение параметра «" + args[i] + "»");
        return std::nullopt;
    }
    return args[++i];
}

std::optional<std::string> outputName(std::string_view command, const Arguments& args, size_t& i) {
    // Bound before optionValue moves i, so the message below still names the option and not its
    // value.
    const std::string& option = args[i];
    const auto name = optionValue(command, args, i);
    if (!name) return std::nullopt;
    if (const auto problem = files::outputNameProblem(*name)) {
        usageProblem(command, option + " «" + *name + "»: " + *problem);
        return std::nullopt;
    }
    return name;
}

Taken takeInputOption(std::string_view command, const Arguments& args, size_t& i,
                      InputOptions& options, bool separators) {
    const std::string& a = args[i];
    if (a == "--example") {
        const auto v = optionValue(command, args, i);
        if (!v) return Taken::Refused;
        if (*v != "1" && *v != "2") {
            usageProblem(command, "--example допускает только 1 или 2, а не «" + *v + "»");
            return Taken::Refused;
        }
        // A repeated --example simply replaces the earlier number, whereas a second file is
        // refused.
        options.example = *v == "1" ? 1 : 2;
        return Taken::Yes;
    }
    if (separators && (a == "--decimal-comma" || a == "--decimal-point")) {
        options.decimalSeparator = a == "--decimal-comma" ? ',' : '.';
        return Taken::Yes;
    }
    // A lone "-" also ends here as not taken, so it is never used as a file name.
    if (!a.empty() && a[0] == '-') return Taken::No;
    if (options.file) {
        usageProblem(command, "указано больше одного входного файла");
        return Taken::Refused;
    }
    options.file = a;
    return Taken::Yes;
}

bool inputChosen(std::string_view command, const InputOptions& options) {
    // The two sides differ exactly when one source is given; equal sides mean both or neither, and
    // the file's presence then tells which message fits.
    if (options.file.has_value() != (options.example != 0)) return true;
    usageProblem(command, options.file
                              ? "укажите либо ФАЙЛ.iqx, либо --example N, но не то и другое"
                              : "не заданы исходные данные — укажите ФАЙЛ.iqx или --example N");
    return false;
}

}  // namespace offdesign::cli
