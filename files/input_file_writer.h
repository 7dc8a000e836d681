#pragma once
// Writer of the input data file (*.iqx); the layout is in files/input_file_format.h.

#include <filesystem>

#include "files/cp1251_line_writer.h"
#include "files/text_file_io.h"
#include "input/input_data.h"

namespace offdesign::files {

// The 31 lines of the file for stage columns 4..z+3; `z` is the caller's conversion of the
// stage-count field, made before its save dialog opens. A z below 1 writes no stage values.
// Values on lines 5 to 31 lose the blanks at their ends (a blanked cell becomes an empty field);
// header texts are written whole.
// Errors, naming the field or cell, and no bytes: z above kMaxStageCount; a character that
// cp1251 cannot hold; a line break or a NUL byte in any text; a space inside a value of lines 5 to
// 31, which the reader would take for the end of the value and shift the rest of the line.
ComposedFile composeInputDataFile(const InputDataSet& data, int z);

// Composes the file and writes it atomically under `chosen` with its extension forced to ".iqx".
SaveOutcome saveInputDataFile(const std::filesystem::path& chosen, const InputDataSet& data, int z);

}  // namespace offdesign::files
