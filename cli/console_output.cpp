/*
 * Passes each text's size to fwrite, so its length and not a terminator decides where it ends; the
 * other printers build on printText.
 */
#include "cli/console_output.h"

namespace offdesign::cli {

void printText(std::FILE* out, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), out);
}

void printLine(std::FILE* out, std::string_view text) {
    printText(out, text);
    std::fputc('\n', out);
}

void printWarnings(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) printLine(stderr, "Предупреждение: " + message);
}

}  // namespace offdesign::cli
