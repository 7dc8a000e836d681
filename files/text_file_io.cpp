#include "files/text_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>

#include "files/in_place_writing.h"
#include "files/save_temporaries.h"
#include "files/system_error_text.h"

namespace offdesign::files {
namespace {

// The kernel follows no more links than this in one path either (Linux's MAXSYMLINKS).
constexpr int kMaxLinksFollowed = 40;

std::string openFailure(const std::filesystem::path& path, const std::string& reason) {
    return "Не удалось открыть файл «" + displayName(path) + "»: " + reason + ".";
}

std::string writeFailure(const std::filesystem::path& path, const std::string& reason) {
    return "Не удалось записать файл «" + displayName(path) + "»: " + reason + ".";
}

// Makes the rename itself durable; a failure here is not reported, as the new file is complete.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

struct LinkTarget {
    std::filesystem::path path;  // the file the last link names; `path` itself if no link
    int error = 0;               // errno when the links cannot be followed
};

// Follows symbolic links in the last component of `path`, as an editor saves through a link:
// the link stays and the file it names, existing or not yet, is the one replaced. A relative
// link is taken from the link's own folder. The folders on the way are left to the kernel, and
// so are the links of /proc (/dev/stdout leads to /proc/self/fd/1), whose text names no path.
LinkTarget fileBehindLinks(const std::filesystem::path& path) {
    LinkTarget target{path, 0};
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (::lstat(target.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
        if (isProcFolder(target.path.parent_path())) return target;
        if (followed == kMaxLinksFollowed) return {path, ELOOP};
        std::string contents(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 256,
                             '\0');
        const ssize_t length = ::readlink(target.path.c_str(), contents.data(), contents.size());
        if (length < 0) return {path, errno};
        if (static_cast<std::size_t>(length) == contents.size()) return {path, ENAMETOOLONG};
        contents.resize(static_cast<std::size_t>(length));
        target.path = target.path.parent_path() / std::filesystem::path(contents);
    }
}

// Editors keep their hands off a file its owner may not write; root, whom the system lets write
// anything, included.
bool isReadOnly(const struct stat& status) { return (status.st_mode & S_IWUSR) == 0; }

}  // namespace

std::optional<std::string> outputNameProblem(const std::filesystem::path& path) {
    const std::filesystem::path name = path.filename();
    if (name.empty() || name == "." || name == "..") return "не указано имя файла";
    return std::nullopt;
}

std::string displayName(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileContent readWholeFile(const std::filesystem::path& path) {
    FileContent content;
    // Only regular files: a FIFO would block the window, a device could be endless.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        content.error = openFailure(path, systemErrorText(errno));
        return content;
    }
    if (S_ISDIR(status.st_mode)) {
        content.error = openFailure(path, systemErrorText(EISDIR));
        return content;
    }
    if (!S_ISREG(status.st_mode)) {
        content.error = openFailure(path, "это не обычный файл");
        return content;
    }
    const std::string tooLarge =
        "файл больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " МБ";
    // Refused from its size before a byte is held in memory.
    if (static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes) {
        content.error = openFailure(path, tooLarge);
        return content;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        content.error = openFailure(path, systemErrorText(errno));
        return content;
    }
    // The file may have grown since, or be replaced: reading stops one byte beyond the limit.
    DescriptorContent read = readDescriptor(descriptor, static_cast<std::size_t>(status.st_size));
    ::close(descriptor);
    if (read.tooLarge) {
        content.error = openFailure(path, tooLarge);
    } else if (read.error != 0) {
        content.error = openFailure(path, systemErrorText(read.error));
    } else {
        content.bytes = std::move(read.bytes);
    }
    return content;
}

DescriptorContent readDescriptor(int descriptor, std::size_t expectedBytes) {
    DescriptorContent content;
    std::string bytes;
    bytes.reserve(std::min(expectedBytes, kMaxFileBytes) + 1);
    char buffer[64 * 1024];
    for (;;) {
        // One byte beyond the limit tells a stream that is too long from one that just fits.
        const std::size_t wanted = std::min(sizeof buffer, kMaxFileBytes + 1 - bytes.size());
        const ssize_t got = ::read(descriptor, buffer, wanted);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            content.error = errno;
            return content;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxFileBytes) {
            content.tooLarge = true;
            return content;
        }
    }
    content.bytes = std::move(bytes);
    return content;
}

bool savedInPlace(const std::filesystem::path& path) {
    const LinkTarget link = fileBehindLinks(path);
    return link.error == 0 && isWrittenInPlace(link.path);
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes, PipeReader reader) {
    if (const auto problem = outputNameProblem(path)) return writeFailure(path, *problem);
    const LinkTarget link = fileBehindLinks(path);
    if (link.error != 0) return writeFailure(path, systemErrorText(link.error));
    const std::filesystem::path& target = link.path;
    if (const auto problem = outputNameProblem(target)) return writeFailure(path, *problem);
    if (isWrittenInPlace(target)) {
        const auto reason = writeInPlace(target, bytes, reader);
        return reason ? std::optional(writeFailure(path, *reason)) : std::nullopt;
    }

    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
    struct stat old {};
    const bool replacingFile = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacingFile && isReadOnly(old)) {
        return writeFailure(path, "файл доступен только для чтения");
    }

    // The pid and a random number make the name unique in practice; O_EXCL guards against the
    // rest.
    std::random_device random;
    std::filesystem::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        const std::uint64_t number = (std::uint64_t{random()} << 32) ^ random();
        temporary = temporaryNameBeside(target, number);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) return writeFailure(path, systemErrorText(errno));

    const auto abandon = [&](int errorNumber, bool open) {
        if (open) ::close(descriptor);
        ::unlink(temporary.c_str());
        return writeFailure(path, systemErrorText(errorNumber));
    };
    if (replacingFile && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        return abandon(errno, true);
    }
    if (const int error = writeAllBytes(descriptor, bytes); error != 0) return abandon(error, true);
    if (::fsync(descriptor) != 0) return abandon(errno, true);
    if (::close(descriptor) != 0) return abandon(errno, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno, false);
    syncFolder(target.parent_path());
    removeTemporariesOfEndedSaves(target.parent_path());
    return std::nullopt;
}

std::filesystem::path withForcedExtension(const std::filesystem::path& path,
                                          std::string_view extension) {
    // A name that names no file stays as it is, for the writer to refuse, rather than becoming
    // the hidden file ".iqx".
    if (outputNameProblem(path)) return path;
    std::filesystem::path result = path;
    result.replace_extension(std::filesystem::path(std::string(extension)));
    return result;
}

std::filesystem::path withExtensionAdded(const std::filesystem::path& path,
                                         std::string_view extension) {
    if (outputNameProblem(path)) return path;
    const std::string name = path.filename().string();
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    const bool ends = name.size() > extension.size() &&
                      std::equal(extension.begin(), extension.end(),
                                 name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                                 [&](char a, char b) { return lower(a) == lower(b); });
    if (ends) return path;
    std::filesystem::path result = path;
    result += std::string(extension);
    return result;
}

}  // namespace offdesign::files
