#pragma once
// Reader of the input data file (*.iqx); the layout is in files/input_file_format.h.

#include <string_view>

#include "files/read_outcome.h"

namespace offdesign::files {

// The effects of opening a file with content `bytes` (cp1251), in this order:
//   lines 1..4: the text after the first space of the line into the four header fields;
//   lines 5..11: the second field of the line into Pk, n0, z, ik, n, SumdH0 and G/G0;
//   lines 12..31: for z stages, field k + 1 of line 11 + r into row r of stage z + 1 - k.
// Line numbers and words behind the values are never read; lines after line 31 are ignored.
// Reading stops with an error (Russian, naming the line; the caller names the file):
// right after the assignment of z when line 7 does not hold a whole number; before the
// assignment for a count above kMaxStageCount (the sheets are never sized by it); before a line
// it uses that the file does not reach ("файл обрывается после строки 20 из 31: нет строк
// 21–31 (с «dk» таблицы ступеней по «s» таблицы ступеней)"), since a file cut short is damaged,
// not one of empty values, or that is longer than kMaxLineBytes or holds a NUL byte
// (files/text_lines.h). A count below 1 reads no stage lines.
// The caller blanks the stage table before reading (see files/read_outcome.h).
ReadOutcome readInputDataFile(std::string_view bytes);

}  // namespace offdesign::files
