/*
 * Does the splitting once, in the constructor, and leaves lookups to the other methods. Each
 * wanted line ends up with a decoded text or a fault, held in two vectors of equal length under
 * the same index. Callers count lines from 1, so lookups subtract one after a range check, and
 * refusal() turns the stored fault into its message.
 */
#include "files/text_lines.h"

#include "files/cp1251.h"

namespace offdesign::files {

FileLines::FileLines(std::string_view bytes, int count) {
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Both vectors get their full size first, so a line beyond the end of the bytes reads as empty
    // and without a fault.
    lines_.resize(wanted);
    faults_.resize(wanted, Fault::None);
    std::size_t at = 0;
    for (std::size_t i = 0; i < wanted && at < bytes.size(); ++i) {
        const std::size_t lineFeed = bytes.find('\n', at);
        const std::size_t end = lineFeed == std::string_view::npos ? bytes.size() : lineFeed;
        std::string_view line = bytes.substr(at, end - at);
        // The CR goes before the length is checked: 65536 bytes followed by CR LF still pass.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes) {
            faults_[i] = Fault::Overlong;
        } else if (line.find('\0') != std::string_view::npos) {
            faults_[i] = Fault::NulByte;
        } else {
            lines_[i] = decodeCp1251(line);
        }
        // For "a\n" this gives 2, the size, so the loop stops with one line reached, not two.
        at = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
        reached_ = static_cast<int>(i) + 1;
    }
}

const std::string& FileLines::line(int n) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string empty;
    if (n < 1 || n > static_cast<int>(lines_.size())) return empty;
    return lines_[static_cast<std::size_t>(n - 1)];
}

FileLines::Fault FileLines::fault(int n) const {
    if (n < 1 || n > static_cast<int>(faults_.size())) return Fault::None;
    return faults_[static_cast<std::size_t>(n - 1)];
}

bool FileLines::isOverlong(int n) const { return fault(n) == Fault::Overlong; }

std::optional<std::string> FileLines::refusal(int n) const {
    switch (fault(n)) {
        case Fault::Overlong:
            return overlongLineMessage(n);
        case Fault::NulByte:
            return nulByteMessage(n);
        case Fault::None:
            break;
    }
    return std::nullopt;
}

std::string overlongLineMessage(int lineNumber) {
    return "строка " + std::to_string(lineNumber) + " длиннее " + std::to_string(kMaxLineBytes) +
           " байт";
}

std::string nulByteMessage(int lineNumber) {
    return "строка " + std::to_string(lineNumber) +
           " содержит нулевой байт, которого не бывает в текстовом файле";
}

}  // namespace offdesign::files
