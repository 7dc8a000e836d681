#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "cli/console_output.h"
#include "files/in_place_writing.h"
#include "files/system_error_text.h"

namespace offdesign::cli {
namespace {

std::string reasonOf(int error) {
    // A descriptor that is closed, or was taken by the read-only /dev/null below.
    return error == EBADF ? "поток вывода закрыт" : files::systemErrorText(error);
}

// The C library's stdout: flushed at exit, and a failure makes the exit status 1.
void checkLibraryStdoutAtExit() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0) return;
    const int error = errno;
    printLine(stderr, "offdesign-cli: " +
                          standardOutputFailure(error != 0 ? reasonOf(error) : "ошибка записи"));
    std::_Exit(1);
}

bool takeClosedStandardDescriptors() {
    // A pipe whose reader has gone ("offdesign-cli sweep ... | head -c1") makes a write fail with
    // EPIPE, which is said and ends the command with status 1 as any other failed write does,
    // instead of the signal that would end the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free number, which is this one: the lower ones are open.
        const int taken = ::open("/dev/null", O_RDONLY);
        if (taken >= 0 && taken != descriptor) ::close(taken);
    }
    std::atexit(checkLibraryStdoutAtExit);
    return true;
}

// Before main, before any file is opened.
[[maybe_unused]] const bool standardDescriptorsTaken = takeClosedStandardDescriptors();

}  // namespace

std::optional<std::string> writeStandardOutput(std::string_view text) {
    // Whatever main may have put into the C library's buffer goes first.
    std::fflush(stdout);
    const int error = files::writeAllBytes(STDOUT_FILENO, text);
    if (error != 0) return reasonOf(error);
    return std::nullopt;
}

std::string standardOutputFailure(const std::string& reason) {
    return "Не удалось записать в стандартный вывод: " + reason + ".";
}

bool printOutput(std::string_view command, std::string_view text) {
    const auto failure = writeStandardOutput(text);
    if (!failure) return true;
    printLine(stderr,
              "offdesign-cli " + std::string(command) + ": " + standardOutputFailure(*failure));
    return false;
}

}  // namespace offdesign::cli
