#pragma once
// offdesign-cli report runs in a program of its own, offdesign-cli-report, the only part of the
// tool that links Qt: every other command starts without loading Qt's libraries, which cost a
// run of the tool ten times the work of its answer.

namespace offdesign::cli {

// Replaces this process by the report program with the same arguments (argv[1] is "report"), so
// that its output and exit status are the command's own. Looks for it beside this program (the
// build tree) and where the package installs it; returns only when it cannot be started, with
// status 1 and the cause on standard error.
int launchReportProgram(char* argv[]);

}  // namespace offdesign::cli
