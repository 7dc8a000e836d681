#include "files/in_place_writing.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "files/platform.h"
#include "files/system_error_text.h"

namespace offdesign::files {
namespace {

// A write into a pipe whose reader has gone raises SIGPIPE, which ends the program unless it is
// handled; the window must live on and say so. While this object lives, the signal is held back
// for the calling thread, so that the write fails with EPIPE instead; a signal that the write
// raised is then taken off before the thread's mask is restored. Only this thread is touched.
class PipeSignalHeldBack {
  public:
    PipeSignalHeldBack() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeldBack() {
        if (!pendingBefore_) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE) == 1) {
                const timespec now{};
                sigtimedwait(&pipe_, nullptr, &now);
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeldBack(const PipeSignalHeldBack&) = delete;
    PipeSignalHeldBack& operator=(const PipeSignalHeldBack&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
    bool pendingBefore_ = false;
};

int openForWriting(const std::filesystem::path& path, int flags) {
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

bool isProcFolder(const std::filesystem::path& folder) {
    return platform::onProcFileSystem(folder);
}

bool isWrittenInPlace(const std::filesystem::path& path) {
    if (isProcFolder(path.parent_path())) return true;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return false;
    return S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ||
           S_ISSOCK(status.st_mode);
}

int writeAllBytes(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing would be repeated for ever.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::optional<std::string> writeInPlace(const std::filesystem::path& path, std::string_view bytes,
                                        PipeReader reader) {
    struct stat status {};
    const bool known = ::stat(path.c_str(), &status) == 0;
    if (known && S_ISSOCK(status.st_mode)) return "это сокет, в него нельзя записать файл";
    const bool fifo = known && S_ISFIFO(status.st_mode);
    // Opened without waiting unless a FIFO's reader is awaited: a device may otherwise wait on
    // opening (a serial line for its carrier), and a FIFO without a reader fails with ENXIO.
    int flags = O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY;
    if (!(fifo && reader == PipeReader::Await)) flags |= O_NONBLOCK;
    const int descriptor = openForWriting(path, flags);
    if (descriptor < 0) {
        if (errno == ENXIO && fifo) return "канал никто не читает";
        return systemErrorText(errno);
    }
    // The writes themselves wait, as a terminal or a pipe that is full requires.
    const int mode = ::fcntl(descriptor, F_GETFL);
    if (mode != -1) ::fcntl(descriptor, F_SETFL, mode & ~O_NONBLOCK);
    struct stat opened {};
    const bool blockDevice = ::fstat(descriptor, &opened) == 0 && S_ISBLK(opened.st_mode);

    int error = 0;
    {
        const PipeSignalHeldBack heldBack;
        error = writeAllBytes(descriptor, bytes);
    }
    // A disk's writes are only known to have succeeded once synced; other devices have no sync.
    if (error == 0 && blockDevice && ::fsync(descriptor) != 0 && errno != EINVAL) error = errno;
    if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error != 0) return systemErrorText(error);
    return std::nullopt;
}

}  // namespace offdesign::files
