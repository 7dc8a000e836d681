#include "files/text_lines.h"

#include "files/cp1251.h"

namespace offdesign::files {

FileLines::FileLines(std::string_view bytes, int count) {
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    lines_.resize(wanted);
    overlong_.resize(wanted, false);
    std::size_t at = 0;
    for (std::size_t i = 0; i < wanted && at < bytes.size(); ++i) {
        const std::size_t lineFeed = bytes.find('\n', at);
        const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
        std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes) {
            overlong_[i] = true;
        } else {
            lines_[i] = decodeCp1251(line);
        }
        at = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
    }
}

const std::string& FileLines::line(int n) const {
    static const std::string empty;
    if (n < 1 || n > static_cast<int>(lines_.size())) return empty;
    return lines_[static_cast<std::size_t>(n - 1)];
}

bool FileLines::isOverlong(int n) const {
    return n >= 1 && n <= static_cast<int>(overlong_.size()) &&
           overlong_[static_cast<std::size_t>(n - 1)];
}

std::string overlongLineMessage(int lineNumber) {
    return "Строка " + std::to_string(lineNumber) + " файла длиннее " +
           std::to_string(kMaxLineBytes) + " байт; файл не прочитан до конца.";
}

}  // namespace offdesign::files
