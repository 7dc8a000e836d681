#pragma once
// Standard input as an input file ("calc -", "--measurements -"), read as a file is read: whole,
// and refused beyond the size a file of the program may have.

#include <optional>
#include <string>

#include "cli/command_arguments.h"
#include "files/text_file_io.h"

namespace offdesign::cli {

// Standard input read to its end, at most files::kMaxFileBytes: "Не удалось прочитать
// стандартный ввод: <reason>." on a failure.
files::FileContent readStandardInput();

// What a message calls standard input in place of a file's name.
inline constexpr const char* kStandardInputText = "стандартный ввод";

}  // namespace offdesign::cli
