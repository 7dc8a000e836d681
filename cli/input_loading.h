#pragma once
// The input data set of a file, as the window's open command leaves the sheet.

#include <optional>
#include <string>

#include "input/input_data.h"

namespace offdesign::cli {

// Reads FILE.iqx after the stage-table blanking, as the window does; a file that cannot be read
// or a stage count it refuses prints the message on standard error and gives nothing.
std::optional<InputDataSet> loadInputFile(const std::string& name);

// The built-in example `example` (1 or 2, its flow texts with `decimalSeparator`) when it is
// not 0, the file otherwise.
std::optional<InputDataSet> loadInput(const std::optional<std::string>& file, int example,
                                      char decimalSeparator);

}  // namespace offdesign::cli
