#pragma once
// Reader of the detailed-calculation file (*.rpd), the text output of a detailed stage-by-stage
// calculation of the cylinder at its nominal mode, written by another program.
//
// Only lines 1 to 144 are read, and of them only these (the others may hold anything):
//   1..4   header texts (the text after the first space)
//   5 z, 6 n0, 9 Pk (the second field)
//   stage lines (a first field, then one value per stage, first stage of the cylinder first):
//   30 c01, 39 w02, 57 F1, 58 F2, 59 Fdu, 72 ik, 85 Myu01, 87 Fi01, 88 Myu02, 90 Psi0,
//   92 alfa1, 95 beta2, 121 G0, 126 SumdH0, 131 d1, 132 d2, 134 B2, 135 s, 144 l2
// Values are copied character for character; no unit or separator is converted.

#include <string_view>

#include "files/read_outcome.h"

namespace offdesign::files {

inline constexpr std::string_view kDetailedFileExtension = ".rpd";

// The effects of importing a file with content `bytes` (cp1251), in file order. Value k of a
// stage line belongs to stage k (the file lists them in the flow's order); ik and SumdH0 take the
// z-th value of their lines. Stage rows Fpu, dk and e and the fields n and G/G0 are never assigned,
// so the blanking's " " stays in those rows.
// Missing lines read as empty texts. Reading stops with an error right after the assignment of
// z when line 5 does not hold a whole number ("'<text>' is not a valid integer value"); a count
// above kMaxStageCount is refused before it is assigned; a count below 1 reads no stage values
// and leaves ik and SumdH0 alone. A used line longer than kMaxLineBytes or holding a NUL byte
// stops reading there, with a message naming it (files/text_lines.h); unread lines may hold
// anything.
// The caller blanks the stage table before reading (see files/read_outcome.h).
ReadOutcome readDetailedCalculationFile(std::string_view bytes);

}  // namespace offdesign::files
