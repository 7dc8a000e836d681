/*
 * Checks that a text grid keeps its texts independently of the visible column count and tolerates
 * indexes outside it.
 */
#include <gtest/gtest.h>

#include "results/text_grid.h"

namespace offdesign {
namespace {

TEST(TextGrid, KeepsTextsBeyondTheColumnCount) {
    TextGrid grid(21, 10);
    grid.setCell(8, 3, "0,5");
    grid.setColumnCount(5);
    EXPECT_EQ(grid.cell(8, 3), "0,5");
    grid.setCell(50, 1, " ");
    grid.setColumnCount(10);
    EXPECT_EQ(grid.cell(8, 3), "0,5");
    EXPECT_EQ(grid.cell(50, 1), " ");
}

TEST(TextGrid, ReadsUnwrittenAndNegativeCellsAsEmpty) {
    TextGrid grid(3, 3);
    EXPECT_EQ(grid.cell(2, 2), "");
    grid.setCell(-1, 0, "x");
    EXPECT_EQ(grid.cell(-1, 0), "");
    // A negative count becomes zero, so callers may pass a computed count unchecked.
    grid.setColumnCount(-7);
    EXPECT_EQ(grid.columnCount(), 0);
}

}  // namespace
}  // namespace offdesign
