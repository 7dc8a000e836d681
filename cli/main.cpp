#include <cstdio>
#include <string>

#include "cli/commands.h"

namespace offdesign::cli {

bool asksForHelp(const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

}  // namespace offdesign::cli

namespace {

void printUsage(std::FILE* out) {
    std::fputs(
        "usage: offdesign-cli COMMAND [ARGS]\n"
        "\n"
        "commands:\n"
        "  calc FILE.iqx|--example N  the off-design calculation, both results sheets\n"
        "  sweep FILE.iqx|--example N --flow A:B:S [--speed A:B:S] [--format csv|json]\n"
        "                             off-design characteristics over a range of modes\n"
        "  import FILE.rpd -o FILE.iqx  a detailed-calculation file to an input data file\n"
        "  steam OPERATION A B        one property operation, SI units\n"
        "  steam state --p P --h H    the whole state (also --p/--s, --h/--s, --p/--T)\n"
        "\n"
        "offdesign-cli COMMAND --help explains a command.\n",
        out);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    const offdesign::cli::Arguments args(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(stdout);
        return 0;
    }
    if (command == "steam") return offdesign::cli::runSteamCommand(args);
    if (command == "calc") return offdesign::cli::runCalcCommand(args);
    if (command == "sweep") return offdesign::cli::runSweepCommand(args);
    if (command == "import") return offdesign::cli::runImportCommand(args);
    std::fprintf(stderr, "offdesign-cli: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return 2;
}
