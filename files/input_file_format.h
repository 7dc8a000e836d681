#pragma once
// Layout of the input data file (*.iqx), shared by its reader and writer and, for lines 1 to 11,
// by the results file, whose first eleven lines are laid out the same way. Which line holds
// which field or stage row, and the words beside it, are in the tables of input/input_field.h
// and input/stage_row.h.
//
// 31 lines of cp1251 text, each ended by CR LF. Every line begins with its number and one space;
// the numbers and the words behind the values are for a human reader and are never read back.
//   lines 1..4   "<n> <header text>"            (the text may hold spaces)
//   lines 5..11  "<n> <value> <caption> <symbol>=[ <unit>]"
//   lines 12..31 "<n> <value> <value> ... <value> <label>": row n - 11 of the stage table, one
//                value per stage, from the last stage (z) to the first.

#include <string_view>

#include "input/input_data.h"
#include "input/input_field_id.h"
#include "input/stage_row.h"

namespace offdesign::files::input_file {

inline constexpr std::string_view kExtension = ".iqx";
inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr int kLineCount = 31;
inline constexpr int kFirstHeaderLine = 1;
inline constexpr int kFirstFlowLine = 5;
inline constexpr int kFirstStageLine = stageRowFileLine(1);

static_assert(kFirstFlowLine == kFirstHeaderLine + static_cast<int>(InputField::Pk));
static_assert(kFirstStageLine == kFirstHeaderLine + kInputFieldCount);
static_assert(kLineCount == stageRowFileLine(kStageRowCount));

}  // namespace offdesign::files::input_file
