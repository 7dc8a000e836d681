#pragma once
// What the tests of writing onto FIFOs, devices and pipes read back: the bytes a descriptor or a
// FIFO gives until its writers are gone, and the type of a file.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace offdesign::test {

// Everything a descriptor gives until its writers are gone.
inline std::string readToEnd(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(descriptor, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

// Opens the FIFO for reading (which waits for a writer) and reads it to its end.
inline std::string readFifo(const std::filesystem::path& fifo) {
    const int descriptor = ::open(fifo.c_str(), O_RDONLY);
    if (descriptor < 0) return "cannot open";
    std::string bytes = readToEnd(descriptor);
    ::close(descriptor);
    return bytes;
}

// S_IFREG, S_IFIFO, S_IFCHR...; 0 for a path that names nothing.
inline mode_t typeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

}  // namespace offdesign::test
