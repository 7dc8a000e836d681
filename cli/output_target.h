#pragma once
// Where -o sends a command's file: standard output ("-o -"), something written in place (a
// FIFO, a device such as /dev/null, a terminal, /dev/stdout: as `cat > PATH` writes it, a FIFO
// waiting for its reader, and under the name as given, no extension forced), or a file that the
// command's save replaces atomically under its name with the extension forced.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::cli {

struct OutputTarget {
    enum class Kind { StandardOutput, InPlace, File };
    Kind kind = Kind::File;
    std::string name;  // as given after -o
};

OutputTarget outputTarget(const std::string& name);

// Writes `bytes` to a target that is not a File: the whole message of a failure ("Не удалось
// записать в стандартный вывод: …." or "Не удалось записать файл «…»: …."), or nothing.
std::optional<std::string> writeToStream(const OutputTarget& target, std::string_view bytes);

}  // namespace offdesign::cli
