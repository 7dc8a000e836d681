#include "report/diagnosis_pages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "input/number_text.h"

namespace offdesign {
namespace {

constexpr double kCellPadding = 4;

double rowHeight(const QFont& font) { return QFontMetricsF(font).height() + 3; }

bool emptyBelowHeading(const TextGrid& table, int column) {
    for (int r = 1; r < table.rowCount(); ++r) {
        if (!table.cell(column, r).empty()) return false;
    }
    return true;
}

}  // namespace

std::vector<DiagnosisTablePage> layOutDiagnosisTables(const TextGrid& stages, const TextGrid& loads,
                                                      const QFont& font, QSizeF size,
                                                      double titleHeight) {
    std::vector<DiagnosisTablePage> pages;
    // The heading row is repeated on every page.
    const int rowsPerPage =
        std::max(1, static_cast<int>((size.height() - titleHeight) / rowHeight(font)) - 1);
    const TextGrid* tables[] = {&stages, &loads};
    for (int t = 0; t < 2; ++t) {
        const int rows = tables[t]->rowCount() - 1;
        for (int first = 1; first <= rows; first += rowsPerPage) {
            pages.push_back({t, first, std::min(rows, first + rowsPerPage - 1)});
        }
    }
    return pages;
}

void paintDiagnosisTable(QPainter& painter, const TextGrid& table, int firstRow, int lastRow,
                         const QRectF& area, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double height = rowHeight(font);
    std::vector<int> columns;
    std::vector<double> widths;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (emptyBelowHeading(table, c)) continue;
        double width = metrics.horizontalAdvance(QString::fromStdString(table.cell(c, 0)));
        for (int r = 1; r < table.rowCount(); ++r) {
            width = std::max(width,
                             metrics.horizontalAdvance(QString::fromStdString(table.cell(c, r))));
        }
        columns.push_back(c);
        widths.push_back(width + 2 * kCellPadding);
    }
    painter.save();
    painter.setFont(font);
    std::vector<int> rows{0};
    for (int r = firstRow; r <= lastRow; ++r) rows.push_back(r);
    double tableWidth = 0;
    for (const double width : widths) tableWidth += width;
    double y = area.top();
    for (const int r : rows) {
        double x = area.left();
        if (r == 0) painter.fillRect(QRectF(x, y, tableWidth, height), QColor(235, 235, 235));
        for (size_t i = 0; i < columns.size(); ++i) {
            const QString text = QString::fromStdString(table.cell(columns[i], r));
            const QRectF cell(x, y, widths[i], height);
            painter.setPen(QColor(170, 170, 170));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            const bool number = r > 0 && (parseReal(text.toStdString()) || text == "—");
            painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                             (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
            x += widths[i];
        }
        y += height;
    }
    painter.restore();
}

}  // namespace offdesign
