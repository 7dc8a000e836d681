#include "files/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>

namespace offdesign::files {
namespace {

constexpr std::string_view kPrefix = ".offdesign-tmp-";
constexpr std::size_t kRandomDigits = 16;
constexpr std::size_t kLongestName = 255;  // bytes of a name on Linux's file systems

// Refuses an empty text and also a sign, which from_chars would accept in front of a signed
// number.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool lowercaseHex(std::string_view text) {
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Only a definite "no such process" counts as ended: a process of another user answers EPERM,
// and it runs.
bool processHasEnded(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

std::filesystem::path temporaryNameBeside(const std::filesystem::path& target,
                                          std::uint64_t random) {
    char hex[kRandomDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random));
    std::string name = std::string(kPrefix) + std::to_string(::getpid()) + "-" + hex + "-";
    const std::string saved = target.filename().string();
    std::size_t kept = std::min(saved.size(), kLongestName - name.size());
    // Not in the middle of a character: UTF-8's continuation bytes are 10xxxxxx.
    while (kept > 0 && kept < saved.size() &&
           (static_cast<unsigned char>(saved[kept]) & 0xC0) == 0x80) {
        --kept;
    }
    return target.parent_path() / (name + saved.substr(0, kept));
}

std::optional<pid_t> writerOfTemporary(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix)) return std::nullopt;
    const std::string_view tail = fileName.substr(kPrefix.size());
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view pidText = tail.substr(0, dash);
    const std::string_view rest = tail.substr(dash + 1);
    if (!allDigits(pidText) || rest.size() < kRandomDigits + 2 ||
        !lowercaseHex(rest.substr(0, kRandomDigits)) || rest[kRandomDigits] != '-') {
        return std::nullopt;
    }
    long long pid = 0;
    const auto [end, error] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (error != std::errc() || end != pidText.data() + pidText.size() || pid < 1 ||
        pid > std::numeric_limits<pid_t>::max()) {
        return std::nullopt;
    }
    return static_cast<pid_t>(pid);
}

void removeTemporariesOfEndedSaves(const std::filesystem::path& folder) {
    const int folderDescriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor < 0) return;
    DIR* entries = ::fdopendir(folderDescriptor);
    // The stream takes over the descriptor only on success, so a failure has to close it by hand.
    if (entries == nullptr) {
        ::close(folderDescriptor);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        const std::optional<pid_t> writer = writerOfTemporary(entry->d_name);
        // An id that the system has since given to another process keeps the file until a sweep
        // after that process ends.
        if (!writer || !processHasEnded(*writer)) continue;
        // Looked at through the folder's descriptor without following a link, so that only a
        // regular file of that name in this folder is ever removed.
        struct stat status {};
        if (::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode)) {
            continue;
        }
        ::unlinkat(folderDescriptor, entry->d_name, 0);
    }
    ::closedir(entries);  // closes folderDescriptor as well
}

}  // namespace offdesign::files
