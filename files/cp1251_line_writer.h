#pragma once
// Builds a cp1251 text file line by line from UTF-8 texts, naming the field that cannot be
// written.

#include <optional>
#include <string>
#include <string_view>

namespace offdesign::files {

// The bytes of a whole file, or why it cannot be written.
struct ComposedFile {
    std::string bytes;                 // empty when error is set
    std::optional<std::string> error;  // Russian, names the field
};

class Cp1251LineWriter {
  public:
    // Appends a value; `subject` names its field at the start of a message ("Поле «Проект»",
    // "Ячейка G0 ступени 3").
    // A character that cp1251 lacks, a byte that is not UTF-8, a line break or a NUL byte inside
    // the value records an error naming the field; every later call then does nothing.
    void appendValue(std::string_view utf8, std::string_view subject);
    // Appends one of the format's own texts (labels, line numbers, separators).
    void appendText(std::string_view utf8);
    void appendLineNumber(int lineNumber);  // "<n> "
    void endLine();                         // CR LF
    // Records an error of the caller's own; the first error recorded is kept.
    void fail(std::string message);

    bool failed() const { return error_.has_value(); }
    const std::optional<std::string>& error() const { return error_; }
    // The file's bytes, or the first error and no bytes.
    ComposedFile finish();

  private:
    std::string bytes_;
    std::optional<std::string> error_;
};

}  // namespace offdesign::files
