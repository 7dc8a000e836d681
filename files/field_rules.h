#pragma once
// The two rules by which the file readers pick values out of a line.
//
// Fields are separated by single spaces and nothing else. The rules are deliberately naive: a
// line with fewer fields than the reader asks for yields its last field again and again (a text
// without a space is its own tail), and two spaces in a row make an empty field. Files written
// by other programs rely on exactly these rules, so they are kept as they are.

#include <string_view>

namespace offdesign::files {

// Everything before the first space; the whole text when it holds no space.
std::string_view headOf(std::string_view text);

// Everything after the first space; the whole text when it holds no space.
std::string_view tailOf(std::string_view text);

// Walks the values of a line that begins with one field of its own (a line number or a name):
// the k-th call of next() gives field k + 1 under the head and tail rules.
class LineValues {
  public:
    explicit LineValues(std::string_view line) : rest_(line) {}
    std::string_view next();

  private:
    std::string_view rest_;
};

}  // namespace offdesign::files

namespace offdesign::files {

// The text a writer puts into a value field (lines 5 and on): blanks at either end dropped, so
// that a cell that holds only blanks, as the stage-table blanking leaves it, becomes an empty
// field and the values after it stay in their columns. The calculation ignores such blanks, so
// nothing of the value is lost.
std::string_view asFieldValue(std::string_view text);

}  // namespace offdesign::files
