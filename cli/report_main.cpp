// offdesign-cli-report: the report command of offdesign-cli in a program of its own, the one
// part of the tool that links Qt; offdesign-cli report starts it with its own arguments.
#include <cstdio>
#include <string>

#include "cli/commands.h"

int main(int argc, char* argv[]) {
    if (argc < 2 || std::string(argv[1]) != "report") {
        std::fputs("offdesign-cli-report: запускается командой «offdesign-cli report»\n", stderr);
        return 2;
    }
    return offdesign::cli::runReportCommand(offdesign::cli::Arguments(argv + 2, argv + argc));
}
