#pragma once
// The table of a sweep's modes on report pages: the characteristics' table (one row a mode, the
// base mode first) has some forty columns, so it is cut into parts that fit a page, the mode's
// number and G/G0 repeated on each, and a part longer than a page goes on over further pages.
// The modes' messages are left out of the table: the report lists the failures under the first
// chart and the warnings on its pages of warnings.

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "results/text_grid.h"

class QPainter;

namespace offdesign {

struct ModeTablePage {
    int firstColumn = 0, lastColumn = 0;  // the columns after the repeated ones
    int firstRow = 1, lastRow = 1;        // rows of the table (0 is its heading)
};

struct ModeTableLayout {
    int repeatedColumns = 2;     // "Режим" and "G/G0" on every page
    std::vector<double> widths;  // of every column painted, in points
    double rowHeight = 12;
    std::vector<ModeTablePage> pages;
};

// The columns painted: all but the last "Предупреждения" and "Ошибка" columns.
int paintedModeColumns(const TextGrid& table);

// The pages of `table` in `font` on an area of `size` points.
ModeTableLayout layOutModeTable(const TextGrid& table, const QFont& font, QSizeF size);

// One page of the table, from the top left of `area`.
void paintModeTablePage(QPainter& painter, const TextGrid& table, const ModeTableLayout& layout,
                        const ModeTablePage& page, const QRectF& area, const QFont& font);

}  // namespace offdesign
