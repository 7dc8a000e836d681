/*
 * Reads descriptor 0 to its end and gives either its bytes or a complete message, not both.
 */
#include "cli/standard_input.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "files/system_error_text.h"

namespace offdesign::cli {

files::FileContent readStandardInput() {
    files::FileContent content;
    const auto failure = [](const std::string& reason) {
        return "Не удалось прочитать стандартный ввод: " + reason + ".";
    };
    files::DescriptorContent read = files::readDescriptor(STDIN_FILENO);
    // Tested before the error number, so that input over the limit is explained by the limit
    // itself, in megabytes, and not by a system text.
    if (read.tooLarge) {
        content.error =
            failure("больше " + std::to_string(files::kMaxFileBytes / (1024 * 1024)) + " МБ");
    } else if (read.error != 0) {
        content.error = failure(files::systemErrorText(read.error));
    } else {
        content.bytes = std::move(read.bytes);
    }
    return content;
}

}  // namespace offdesign::cli
