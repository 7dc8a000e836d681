#pragma once
// The numbering and sizing that all three sheets share.
//
// Stage columns run against the flow: grid column 4 holds the last stage and is headed z, the
// last column holds stage 1.

#include "results/text_grid.h"

namespace offdesign {

// Row numbers "1".."rowCount-1" into column 0, and columnCount - j into the heading of every
// stage column j.
void numberSheet(TextGrid& sheet);

// The stage-count rule for one sheet: z + 4 columns (never fewer than the four fixed ones, so a
// count below 1 leaves no stage column) and the stage headings z + 4 - j.
void applyStageCount(TextGrid& sheet, int stageCount);

}  // namespace offdesign
