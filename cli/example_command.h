#pragma once
// offdesign-cli example: a built-in example written out as an input data file, so that a user
// (and the package, which installs both) has a file to open before typing anything.

#include "cli/command_opening.h"

namespace offdesign::cli {

int runExampleCommand(const Arguments& args);

}  // namespace offdesign::cli
