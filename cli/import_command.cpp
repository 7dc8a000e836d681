#include <cstdio>

#include "cli/commands.h"

namespace offdesign::cli {

int runImportCommand(const Arguments&) {
    std::fputs("offdesign-cli import: not available yet\n", stderr);
    return 2;
}

}  // namespace offdesign::cli
