#include "files/cp1251_line_writer.h"

#include "files/cp1251.h"

namespace offdesign::files {

void Cp1251LineWriter::appendValue(std::string_view utf8, std::string_view subject) {
    if (failed()) return;
    // A line break inside a value would split its line and shift every later line of the file.
    if (utf8.find_first_of("\r\n") != std::string_view::npos) {
        error_ = std::string(subject) + " содержит перевод строки; файл не записан.";
        return;
    }
    // The readers refuse a line with a NUL byte, so a file that held one could not be opened.
    if (utf8.find('\0') != std::string_view::npos) {
        error_ = std::string(subject) + " содержит нулевой байт; файл не записан.";
        return;
    }
    Cp1251Encoding encoded = encodeCp1251(utf8);
    if (encoded.failure) {
        error_ = std::string(subject) + " содержит " + describeUnencodable(utf8, *encoded.failure) +
                 "; файл не записан.";
        return;
    }
    bytes_ += encoded.bytes;
}

void Cp1251LineWriter::appendText(std::string_view utf8) {
    if (failed()) return;
    // The format's own texts are all in cp1251; a failure here is a fault of this program.
    Cp1251Encoding encoded = encodeCp1251(utf8);
    if (encoded.failure) {
        error_ = "Внутренняя ошибка: текст формата файла не в кодировке Windows-1251.";
        return;
    }
    bytes_ += encoded.bytes;
}

void Cp1251LineWriter::appendLineNumber(int lineNumber) {
    if (failed()) return;
    bytes_ += std::to_string(lineNumber);
    bytes_ += ' ';
}

void Cp1251LineWriter::fail(std::string message) {
    if (!failed()) error_ = std::move(message);
}

ComposedFile Cp1251LineWriter::finish() {
    if (failed()) return {{}, error_};
    return {std::move(bytes_), std::nullopt};
}

void Cp1251LineWriter::endLine() {
    if (failed()) return;
    bytes_ += "\r\n";
}

}  // namespace offdesign::files
