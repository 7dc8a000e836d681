#pragma once
// Whole-file reading and atomic replacement, with messages in the program's language.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

// Larger files are refused rather than read into memory: genuine files of the program are
// kilobytes.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

struct FileContent {
    std::string bytes;                 // the whole file; empty when error is set
    std::optional<std::string> error;  // "Не удалось открыть файл «<path>»: <reason>."
};

FileContent readWholeFile(const std::filesystem::path& path);

// Replaces the file at `path` with `bytes`, or creates it. The bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the old file, so that the old
// file stays intact, whole and unchanged, whenever anything fails; the temporary file is then
// removed. A replaced file keeps its permissions; a symbolic link is followed and its target
// replaced. Returns the error message ("Не удалось записать файл «<path>»: <reason>."), or
// nothing on success.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// The name with its extension set to `extension` (".iqx"): an existing extension of the file
// name is replaced ("report.txt" -> "report.rqx"), a name without one gets it appended
// ("report" -> "report.rqx"). Folder names are never changed.
std::filesystem::path withForcedExtension(const std::filesystem::path& path,
                                          std::string_view extension);

// The path as UTF-8 for messages.
std::string displayName(const std::filesystem::path& path);

struct SaveOutcome {
    std::filesystem::path path;        // the name written (extension forced)
    std::optional<std::string> error;  // Russian; nothing was written when set
};

}  // namespace offdesign::files
