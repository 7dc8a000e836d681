#pragma once
// Subcommands of offdesign-cli. Each takes the arguments after its own name and returns the
// process exit status; errors go to standard error.

#include "cli/command_opening.h"

namespace offdesign::cli {

int runSteamCommand(const Arguments& args);
int runImportCommand(const Arguments& args);
int runCalcCommand(const Arguments& args);
int runSweepCommand(const Arguments& args);
int runDiagnoseCommand(const Arguments& args);
#ifdef OFFDESIGN_WITH_REPORT
int runReportCommand(const Arguments& args);
#endif

}  // namespace offdesign::cli
