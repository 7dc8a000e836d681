#pragma once
// The flow-path diagnosis in the report: a page with the bars of the area changes and the answer
// in words, a page of the pressures along the flow path, then the table of the stages and the
// table of what was measured and calculated, each going on over further pages when long. A table
// leaves out its columns that hold nothing below the heading (the rows' own factors where no gap
// pressure was measured).

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "results/text_grid.h"

class QPainter;

namespace offdesign {

struct DiagnosisTablePage {
    int table = 0;                  // 0: the stages, 1: measured and calculated
    int firstRow = 1, lastRow = 1;  // rows of the table (0 is its heading, repeated on each page)
};

// The pages of the two tables in `font` on an area of `size` points, each page below a title
// line `titleHeight` high.
std::vector<DiagnosisTablePage> layOutDiagnosisTables(const TextGrid& stages, const TextGrid& loads,
                                                      const QFont& font, QSizeF size,
                                                      double titleHeight);

// The rows of one page, the heading first, from the top left of `area`: numbers right-aligned.
void paintDiagnosisTable(QPainter& painter, const TextGrid& table, int firstRow, int lastRow,
                         const QRectF& area, const QFont& font);

}  // namespace offdesign
