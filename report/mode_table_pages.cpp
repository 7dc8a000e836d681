/*
 * Splits a wide table of modes into pages by columns and by rows, and paints one of these pages.
 * layOutModeTable measures the columns and records widths, row height and page ranges in a
 * ModeTableLayout. paintModeTablePage relies on these figures without measuring again, so it needs
 * the same table and font that the layout was made with.
 */
#include "report/mode_table_pages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <string_view>

namespace offdesign {
namespace {

constexpr double kPadding = 3;

// Blanks around a cell's text are dropped, so they neither widen a column nor shift right-aligned
// text.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed();
}

}  // namespace

int paintedModeColumns(const TextGrid& table) {
    int columns = table.columnCount();
    // The order counts, as the last remaining column is compared each time. A table ending in
    // "Предупреждения", "Ошибка" loses both; with the two swapped it would lose just
    // "Предупреждения".
    for (const char* messages : {"Ошибка", "Предупреждения"}) {
        if (columns > 0 && table.cell(columns - 1, 0) == messages) --columns;
    }
    return columns;
}

ModeTableLayout layOutModeTable(const TextGrid& table, const QFont& font, QSizeF size) {
    ModeTableLayout layout;
    const QFontMetricsF metrics(font);
    layout.rowHeight = metrics.height() + 4;
    const int columns = paintedModeColumns(table);
    // A table narrower than the two repeated columns repeats those it has, which keeps the indexes
    // into `widths` valid.
    layout.repeatedColumns = std::min(layout.repeatedColumns, columns);
    for (int column = 0; column < columns; ++column) {
        double width = 0;
        for (int row = 0; row < table.rowCount(); ++row) {
            width = std::max(width, metrics.horizontalAdvance(text(table.cell(column, row))));
        }
        // No column is wider than half the page: a longer text is cut, not the page overrun.
        layout.widths.push_back(std::min(width + 2 * kPadding, size.width() / 2));
    }
    double repeatedWidth = 0;
    for (int column = 0; column < layout.repeatedColumns; ++column) {
        repeatedWidth += layout.widths[static_cast<size_t>(column)];
    }
    // At least one row a page, or the row loop below would not advance.
    const int rowsPerPage =
        std::max(1, static_cast<int>(size.height() / layout.rowHeight) - 1);  // heading
    int first = layout.repeatedColumns;
    do {  // a table of the repeated columns alone still prints once
        int last = first;
        // The first column of a part is taken whether it fits or not, so each part makes progress.
        // With 70 points of repeated columns, further columns of 100 and a page of 500, the sum
        // goes 170, 270, 370, 470, and the part ends after four.
        double used =
            repeatedWidth + (first < columns ? layout.widths[static_cast<size_t>(first)] : 0);
        while (last + 1 < columns &&
               used + layout.widths[static_cast<size_t>(last + 1)] <= size.width()) {
            used += layout.widths[static_cast<size_t>(++last)];
        }
        for (int row = 1; row < table.rowCount(); row += rowsPerPage) {
            // With no column beyond the repeated ones, `first` equals `columns`, and the limit
            // makes lastColumn smaller than firstColumn: an empty range, for which the repeated
            // columns alone are painted.
            layout.pages.push_back({first, std::min(last, columns - 1), row,
                                    std::min(table.rowCount() - 1, row + rowsPerPage - 1)});
        }
        first = last + 1;
    } while (first < columns);
    return layout;
}

void paintModeTablePage(QPainter& painter, const TextGrid& table, const ModeTableLayout& layout,
                        const ModeTablePage& page, const QRectF& area, const QFont& font) {
    painter.save();
    painter.setFont(font);
    std::vector<int> columns;
    for (int column = 0; column < layout.repeatedColumns; ++column) columns.push_back(column);
    for (int column = page.firstColumn; column <= page.lastColumn; ++column) {
        // A range that overlaps the repeated columns does not paint them twice.
        if (column >= layout.repeatedColumns) columns.push_back(column);
    }
    std::vector<int> rows = {0};
    for (int row = page.firstRow; row <= page.lastRow; ++row) rows.push_back(row);
    const QFontMetricsF metrics(font);
    double y = area.top();
    for (const int row : rows) {
        double x = area.left();
        for (const int column : columns) {
            const double width = layout.widths[static_cast<size_t>(column)];
            const QRectF cell(x, y, width, layout.rowHeight);
            if (row == 0 || column < layout.repeatedColumns) {
                painter.fillRect(cell, QColor(236, 236, 236));
            }
            painter.setPen(QPen(QColor(130, 130, 130), 0.5));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            const QRectF inner = cell.adjusted(kPadding, 0, -kPadding, 0);
            // A column limited to half the page may hold longer text, which is cut with an
            // ellipsis at the cell's inner width.
            const QString shown =
                metrics.elidedText(text(table.cell(column, row)), Qt::ElideRight, inner.width());
            painter.drawText(
                inner, (row == 0 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter, shown);
            x += width;
        }
        y += layout.rowHeight;
    }
    painter.restore();
}

}  // namespace offdesign
