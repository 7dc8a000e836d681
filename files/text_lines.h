#pragma once
// The first lines of a cp1251 text file, as UTF-8 texts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace offdesign::files {

// A line longer than this (in file bytes) is refused rather than read. Genuine lines are a few
// kilobytes at most, and one stage value can be copied into a hundred cells by the field rules,
// so an unbounded line would multiply into gigabytes of cell texts.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

class FileLines {
  public:
    // Splits off the first `count` lines of `bytes` and decodes them from cp1251. A line ends
    // at LF; a CR directly before the LF is not part of it, nor is a CR that ends the file. A
    // last line without a line end counts. Bytes after line `count` are never looked at.
    FileLines(std::string_view bytes, int count);

    // Line n (from 1) as UTF-8; an empty text for a line that the file does not reach, for n
    // outside 1..count and for a line that refusal() refuses.
    const std::string& line(int n) const;
    // True when line n is longer than kMaxLineBytes.
    bool isOverlong(int n) const;
    // Why line n cannot be read, as a message that names it: longer than kMaxLineBytes
    // (overlongLineMessage), or holding a NUL byte, which no text file holds and which would
    // cut a message that quotes the text short (nulByteMessage). Check it for every line that
    // is used, so that lines a reader passes over may hold anything.
    std::optional<std::string> refusal(int n) const;
    // How many of the `count` lines the file reaches: a file cut short reaches fewer.
    int reached() const { return reached_; }

  private:
    enum class Fault { None, Overlong, NulByte };
    Fault fault(int n) const;

    std::vector<std::string> lines_;
    std::vector<Fault> faults_;
    int reached_ = 0;
};

// The readers' messages continue "Файл «a.iqx» не открыт: ", which names the file.
// "строка <n> длиннее 65536 байт"
std::string overlongLineMessage(int lineNumber);
// "строка <n> содержит нулевой байт, которого не бывает в текстовом файле"
std::string nulByteMessage(int lineNumber);

}  // namespace offdesign::files
