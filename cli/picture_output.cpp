/*
 * Makes sure that the folder exists, then writes the pictures in the order given; those written
 * before a failure stay in the folder.
 */
#include "cli/picture_output.h"

#include <filesystem>
#include <system_error>

#include "cli/console_output.h"
#include "files/system_error_text.h"
#include "files/text_file_io.h"

namespace offdesign::cli {

bool writePictures(const std::string& folder, const std::vector<SvgPicture>& pictures) {
    const std::filesystem::path path(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        // The path is tested again even when no error was reported, since success means a folder
        // at that path. With no error code there is no system text to show, and the reason is the
        // fixed one.
        if (error || !std::filesystem::is_directory(path, error)) {
            const std::string reason =
                error ? files::systemErrorText(error.value()) : std::string("это не папка");
            printLine(stderr, "Не удалось создать папку «" + files::displayName(path) +
                                  "»: " + reason + ".");
            return false;
        }
    }
    for (const SvgPicture& picture : pictures) {
        if (const auto failure = files::writeFileAtomically(path / picture.fileName, picture.svg)) {
            printLine(stderr, *failure);
            return false;
        }
    }
    return true;
}

}  // namespace offdesign::cli
