#pragma once
// Turns a detailed-calculation file into an input data file, as importing it into a freshly
// blanked input sheet and saving that sheet would.

#include <string_view>

#include "files/cp1251_line_writer.h"

namespace offdesign::files {

// The input data file (bytes) for the content of a detailed-calculation file. The sheet starts
// empty with a blanked stage table, so the rows that the import leaves blank (Fpu, dk, e) become
// empty fields, and n, G/G0 and the header fields the file lacks stay empty.
// Errors: the import's error (bad or too large stage count, overlong line) or the writer's; no
// bytes then.
ComposedFile convertDetailedToInputFile(std::string_view detailedBytes);

}  // namespace offdesign::files
