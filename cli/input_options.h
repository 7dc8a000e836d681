#pragma once
// The arguments that every calculating command takes alike: the data set (a file or a built-in
// example), the separator of the sheets' texts, an option's value. Problems are printed as
// "offdesign-cli <command>: <problem>" on standard error.

#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace offdesign::cli {

struct InputOptions {
    std::optional<std::string> file;       // ФАЙЛ.iqx
    int example = 0;                       // --example N; 0: none
    std::optional<char> decimalSeparator;  // --decimal-comma / --decimal-point
};

enum class Taken { No, Yes, Refused };

// "offdesign-cli <command>: <problem>" on standard error.
void usageProblem(std::string_view command, const std::string& problem);

// The value after the option at args[i], moving i onto it; nothing, with the problem printed,
// when the option is last.
std::optional<std::string> optionValue(std::string_view command, const Arguments& args, size_t& i);

// The file name after the output option at args[i] (-o), moving i onto it; nothing, with the
// problem printed, when it is missing or names no file. Checked before any extension is forced,
// which would make "" the hidden file ".rqx".
std::optional<std::string> outputName(std::string_view command, const Arguments& args, size_t& i);

// Takes args[i] when it is --example N (i moves past N), --decimal-comma or --decimal-point
// (with `separators`), or the data set's file: any argument that does not begin with "-".
// Refused, with the problem printed: an example other than 1 or 2, a second file.
Taken takeInputOption(std::string_view command, const Arguments& args, size_t& i,
                      InputOptions& options, bool separators);

// Exactly one of the file and --example; otherwise prints the problem and answers false.
bool inputChosen(std::string_view command, const InputOptions& options);

}  // namespace offdesign::cli
