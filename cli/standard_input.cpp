#include "cli/standard_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/system_error_text.h"

namespace offdesign::cli {

files::FileContent readStandardInput() {
    files::FileContent content;
    const auto failure = [](const std::string& reason) {
        return "Не удалось прочитать стандартный ввод: " + reason + ".";
    };
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        // One byte beyond the limit tells a stream that is too long from one that just fits.
        const std::size_t wanted = std::min(sizeof buffer, files::kMaxFileBytes + 1 - bytes.size());
        const ssize_t got = ::read(STDIN_FILENO, buffer, wanted);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            content.error = failure(files::systemErrorText(errno));
            return content;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > files::kMaxFileBytes) {
            content.error =
                failure("больше " + std::to_string(files::kMaxFileBytes / (1024 * 1024)) + " МБ");
            return content;
        }
    }
    content.bytes = std::move(bytes);
    return content;
}

}  // namespace offdesign::cli
