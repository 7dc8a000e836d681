/*
 * Paints the flow-path diagnosis on the report's pages: charts with text or a table under them,
 * and the two long tables cut into pages. layOutDiagnosisTables first divides the tables into row
 * ranges, and paintDiagnosisTablePage later paints one range. Both build the tables anew from the
 * content, so they need the same content and page size for the ranges to fit. paintTitle heads
 * each page, and paintTableRows draws the trends as well as the two long tables. Apart from
 * paintTitle, the painting needs content.diagnosis to be set.
 */
#include "report/diagnosis_pages.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

#include "charts/chart_painting.h"
#include "input/number_text.h"
#include "report/page_style.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagnosis_tables.h"

namespace offdesign {
namespace {

using namespace report;

// Layout and painting both take the row height from here. If they differed, the rows counted for a
// page would no longer fill the height they are painted in.
double rowHeight(const QFont& font) { return QFontMetricsF(font).height() + 3; }

// Row 0 is the heading and is skipped, so in a table with no other rows every column counts as
// empty.
bool emptyBelowHeading(const TextGrid& table, int column) {
    for (int r = 1; r < table.rowCount(); ++r) {
        if (!table.cell(column, r).empty()) return false;
    }
    return true;
}

// The tables of the diagnosis, as the window shows them.
struct DiagnosisTexts {
    TextGrid stages{1, 1}, loads{1, 1};
};

// Dereferences the diagnosis without a check, so the caller must know there is one.
DiagnosisTexts diagnosisTexts(const ReportContent& content) {
    return {diagnosisStageTable(*content.diagnosis, content.decimalSeparator),
            diagnosisLoadTable(*content.diagnosis, content.decimalSeparator)};
}

// The rows of one page, the heading first, from the top left of `area`: numbers right-aligned.
void paintTableRows(QPainter& painter, const TextGrid& table, int firstRow, int lastRow,
                    const QRectF& area, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double height = rowHeight(font);
    std::vector<int> columns;
    std::vector<double> widths;
    for (int c = 0; c < table.columnCount(); ++c) {
        // Emptiness is judged over the whole table, not this page's rows, so a column does not
        // come and go between pages.
        if (emptyBelowHeading(table, c)) continue;
        double width = metrics.horizontalAdvance(text(table.cell(c, 0)));
        // The widths too are taken over all rows, which keeps the columns in line from page to
        // page.
        for (int r = 1; r < table.rowCount(); ++r) {
            width = std::max(width, metrics.horizontalAdvance(text(table.cell(c, r))));
        }
        columns.push_back(c);
        widths.push_back(width + 2 * kCellPadding);
    }
    double tableWidth = 0;
    for (const double width : widths) tableWidth += width;
    painter.save();
    painter.setFont(font);
    // The heading goes before the page's own rows: for rows 41 to 80 the list is 0, 41, ..., 80.
    // When lastRow is below firstRow, only the heading is painted.
    std::vector<int> rows{0};
    for (int r = firstRow; r <= lastRow; ++r) rows.push_back(r);
    double y = area.top();
    for (const int r : rows) {
        double x = area.left();
        // The grey band is laid down before the row's cells, or it would cover their borders and
        // words.
        if (r == 0) painter.fillRect(QRectF(x, y, tableWidth, height), QColor(235, 235, 235));
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string& cellText = table.cell(columns[i], r);
            const QRectF cell(x, y, widths[i], height);
            painter.setPen(QColor(170, 170, 170));
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            // A lone dash is aligned like a number so that it stands under the column's figures.
            // The heading stays on the left even if its text would parse as a number.
            const bool number = r > 0 && (parseReal(cellText) || cellText == "—");
            painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                             (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             text(cellText));
            x += widths[i];
        }
        y += height;
    }
    painter.restore();
}

// "Диагностика проточной части (σ давлений 0,1 % показания, σ i0 1 кДж/кг)" (", σ t 0,5 К"
// where temperatures were measured) and `after` above
// each of its pages.
void paintTitle(QPainter& painter, const ReportContent& content, QSizeF size,
                const QString& after) {
    painter.save();
    painter.setFont(sizedFont(kTextFontSize, true));
    painter.setPen(Qt::black);
    const ModelSettings& sigmas = content.diagnosisSigmas;
    const char decimalSeparator = content.decimalSeparator;
    // The thermometers' uncertainty only where the fit compared temperatures.
    bool temperatures = false;
    // The title can do without a diagnosis: the temperature part is then left out.
    if (content.diagnosis) {
        for (const LoadDiagnosis& load : content.diagnosis->loads) {
            for (const ObservationComparison& c : load.comparisons) {
                // Temperatures are recognised by their unit, and one such comparison in any load
                // is enough.
                temperatures = temperatures || measurementUnit(c.quantity) == "°C";
            }
        }
    }
    painter.drawText(
        QRectF(0, 0, size.width(), kChartTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        "Диагностика проточной части (σ давлений " +
            text(numberText(sigmas.pressureSigmaPercent, 6, decimalSeparator)) +
            " % показания, σ i0 " + text(numberText(sigmas.enthalpySigma, 6, decimalSeparator)) +
            " кДж/кг" +
            (temperatures
                 ? ", σ t " + text(numberText(sigmas.temperatureSigma, 6, decimalSeparator)) + " К)"
                 : QString(")")) +
            after);
    painter.restore();
}

}  // namespace

std::vector<DiagnosisTablePage> layOutDiagnosisTables(const ReportContent& content, QSizeF size) {
    const DiagnosisTexts texts = diagnosisTexts(content);
    std::vector<DiagnosisTablePage> pages;
    // The heading row is repeated on every page.
    const double height = size.height() - kFooterHeight - kTableTitleHeight;
    // One row is taken off for the heading: a height of 500 with rows of 12 holds 41, so 40 are
    // left for data. The minimum of 1 keeps the loop below moving forward on a very small page.
    const int rowsPerPage =
        std::max(1, static_cast<int>(height / rowHeight(sizedFont(kTableFontSize))) - 1);
    const TextGrid* tables[] = {&texts.stages, &texts.loads};
    for (int t = 0; t < 2; ++t) {
        const int rows = tables[t]->rowCount() - 1;
        // With 95 rows and 40 to a page the ranges are 1-40, 41-80 and 81-95. A table with only a
        // heading gets no page.
        for (int first = 1; first <= rows; first += rowsPerPage) {
            pages.push_back({t, first, std::min(rows, first + rowsPerPage - 1)});
        }
    }
    return pages;
}

namespace {

// "Динамика": the history's charts, under them the table of the trends (their patterns in the
// sentences that follow it, which a table column would make too wide for the page).
void paintHistoryPage(QPainter& painter, const ReportContent& content, QSizeF size) {
    const Diagnosis& d = *content.diagnosis;
    const char decimalSeparator = content.decimalSeparator;
    paintTitle(painter, content, size, ": динамика по испытаниям");
    const TextGrid trends = diagnosisTrendTable(d, decimalSeparator);
    // Copies all but the last column. The constructor takes rows before columns, while cell and
    // setCell take the column first.
    TextGrid table(trends.rowCount(), trends.columnCount() - 1);
    for (int r = 0; r < trends.rowCount(); ++r) {
        for (int c = 0; c + 1 < trends.columnCount(); ++c) table.setCell(c, r, trends.cell(c, r));
    }
    QStringList lines;
    for (const StageTrend& trend : d.trends) {
        if (trend.flagged) lines << text(trendSentence(trend, decimalSeparator));
    }
    const QFont font = sizedFont(kTextFontSize);
    const QFont tableFont = sizedFont(kTableFontSize);
    const QFontMetricsF metrics(font);
    const double tableHeight = trends.rowCount() * rowHeight(tableFont);
    // Two lines are set aside for each sentence, as a long one may wrap: three sentences reserve
    // six lines. This is an estimate, not a measurement of the wrapped text.
    const double textHeight = static_cast<double>(lines.size()) * metrics.height() * 2;
    // Of the 12 extra, 6 separate the table from the sentences and 6 remain above the footer.
    const double below = tableHeight + textHeight + 12;
    const HistoryCharts charts = historyCharts(d, decimalSeparator);
    painter.save();
    // The origin moves down past the title while `size` is still the whole page, so the title's
    // height is added to `below` in the chart call.
    painter.translate(0, kChartTitleHeight);
    paintScaledChart(
        painter, size,
        [&](Canvas& canvas, const Rect& area) {
            paintHistory(canvas, area, charts, decimalSeparator);
        },
        below + kChartTitleHeight);
    painter.restore();
    // The restore has undone the shift, so this is counted from the page's top: a page of 800 with
    // a footer of 20 and 250 below the chart puts the table at 530. It must use the same `below`
    // as the chart.
    const double top = size.height() - kFooterHeight - below;
    // Without trends the last row is 0, and the heading stands alone.
    paintTableRows(painter, table, 1, table.rowCount() - 1,
                   QRectF(0, top, size.width(), tableHeight), tableFont);
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF textArea(0, top + tableHeight + 6, size.width(), textHeight);
    painter.drawText(textArea, Qt::TextWordWrap, lines.join('\n'));
    painter.restore();
}

}  // namespace

void paintDiagnosisPage(QPainter& painter, const ReportContent& content, int shown, QSizeF size) {
    // The history page has its own layout. After this, 0 means the bars and any other value the
    // pressures.
    if (shown == 2) {
        paintHistoryPage(painter, content, size);
        return;
    }
    const Diagnosis& d = *content.diagnosis;
    const char decimalSeparator = content.decimalSeparator;
    paintTitle(painter, content, size, shown == 0 ? QString() : QString(": давления"));
    // Under the bars, the answer in words: the fit, then the flagged stages.
    const QFont font = sizedFont(kTextFontSize);
    const QFontMetricsF metrics(font);
    // Trimming drops a closing line break, which would otherwise add an empty line and take height
    // from the chart. The pressures page has no lines, so the loop at the end draws nothing there.
    const QStringList lines =
        shown == 0
            ? text(diagnosisOverview(d, decimalSeparator) + diagnosisSummary(d, decimalSeparator))
                  .trimmed()
                  .split('\n')
            : QStringList();
    // Four lines of height 12 take 54 with the gap of 6. Lines are not wrapped here, so each
    // counts once.
    const double below = static_cast<double>(lines.size()) * metrics.height() + 6;
    painter.save();
    painter.translate(0, kChartTitleHeight);
    if (shown == 0) {
        const AreaChangeChart chart = areaChangeChart(d);
        paintScaledChart(
            painter, size,
            [&](Canvas& canvas, const Rect& area) {
                paintAreaChanges(canvas, area, chart, decimalSeparator);
            },
            below + kChartTitleHeight);
    } else {
        const LineChart chart = pressureChart(d, decimalSeparator);
        paintScaledChart(
            painter, size,
            [&](Canvas& canvas, const Rect& area) {
                paintLineChart(canvas, area, chart, decimalSeparator);
            },
            kChartTitleHeight);
    }
    painter.restore();
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    double y = size.height() - kFooterHeight - below;
    for (const QString& line : lines) {
        // drawText at a point takes the baseline, while y is the line's top: with y 700 and an
        // ascent of 11 the first baseline is 711.
        painter.drawText(QPointF(0, y + metrics.ascent()), line);
        y += metrics.height();
    }
    painter.restore();
}

void paintDiagnosisTablePage(QPainter& painter, const ReportContent& content,
                             const DiagnosisTablePage& page, QSizeF size) {
    const DiagnosisTexts texts = diagnosisTexts(content);
    const bool stages = page.table == 0;
    QString title =
        stages ? ": изменения эффективных площадей ступеней, %" : ": измерено и рассчитано";
    // A table's first page starts at row 1, so a later start marks a continuation.
    if (page.firstRow > 1) title += " (продолжение)";
    paintTitle(painter, content, size, title);
    // Only the area's top left corner places the rows. What keeps them above the footer is the row
    // range, counted with the same font size and title height.
    paintTableRows(painter, stages ? texts.stages : texts.loads, page.firstRow, page.lastRow,
                   QRectF(0, kTableTitleHeight, size.width(),
                          size.height() - kFooterHeight - kTableTitleHeight),
                   sizedFont(kTableFontSize));
}

}  // namespace offdesign
