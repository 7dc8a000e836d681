#pragma once
// UTF-8 as the program's texts hold it, strictly: the shortest form only, no surrogates, nothing
// above U+10FFFF. Texts from outside (a file name, a file's bytes) may be anything; what goes
// on into a format that must be UTF-8 (JSON) goes through here.

#include <cstddef>
#include <string>
#include <string_view>

namespace offdesign::files {

struct Utf8Character {
    char32_t codePoint;
    std::size_t length;  // bytes; 0 when the bytes at that place are not valid UTF-8
};

// The character that starts at byte `at` (< text.size()) of `text`.
Utf8Character decodeUtf8At(std::string_view text, std::size_t at);

// Whether every byte of `text` belongs to a valid character.
bool isValidUtf8(std::string_view text);

// `text` with each byte that does not belong to a valid character replaced by U+FFFD, the
// replacement character: valid UTF-8 comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace offdesign::files
