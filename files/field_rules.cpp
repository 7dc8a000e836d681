/*
 * Picks values out of a line by its first space and trims texts bound for a file, returning views
 * into the caller's text, which must outlive them.
 */
#include "files/field_rules.h"

namespace offdesign::files {

std::string_view headOf(std::string_view text) {
    const auto space = text.find(' ');
    return space == std::string_view::npos ? text : text.substr(0, space);
}

std::string_view tailOf(std::string_view text) {
    const auto space = text.find(' ');
    return space == std::string_view::npos ? text : text.substr(space + 1);
}

std::string_view LineValues::next() {
    // For "5 a b" the first call leaves "a b" and gives "a"; the second gives "b", as does any
    // later one.
    rest_ = tailOf(rest_);
    return headOf(rest_);
}

}  // namespace offdesign::files

namespace offdesign::files {

std::string_view asFieldValue(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace offdesign::files
