#pragma once
// What the tests of writing onto FIFOs, devices and pipes read back: the bytes a descriptor or a
// FIFO gives until its writers are gone (a FIFO's within a bound), and the type of a file.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// Opens the FIFO for reading and reads it until its writer has come and gone, for `bound` at
// most: a writer that never comes (a program that failed before opening the FIFO) gives what came
// so far and "[no end of the writer]" instead of a test that waits for ever.
inline std::string readFifo(const std::filesystem::path& fifo,
                            std::chrono::milliseconds bound = std::chrono::seconds(60)) {
    // Opened without waiting for a writer; poll then reports the writer's data, and its end once
    // it has come and gone (not before one has come).
    const int descriptor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return "cannot open";
    const auto deadline = std::chrono::steady_clock::now() + bound;
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            bytes += "[no end of the writer]";
            break;
        }
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            break;  // every writer has gone
        }
    }
    ::close(descriptor);
    return bytes;
}

// S_IFREG, S_IFIFO, S_IFCHR...; 0 for a path that names nothing.
inline mode_t typeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

}  // namespace offdesign::test
