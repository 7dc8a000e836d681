#pragma once
// The flow-path diagnosis in the report: a page with the bars of the area changes and the answer
// in words, a page of the pressures along the flow path, then the table of the stages and the
// table of what was measured and calculated, each going on over further pages when long. A table
// leaves out its columns that hold nothing below the heading (the rows' own factors where no gap
// pressure was measured).

#include <QPainter>
#include <QSizeF>
#include <vector>

#include "session/report_content.h"

namespace offdesign {

struct DiagnosisTablePage {
    int table = 0;                  // 0: the stages, 1: measured and calculated
    int firstRow = 1, lastRow = 1;  // rows of the table (0 is its heading, repeated on each page)
};

// The pages of content.diagnosis's two tables on pages of `size` points.
std::vector<DiagnosisTablePage> layOutDiagnosisTables(const ReportContent& content, QSizeF size);

// The page of the bars (`shown` 0), of the pressures (1) or of a history of dated tests
// ("Динамика", 2: the charts, the table of the trends and the flagged ones in words), under the
// line that says what the fit took the instruments' uncertainties to be.
void paintDiagnosisPage(QPainter& painter, const ReportContent& content, int shown, QSizeF size);

// One page of one of the tables.
void paintDiagnosisTablePage(QPainter& painter, const ReportContent& content,
                             const DiagnosisTablePage& page, QSizeF size);

}  // namespace offdesign
