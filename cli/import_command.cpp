// offdesign-cli import: a detailed-calculation file (*.rpd) into an input data file (*.iqx).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "files/detailed_to_input.h"
#include "files/input_file_format.h"
#include "files/text_file_io.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "usage: offdesign-cli import FILE.rpd -o FILE.iqx\n"
    "\n"
    "Imports a detailed-calculation file into a new input data file, as the window's import\n"
    "command followed by its save command would: header texts, z, n0, Pk, ik, SumdH0 and\n"
    "seventeen stage rows. Rows Fpu, dk and e and the fields n and G/G0 stay empty, for the\n"
    "user to fill in. The output's extension is forced to .iqx; an existing file is replaced\n"
    "only once the new one is complete.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file or its content failed, 2 on bad usage.\n";

struct ImportOptions {
    std::string input;
    std::string output;
};

std::optional<ImportOptions> parseOptions(const Arguments& args) {
    std::optional<std::string> input;
    std::optional<std::string> output;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "offdesign-cli import: %s needs a file name\n", a.c_str());
                return std::nullopt;
            }
            output = args[++i];
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "offdesign-cli import: unknown option '%s'\n", a.c_str());
            return std::nullopt;
        } else if (!input) {
            input = a;
        } else {
            std::fprintf(stderr, "offdesign-cli import: more than one input file\n");
            return std::nullopt;
        }
    }
    if (!input || !output) {
        std::fputs("offdesign-cli import: give FILE.rpd and -o FILE.iqx\n", stderr);
        return std::nullopt;
    }
    return ImportOptions{*input, *output};
}

}  // namespace

int runImportCommand(const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    const std::optional<ImportOptions> options = parseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const files::FileContent content = files::readWholeFile(options->input);
    if (content.error) {
        std::fprintf(stderr, "offdesign-cli import: %s\n", content.error->c_str());
        return 1;
    }
    const files::ComposedFile file = files::convertDetailedToInputFile(content.bytes);
    if (file.error) {
        std::fprintf(stderr, "offdesign-cli import: %s: %s\n", options->input.c_str(),
                     file.error->c_str());
        return 1;
    }
    const std::filesystem::path target =
        files::withForcedExtension(options->output, files::input_file::kExtension);
    if (const auto error = files::writeFileAtomically(target, file.bytes)) {
        std::fprintf(stderr, "offdesign-cli import: %s\n", error->c_str());
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
