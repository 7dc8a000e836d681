#pragma once
// Standard output as a script relies on it: every byte written is checked, and a failure ("нет
// места на устройстве", "поток вывода закрыт") is said on standard error and ends the command
// with status 1, so that a script never goes on with an empty or cut table as if it were whole.
//
// The output goes straight to descriptor 1 in whole texts, not through the C library's buffer,
// so that each failure is known where it happens and with its cause. Before main runs, a closed
// standard descriptor (0, 1 or 2: "offdesign-cli calc >&-") is taken by /dev/null opened for
// reading, so that no file the program opens later becomes "standard output" by its number, and
// writing to it fails as it should. A pipe whose reader has gone is such a failure too ("читающая
// программа закрыла канал"), not the signal SIGPIPE. Whatever else reaches the C library's stdout
// (the general usage of main) is checked when the program exits.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::cli {

// Writes `text` whole to standard output; the Russian reason of a failure, or nothing.
std::optional<std::string> writeStandardOutput(std::string_view text);

// "Не удалось записать в стандартный вывод: <reason>."
std::string standardOutputFailure(const std::string& reason);

// Writes the command's output: true, or false after "offdesign-cli <command>: <failure>" on
// standard error.
bool printOutput(std::string_view command, std::string_view text);

}  // namespace offdesign::cli
