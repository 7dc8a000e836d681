/*
 * Replaces the running process by the report program. Candidate paths are built from the folder of
 * the running executable and tried in order; a failed start passes on to the next, and the message
 * at the end names the last candidate.
 */
#include "cli/report_launch.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/console_output.h"
#include "files/system_error_text.h"

#ifndef OFFDESIGN_REPORT_PROGRAM
#define OFFDESIGN_REPORT_PROGRAM "offdesign-cli-report"
#endif
// Where the package installs it, from the folder of offdesign-cli.
#ifndef OFFDESIGN_REPORT_PROGRAM_FROM_BINDIR
#define OFFDESIGN_REPORT_PROGRAM_FROM_BINDIR "../libexec/offdesign"
#endif

namespace offdesign::cli {
namespace {

std::filesystem::path thisProgramsFolder() {
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    return std::filesystem::path(std::string(path, static_cast<size_t>(length))).parent_path();
}

}  // namespace

int launchReportProgram(char* argv[]) {
    const std::filesystem::path folder = thisProgramsFolder();
    const std::vector<std::filesystem::path> candidates = {
        folder / OFFDESIGN_REPORT_PROGRAM,
        folder / OFFDESIGN_REPORT_PROGRAM_FROM_BINDIR / OFFDESIGN_REPORT_PROGRAM};
    // Remains ENOENT when no candidate is executable; otherwise it holds the cause of the last
    // failed start.
    int failure = ENOENT;
    for (const std::filesystem::path& program : candidates) {
        if (::access(program.c_str(), X_OK) != 0) continue;
        const std::string name = program.string();
        // The new program sees its own path at index 0, with the other arguments unchanged. execv
        // returns only on failure, so the line after it needs no test.
        argv[0] = const_cast<char*>(name.c_str());
        ::execv(name.c_str(), argv);
        failure = errno;
    }
    printLine(stderr, "offdesign-cli report: программа отчёта " +
                          candidates.back().lexically_normal().string() +
                          " не запускается: " + files::systemErrorText(failure));
    return 1;
}

}  // namespace offdesign::cli
