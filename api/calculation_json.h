#pragma once
// The JSON of a calculation, the machine format of `offdesign-cli calc --format json` and of the
// page's engine: the rows described once, then every stage column the run reported with its
// numbers (the shortest digits that read back to the same double, in the sheets' units) and its
// texts as the sheets show them, the warnings, and where a failed run stopped.

#include <string>

#include "session/command_outcome.h"
#include "session/document.h"

namespace offdesign {

// {"format_version", "stages", "main_rows", "additional_rows", "columns": [{"stage", "column",
// "main", "main_text", "additional", "additional_text"}], "warnings", "error", "error_kind",
// "error_stage", "error_pass"}, columns in the sheets' order (the last stage first), and a line
// end. `document` without a run (its file could not be read) gives null stages and no columns.
std::string calculationJson(const Document& document, const CommandOutcome& outcome);

}  // namespace offdesign
