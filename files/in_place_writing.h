#pragma once
// Writing into what is not a regular file: a terminal, /dev/null, a FIFO, a device, or whatever
// a descriptor's link (/dev/stdout, /dev/fd/N) leads to. Such a target is written in place, as
// `cat > PATH` writes it. It is never replaced: a rename over it would leave a regular file where
// the device or the pipe was, and as root it would do so to /dev/null itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

// What writing into a FIFO does while no program reads it.
enum class PipeReader {
    Await,    // waits for one, as cat does: a script may start its reader afterwards
    Require,  // fails at once, so that a window never hangs on a pipe nobody reads
};

// Whether `path` (not followed through links: the caller has followed them) is to be written in
// place: an existing FIFO, socket, character or block device, or an entry of a folder of /proc
// (the descriptor links /proc/self/fd/N, which /dev/stdout and /dev/fd/N lead to, whatever they
// lead to in turn; the kernel resolves them on opening).
bool isWrittenInPlace(const std::filesystem::path& path);

// Whether `folder` lies on the proc file system, whose links are the kernel's own: their text
// ("pipe:[1234]") names no path, and only opening them reaches what they lead to.
bool isProcFolder(const std::filesystem::path& folder);

// Writes all of `bytes` into the target at `path` in place: opened for writing, emptied if it is
// a regular file behind a descriptor link (as the shell's ">" does), written, synced if it is a
// block device, closed. A socket is refused ("это сокет, в него нельзя записать файл"), a FIFO
// waits for its reader or requires one ("канал никто не читает"); a reader that goes away gives
// the error "читающая программа закрыла канал" instead of the signal that would end the program.
// Returns the Russian reason of a failure, or nothing.
std::optional<std::string> writeInPlace(const std::filesystem::path& path, std::string_view bytes,
                                        PipeReader reader);

// Writes all of `bytes` to an open descriptor, going on after partial writes and interruptions.
// A write that makes no progress is an error (EIO), never a success. Returns 0 or the errno.
int writeAllBytes(int descriptor, std::string_view bytes);

}  // namespace offdesign::files
