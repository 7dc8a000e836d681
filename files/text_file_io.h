#pragma once
// Whole-file reading and atomic replacement, with messages in the program's language.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/in_place_writing.h"

namespace offdesign::files {

// Larger files are refused rather than read into memory: genuine files of the program are
// kilobytes.
inline constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

struct FileContent {
    std::string bytes;                 // the whole file; empty when error is set
    std::optional<std::string> error;  // "Не удалось открыть файл «<path>»: <reason>."
};

// Reads a regular file whole. A folder, a FIFO or a device is refused, and so is a file larger
// than kMaxFileBytes: from its size before anything is read, and by a read that stops one byte
// beyond the limit should the file grow meanwhile. Reasons are Russian (files/
// system_error_text.h).
FileContent readWholeFile(const std::filesystem::path& path);

// An open descriptor read to its end, as readWholeFile reads a file: stopped one byte beyond
// kMaxFileBytes (tooLarge), or at a read that fails (error, an errno), with the bytes empty then.
struct DescriptorContent {
    std::string bytes;
    bool tooLarge = false;
    int error = 0;
};
DescriptorContent readDescriptor(int descriptor, std::size_t expectedBytes = 0);

// Replaces the file at `path` with `bytes`, or creates it. The bytes go to a temporary file in
// the same folder (files/save_temporaries.h), which is flushed to disk and then renamed over the
// old file, so that the old file stays intact, whole and unchanged, whenever anything fails; the
// temporary file is then removed, and so are those that earlier saves into the folder left when
// they were killed. A replaced file keeps its permissions. A write that stops short is a failure.
// A symbolic link is saved through as editors do: the link stays, and the file it names (through
// further links, relative to the link's folder) is written, whether it exists or not.
// What is not a regular file (a FIFO, a device such as /dev/null, a terminal, a descriptor link
// such as /dev/stdout: savedInPlace) is written in place as `cat > PATH` writes it, never renamed
// over (files/in_place_writing.h); `reader` says whether a FIFO waits for its reader.
// Refused, with nothing written: a name that names no file (outputNameProblem); a file whose
// owner has no write permission ("файл доступен только для чтения"), decided from its mode bits
// so that root is refused too; links that loop; a socket.
// Returns the error message ("Не удалось записать файл «<path>»: <reason>.", the reason always
// Russian), or nothing on success.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes,
                                               PipeReader reader = PipeReader::Require);

// Whether writeFileAtomically writes `path` in place: what its symbolic links lead to exists and
// is not a regular file or folder, or is a link of /proc.
bool savedInPlace(const std::filesystem::path& path);

// Why `path` cannot be the name of a file to write: "не указано имя файла" for an empty name, a
// folder path ending in "/", and a last component "." or ".."; nothing for any other name.
// Checked before an extension is forced, which would otherwise make such a name the hidden file
// ".iqx" or ".rqx".
std::optional<std::string> outputNameProblem(const std::filesystem::path& path);

// The name with its extension set to `extension` (".iqx"): an existing extension of the file
// name is replaced ("report.txt" -> "report.rqx"), a name without one gets it appended
// ("report" -> "report.rqx"). Folder names are never changed, and a name that names no file
// (outputNameProblem) is returned as it is, for the writer to refuse.
std::filesystem::path withForcedExtension(const std::filesystem::path& path,
                                          std::string_view extension);

// The name with `extension` (".pdf") added unless the file name already ends in it, whatever the
// case of its letters: "a.iqx" -> "a.iqx.pdf", "отчёт" -> "отчёт.pdf", "Отчёт.PDF" stays. Nothing
// the user named is replaced, not even its extension; a name that names no file is returned as it
// is, for the writer to refuse.
std::filesystem::path withExtensionAdded(const std::filesystem::path& path,
                                         std::string_view extension);

// The path as UTF-8 for messages.
std::string displayName(const std::filesystem::path& path);

struct SaveOutcome {
    std::filesystem::path path;        // the name written (extension forced)
    std::optional<std::string> error;  // Russian; nothing was written when set
};

}  // namespace offdesign::files
