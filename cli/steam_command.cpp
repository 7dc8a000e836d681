#include <cstdio>

#include "cli/commands.h"

namespace offdesign::cli {

int runSteamCommand(const Arguments&) {
    std::fputs("offdesign-cli steam: not available yet\n", stderr);
    return 2;
}

}  // namespace offdesign::cli
