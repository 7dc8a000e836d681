#include "files/text_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

namespace offdesign::files {
namespace {

// The system's reason in the program's language; the system's own text for the rare others.
std::string reasonOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
            return "нет такого файла или папки";
        case ENOTDIR:
            return "часть пути не является папкой";
        case EISDIR:
            return "это папка, а не файл";
        case EACCES:
        case EPERM:
            return "нет доступа";
        case EROFS:
            return "диск доступен только для чтения";
        case ENOSPC:
            return "нет места на диске";
        case EDQUOT:
            return "превышена дисковая квота";
        case EFBIG:
            return "файл слишком велик";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case EIO:
            return "ошибка ввода-вывода";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        case ENOTEMPTY:
        case EEXIST:
            return "на этом месте уже есть папка";
        default:
            return std::generic_category().message(errorNumber);
    }
}

std::string openFailure(const std::filesystem::path& path, const std::string& reason) {
    return "Не удалось открыть файл «" + displayName(path) + "»: " + reason + ".";
}

std::string writeFailure(const std::filesystem::path& path, const std::string& reason) {
    return "Не удалось записать файл «" + displayName(path) + "»: " + reason + ".";
}

// The pid and a random number make the name unique in practice; O_EXCL guards against the rest.
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target,
                                          std::random_device& random) {
    const std::string name = "." + target.filename().string() + ".tmp-" +
                             std::to_string(::getpid()) + "-" + std::to_string(random());
    return target.parent_path() / name;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here is not reported, as the new file is complete.
void syncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::string displayName(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileContent readWholeFile(const std::filesystem::path& path) {
    FileContent content;
    // Only regular files: a FIFO would block the window, a device could be endless.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        content.error = openFailure(path, reasonOf(errno));
        return content;
    }
    if (S_ISDIR(status.st_mode)) {
        content.error = openFailure(path, reasonOf(EISDIR));
        return content;
    }
    if (!S_ISREG(status.st_mode)) {
        content.error = openFailure(path, "это не обычный файл");
        return content;
    }
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        content.error = openFailure(path, reasonOf(errno));
        return content;
    }
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            content.error = openFailure(path, reasonOf(errno));
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxFileBytes) {
            content.error = openFailure(
                path, "файл больше " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " МБ");
            break;
        }
    }
    ::close(descriptor);
    if (!content.error) content.bytes = std::move(bytes);
    return content;
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes) {
    std::error_code error;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, error)) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        if (error) return writeFailure(path, reasonOf(error.value()));
        target = std::move(resolved);
    }
    if (!target.has_filename()) return writeFailure(path, "не указано имя файла");

    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less umask).
    struct stat old {};
    const bool replacingFile = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    std::random_device random;
    std::filesystem::path temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = temporaryNameBeside(target, random);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) return writeFailure(path, reasonOf(errno));

    const auto abandon = [&](int errorNumber, bool open) {
        if (open) ::close(descriptor);
        ::unlink(temporary.c_str());
        return writeFailure(path, reasonOf(errorNumber));
    };
    if (replacingFile && ::fchmod(descriptor, old.st_mode & 07777) != 0) {
        return abandon(errno, true);
    }
    if (!writeAll(descriptor, bytes)) return abandon(errno, true);
    if (::fsync(descriptor) != 0) return abandon(errno, true);
    if (::close(descriptor) != 0) return abandon(errno, false);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno, false);
    syncFolder(target.parent_path());
    return std::nullopt;
}

std::filesystem::path withForcedExtension(const std::filesystem::path& path,
                                          std::string_view extension) {
    std::filesystem::path result = path;
    result.replace_extension(std::filesystem::path(std::string(extension)));
    return result;
}

}  // namespace offdesign::files
