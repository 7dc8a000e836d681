#pragma once
// Texts written whole to a stream: a message may quote a text that holds a NUL byte, and the C
// string functions would end it there.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace offdesign::cli {

// `text` byte for byte.
void printText(std::FILE* out, std::string_view text);

// `text` byte for byte, then a line end.
void printLine(std::FILE* out, std::string_view text);

// The input data set's warnings on standard error, one a line: "Предупреждение: <message>".
void printWarnings(const std::vector<std::string>& messages);

}  // namespace offdesign::cli
