/*
 * Turns the content of one report into a list of pages and paints them on a paged device such as a
 * PDF writer. Planning comes first: planFor measures the tables and records for each page its kind
 * and the rows, columns or index to show; PagePainter then draws a page from that record. Indices
 * in the plan hold only while painting uses the same content, page size and fonts. planReport
 * picks the orientation, but paintReport takes it from the device, so reportPdf sets the planned
 * layout on its writer before painting. saveReportPdf puts the finished bytes in a file.
 */
#include "report/report_document.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <string_view>

#include "charts/chart_painting.h"
#include "files/text_file_io.h"
#include "input/input_field.h"
#include "input/number_text.h"
#include "painter_canvas/desktop_font.h"
#include "report/diagnosis_pages.h"
#include "report/mode_table_pages.h"
#include "report/page_style.h"
#include "report/pdf_document_info.h"
#include "report/warning_pages.h"
#include "results/result_sheets.h"
#include "results/sheet_numbering.h"
#include "sheets/diagram_data.h"
#include "sheets/group_totals.h"

namespace offdesign {
namespace {

using namespace report;

// Indexed by the sheet number that sheetOf takes, so the order here and the cases there must
// change together.
constexpr std::array<const char*, 3> kSheetTitles = {
    "Исходные данные по ступеням", "Основные результаты", "Дополнительные результаты"};

const TextGrid& sheetOf(const ReportContent& content, int sheet) {
    switch (sheet) {
        case 0:
            return content.workbook.inputSheet();
        case 1:
            return content.workbook.mainSheet();
        default:
            return content.workbook.additionalSheet();
    }
}

// The modes' table of the characteristics cut for pages of `size`, under a title line.
ModeTableLayout modesLayout(const ReportContent& content, QSizeF size) {
    // planFor counts the pages of this layout and paintModesTable indexes it by modesPage. The
    // size and the font must therefore match the rectangle and the font that paintModesTable draws
    // with.
    return layOutModeTable(content.sweepCharts->table, sizedFont(kTableFontSize),
                           QSizeF(size.width(), size.height() - kFooterHeight - kTableTitleHeight));
}

int stageCountOf(const ReportContent& content) {
    return sheetStageCount(content.workbook.inputSheet());
}

// Column widths shared by every table, so that all parts line up and split alike.
struct TableGeometry {
    std::array<double, kFirstStageColumn> fixedWidths{};
    // A minimum, since tableGeometry only ever widens it. The row height below is just a starting
    // value, replaced by one taken from the font.
    double stageWidth = 40;
    double rowHeight = 12;
    double fixedWidth() const {
        double sum = 0;
        for (const double w : fixedWidths) sum += w;
        return sum;
    }
};

QString trimmed(const std::string& s) { return text(s).trimmed(); }

// Takes the widest cell over all three sheets, header rows included: one width for each fixed
// column and a single width shared by all stage columns. Nothing here depends on the page, so
// planReport can use one geometry for both orientations.
TableGeometry tableGeometry(const ReportContent& content) {
    const QFontMetricsF metrics(sizedFont(kTableFontSize));
    TableGeometry g;
    g.rowHeight = metrics.height() + 4;
    for (int sheet = 0; sheet < 3; ++sheet) {
        const TextGrid& grid = sheetOf(content, sheet);
        for (int row = 0; row < grid.rowCount(); ++row) {
            for (int column = 0; column < grid.columnCount(); ++column) {
                const double width =
                    metrics.horizontalAdvance(trimmed(grid.cell(column, row))) + 2 * kCellPadding;
                if (column < kFirstStageColumn) {
                    double& fixed = g.fixedWidths[static_cast<size_t>(column)];
                    fixed = std::max(fixed, width);
                } else {
                    g.stageWidth = std::max(g.stageWidth, width);
                }
            }
        }
    }
    return g;
}

// The totals under the first page of the main results: a heading, then a line each, as tall as
// the table's rows, a little apart from the table.
constexpr double kTotalsGap = 2;

// Only the number of lines counts here, so the separator is not the report's own. With 5 lines and
// rows 12 points high the block takes (5 + 1) * 12 + 2 = 74 points, the extra row being the
// heading. Without a cylinder there are no totals and nothing is reserved.
double totalsHeight(const ReportContent& content, double rowHeight) {
    if (!content.cylinder) return 0;
    return static_cast<double>(groupTotals(*content.cylinder, '.').size() + 1) * rowHeight +
           kTotalsGap;
}

// Run once for the plan and again for each warnings page painted. The page's warningsPage picks an
// element of the result, so both calls need the same warnings, size and font.
std::vector<WarningPage> warningsLayout(const ReportContent& content, QSizeF size) {
    return layOutWarnings(content.warnings, sizedFont(kTextFontSize),
                          QSizeF(size.width(), size.height() - kFooterHeight));
}

// planReport measures the printable area of this layout and reportPageLayout returns the same
// layout for the device, which keeps the planned cut and the printed page in agreement.
QPageLayout a4Layout(QPageLayout::Orientation orientation) {
    return QPageLayout(
        QPageSize(QPageSize::A4), orientation,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

// The order in which pages are added is the order in which they are printed and numbered. Optional
// parts are left out whole when the content lacks them, so the painter may dereference the
// cylinder, the sweep or the diagnosis for a page of that kind.
ReportPlan planFor(const ReportContent& content, const TableGeometry& g, QSizeF size,
                   QPageLayout::Orientation orientation) {
    ReportPlan plan;
    plan.orientation = orientation;
    // With 515 points of width, 155 of them fixed, and stage columns of 40, a part holds 360 / 40
    // = 9 stages. The minimum of 1 matters on a narrow page: with 0 the column loop below would
    // never move past its first column.
    plan.stageColumnsPerPart =
        std::max(1, static_cast<int>((size.width() - g.fixedWidth()) / g.stageWidth));
    // One row height is taken off for the header row, which paintTable repeats on every page. A
    // page 762 points high with 12-point rows leaves 762 - 16 - 20 - 12 = 714 points, which is 59
    // whole rows.
    const double tableHeight = size.height() - kFooterHeight - kTableTitleHeight - g.rowHeight;
    plan.rowsPerPage = std::max(1, static_cast<int>(tableHeight / g.rowHeight));
    // Continuing that example, totals of 74 points leave 640, or 53 rows. The minimum of 1 keeps
    // the row loop advancing even where the totals are taller than the space for the table.
    plan.rowsAboveTotals = std::max(
        1, static_cast<int>((tableHeight - totalsHeight(content, g.rowHeight)) / g.rowHeight));

    plan.pages.push_back({ReportPage::Kind::Title});
    const size_t warningPages = warningsLayout(content, size).size();
    for (size_t i = 0; i < warningPages; ++i) {
        ReportPage page{ReportPage::Kind::Warnings};
        page.warningsPage = static_cast<int>(i);
        plan.pages.push_back(page);
    }
    const int z = stageCountOf(content);
    // The last grid column that belongs to a stage. With no stages it falls one short of
    // kFirstStageColumn.
    const int lastStageColumn = kFirstStageColumn + z - 1;
    for (int sheet = 0; sheet < 3; ++sheet) {
        // Row 0 is the sheet's header, so the data rows run from 1 to this number. A sheet with
        // nothing but a header gets no page.
        const int rows = sheetOf(content, sheet).rowCount() - 1;
        int first = kFirstStageColumn;
        do {  // a sheet without stage columns still prints its captions once
            // With 20 stages and 9 to a part, the parts are stage columns 1 to 9, 10 to 18 and 19
            // to 20, counted from the first. With no stages, last comes out below first;
            // paintTable reads that as an empty range and draws only the fixed columns.
            const int last = std::min(lastStageColumn, first + plan.stageColumnsPerPart - 1);
            // The first page of the main results leaves room for the group's totals below.
            const bool totals = sheet == 1 && first == kFirstStageColumn && content.cylinder;
            // All rows of one column part are printed before the next part starts. For 130 rows
            // with 53 fitting above the totals and 59 on a plain page, the pages hold rows 1 to
            // 53, 54 to 112 and 113 to 130. The totals go with the first of them only.
            for (int row = 1; row <= rows;) {
                const int fit = row == 1 && totals ? plan.rowsAboveTotals : plan.rowsPerPage;
                ReportPage page{ReportPage::Kind::Table, sheet};
                page.firstColumn = first;
                page.lastColumn = last;
                page.firstRow = row;
                page.lastRow = std::min(rows, row + fit - 1);
                page.totals = totals && row == 1;
                plan.pages.push_back(page);
                row += fit;
            }
            first = last + 1;
        } while (first <= lastStageColumn);
    }
    if (content.cylinder) {
        plan.pages.push_back({ReportPage::Kind::HsDiagram});
        plan.pages.push_back({ReportPage::Kind::StagesDiagram});
        // Stages are counted from 1 here; the painter subtracts 1 to index the triangles.
        for (int stage = 1; stage <= content.cylinder->stageCount(); ++stage) {
            ReportPage page{ReportPage::Kind::Triangles};
            page.stage = stage;
            plan.pages.push_back(page);
        }
    }
    if (content.sweepCharts) {
        // The stages' inlet states against G/G0 where measured readings go over them.
        const StageInletCharts& inlets = content.sweepCharts->stageInlets;
        // Measured readings are recognised as a series that has points but no name. A chart whose
        // series are all named, or whose unnamed ones are empty, gets no page.
        const auto measured = [](const LineChart& chart) {
            return std::any_of(chart.series.begin(), chart.series.end(),
                               [](const ChartSeries& s) { return s.name.empty() && !s.x.empty(); });
        };
        // These numbers are positions in the array of charts in paintSweep, where 4 and 5 are the
        // inlet pressures and temperatures. A chart inserted there shifts the numbers here.
        std::vector<int> charts = {0, 1, 2, 3};
        if (measured(inlets.pressures)) charts.push_back(4);
        if (measured(inlets.temperatures)) charts.push_back(5);
        for (const int chart : charts) {
            ReportPage page{ReportPage::Kind::Sweep};
            page.chart = chart;
            plan.pages.push_back(page);
        }
        const ModeTableLayout modes = modesLayout(content, size);
        for (size_t i = 0; i < modes.pages.size(); ++i) {
            ReportPage page{ReportPage::Kind::ModesTable};
            page.modesPage = static_cast<int>(i);
            plan.pages.push_back(page);
        }
    }
    if (content.diagnosis) {
        // The machine's history ("Динамика") where the diagnosis has several dated tests.
        const int shownPages = content.diagnosis->tests.size() > 1 ? 3 : 2;
        for (int shown = 0; shown < shownPages; ++shown) {
            ReportPage page{ReportPage::Kind::Diagnosis};
            page.diagnosisPage = shown;
            plan.pages.push_back(page);
        }
        // The table and its row range travel in the page itself, so the painter hands them back
        // without laying the tables out again. firstRow and lastRow are the fields the sheet
        // tables use too, but here they count rows of a diagnosis table.
        for (const DiagnosisTablePage& part : layOutDiagnosisTables(content, size)) {
            ReportPage page{ReportPage::Kind::DiagnosisTable};
            page.diagnosisTable = part.table;
            page.firstRow = part.firstRow;
            page.lastRow = part.lastRow;
            plan.pages.push_back(page);
        }
    }
    return plan;
}

// ---- painting ---------------------------------------------------------------------------------

class PagePainter {
  public:
    // `diagrams` are those of content.cylinder, worked out once for all the pages.
    PagePainter(QPainter& painter, const ReportContent& content, QSizeF size,
                const TableGeometry& geometry, const std::optional<DiagramSet>& diagrams)
        : p_(painter), content_(content), size_(size), geometry_(geometry), diagrams_(diagrams) {}

    // Expects one painter unit to be one point, as paintReport arranges. The footer is drawn after
    // the page's own content for every kind, in the strip that the layouts keep free at the
    // bottom.
    void paint(const ReportPage& page, int number, int count) {
        switch (page.kind) {
            case ReportPage::Kind::Title:
                paintTitle();
                break;
            case ReportPage::Kind::Table:
                paintTable(page);
                break;
            case ReportPage::Kind::HsDiagram:
                paintChart([&](Canvas& canvas, const Rect& area) {
                    paintLineChart(canvas, area, hsChart(diagrams_->hs, decimalSeparator()),
                                   decimalSeparator());
                });
                break;
            case ReportPage::Kind::StagesDiagram:
                paintChart([&](Canvas& canvas, const Rect& area) {
                    paintStagesDiagram(canvas, area, diagrams_->stages, decimalSeparator());
                });
                break;
            case ReportPage::Kind::Triangles:
                paintChart([&](Canvas& canvas, const Rect& area) {
                    paintVelocityTriangles(
                        canvas, area, diagrams_->triangles[static_cast<size_t>(page.stage - 1)],
                        decimalSeparator());
                });
                break;
            case ReportPage::Kind::Sweep:
                paintSweep(page.chart);
                break;
            case ReportPage::Kind::ModesTable:
                paintModesTable(page.modesPage);
                break;
            case ReportPage::Kind::Diagnosis:
                paintDiagnosisPage(p_, content_, page.diagnosisPage, size_);
                break;
            case ReportPage::Kind::DiagnosisTable:
                paintDiagnosisTablePage(p_, content_,
                                        {page.diagnosisTable, page.firstRow, page.lastRow}, size_);
                break;
            case ReportPage::Kind::Warnings:
                paintWarningPage(
                    p_, content_.warnings,
                    warningsLayout(content_, size_)[static_cast<size_t>(page.warningsPage)],
                    page.warningsPage > 0,
                    QRectF(0, 0, size_.width(), size_.height() - kFooterHeight),
                    sizedFont(kTextFontSize), sizedFont(kTextFontSize + 1, true));
                break;
        }
        paintFooter(number, count);
    }

  private:
    char decimalSeparator() const { return content_.decimalSeparator; }

    void paintFooter(int number, int count) {
        p_.save();
        p_.setFont(sizedFont(kTableFontSize));
        p_.setPen(QColor(90, 90, 90));
        // Of the 16 points of the footer the text takes the last 12, and the rule lies 14 points
        // above the bottom edge, so both stay inside the reserved strip.
        const QRectF line(0, size_.height() - kFooterHeight + 4, size_.width(), kFooterHeight - 4);
        p_.drawLine(line.topLeft() - QPointF(0, 2), line.topRight() - QPointF(0, 2));
        const QString left = trimmed(content_.header.turbineType) + "   " + text(content_.date);
        p_.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, left);
        p_.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                    QString("Стр. %1 из %2").arg(number).arg(count));
        p_.restore();
    }

    // Draws a paragraph across the page's width and returns the y for the next one: the bottom of
    // the wrapped text plus 0.4 of a line. The text is measured first because a long name may wrap
    // to several lines. The font stays set on the painter, so the caller has to save and restore
    // it.
    double drawLine(double y, const QString& s, const QFont& font,
                    Qt::Alignment alignment = Qt::AlignHCenter) {
        p_.setFont(font);
        const QFontMetricsF metrics(font);
        const QRectF box(0, y, size_.width(), size_.height());
        const QRectF used = p_.boundingRect(box, static_cast<int>(alignment | Qt::TextWordWrap), s);
        p_.drawText(QRectF(0, y, size_.width(), used.height()),
                    static_cast<int>(alignment | Qt::TextWordWrap), s);
        return y + used.height() + metrics.height() * 0.4;
    }

    void paintTitle() {
        p_.save();
        p_.setPen(Qt::black);
        const HeaderTexts& h = content_.header;
        const ReportTitle& own = content_.title;
        // The main block starts at 8% of the height unless the organisation above pushes it down.
        // On a page 800 points high the organisation starts at 16 and the block at 64; only if
        // drawLine returns more than 46 does the 18-point gap move the block lower.
        double y = size_.height() * 0.08;
        if (const QString organisation = trimmed(own.organisation); !organisation.isEmpty()) {
            y = std::max(y, drawLine(size_.height() * 0.02, organisation,
                                     sizedFont(kTextFontSize + 2, true)) +
                                18);
        }
        y = drawLine(y, trimmed(h.workKind), sizedFont(kTextFontSize + 2));
        y = drawLine(y, trimmed(h.project), sizedFont(kTitleFontSize, true));
        y = drawLine(y + 6, "Тип турбины: " + trimmed(h.turbineType), sizedFont(kTextFontSize + 2));
        y = drawLine(y + 18, "Разработчик: " + trimmed(h.developer), sizedFont(kTextFontSize),
                     Qt::AlignRight);
        y = drawLine(y, "Дата: " + text(content_.date), sizedFont(kTextFontSize), Qt::AlignRight);
        for (const auto& [label, value] :
             {std::pair{"Выполнил: ", &own.performedBy}, std::pair{"Проверил: ", &own.checkedBy}}) {
            // A name that is empty or only spaces takes its label with it, and y stays put, so no
            // gap is left.
            if (trimmed(*value).isEmpty()) continue;
            y = drawLine(y, label + trimmed(*value), sizedFont(kTextFontSize), Qt::AlignRight);
        }
        y += 24;
        paintFlowData(y);
        // The year closes the title page, as on a title sheet of a report.
        if (const QString year = trimmed(own.year); !year.isEmpty()) {
            // paintFlowData leaves its own font and a grey pen on the painter, so both are set
            // again. The year is placed from the bottom of the page and not from y, whatever the
            // length of the text above.
            const QFont font = sizedFont(kTextFontSize + 1);
            const double height = QFontMetricsF(font).height();
            p_.setFont(font);
            p_.setPen(Qt::black);
            p_.drawText(
                QRectF(0, size_.height() - kFooterHeight - 2 * height, size_.width(), height),
                Qt::AlignHCenter | Qt::AlignVCenter, year);
        }
        p_.restore();
    }

    // Works in two passes, since the column widths must be known before the first cell is drawn.
    // It changes the font and pen without restoring them, relying on the save and restore in
    // paintTitle, and its heading uses the black pen set there.
    void paintFlowData(double top) {
        const QFont font = sizedFont(kTextFontSize);
        const QFontMetricsF metrics(font);
        const double rowHeight = metrics.height() + 6;
        p_.setFont(sizedFont(kTextFontSize + 1, true));
        p_.drawText(QRectF(0, top, size_.width(), rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    "Исходные данные по потоку");
        top += rowHeight + 2;
        p_.setFont(font);
        double captionWidth = 0, symbolWidth = 0, valueWidth = 0, unitWidth = 0;
        // The symbol as the page labels the field: "Pk=".
        const auto symbolOf = [](const InputFieldInfo& field) {
            return text(std::string(field.symbol) + "=");
        };
        // flowText is a pointer to member: each field description says which text of content_.flow
        // belongs to it. A field added to flowFields thus gets its row and its share of the widths
        // with no change here.
        for (const InputFieldInfo& field : flowFields()) {
            captionWidth = std::max(captionWidth, metrics.horizontalAdvance(text(field.caption)));
            symbolWidth = std::max(symbolWidth, metrics.horizontalAdvance(symbolOf(field)));
            valueWidth = std::max(valueWidth,
                                  metrics.horizontalAdvance(text(content_.flow.*field.flowText)));
            unitWidth = std::max(unitWidth, metrics.horizontalAdvance(text(field.unit)));
        }
        // The 12 points are the 6-point inset on either side of the text drawn below. Values and
        // units have a minimum width, so a widest value of 25 points still gives a column of 40 +
        // 12 = 52.
        const double widths[] = {captionWidth + 12, symbolWidth + 12,
                                 std::max(valueWidth, 40.0) + 12, std::max(unitWidth, 30.0) + 12};
        p_.setPen(QPen(QColor(120, 120, 120), 0.5));
        for (const InputFieldInfo& field : flowFields()) {
            const QString cells[] = {text(field.caption), symbolOf(field),
                                     text(content_.flow.*field.flowText), text(field.unit)};
            double x = 0;
            for (size_t i = 0; i < std::size(cells); ++i) {
                const QRectF cell(x, top, widths[i], rowHeight);
                p_.drawRect(cell);
                p_.setPen(Qt::black);
                p_.drawText(cell.adjusted(6, 0, -6, 0),
                            (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter,
                            cells[i]);
                // Back to the border pen, because the next cell draws its frame before its text.
                p_.setPen(QPen(QColor(120, 120, 120), 0.5));
                x += widths[i];
            }
            top += rowHeight;
        }
    }

    void paintTable(const ReportPage& page) {
        p_.save();
        const TextGrid& grid = sheetOf(content_, page.sheet);
        QString title = text(kSheetTitles[static_cast<size_t>(page.sheet)]);
        const int z = stageCountOf(content_);
        // An empty stage range, as planned for a sheet without stages, leaves the title without
        // stage numbers and keeps stageOfGridColumn from being asked about a column that is no
        // stage.
        if (page.lastColumn >= page.firstColumn && z > 0) {
            title += QString(": ступени %1 … %2")
                         .arg(stageOfGridColumn(page.firstColumn, z))
                         .arg(stageOfGridColumn(page.lastColumn, z));
        }
        // Every column part starts at row 1, so a later first row means that an earlier page began
        // the same part.
        if (page.firstRow > 1) title += " (продолжение)";
        p_.setFont(sizedFont(kTextFontSize, true));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(0, 0, size_.width(), kTableTitleHeight),
                    Qt::AlignLeft | Qt::AlignVCenter, title);

        // The fixed columns open every part, so a page of later stages can be read without the
        // page before it.
        std::vector<std::pair<int, double>> columns;  // grid column, width
        for (int c = 0; c < kFirstStageColumn; ++c) {
            columns.emplace_back(c, geometry_.fixedWidths[static_cast<size_t>(c)]);
        }
        for (int c = page.firstColumn; c <= page.lastColumn; ++c) {
            columns.emplace_back(c, geometry_.stageWidth);
        }
        p_.setFont(sizedFont(kTableFontSize));
        double y = kTableTitleHeight;
        // The header row comes first on each page, ahead of the page's own rows; planFor has
        // already taken its height off.
        std::vector<int> rows = {0};
        for (int r = page.firstRow; r <= page.lastRow; ++r) rows.push_back(r);
        for (const int row : rows) {
            double x = 0;
            for (const auto& [column, width] : columns) {
                const QRectF cell(x, y, width, geometry_.rowHeight);
                const bool fixed = row == 0 || column < kFirstStageColumn;
                if (fixed) p_.fillRect(cell, QColor(236, 236, 236));
                p_.setPen(QPen(QColor(130, 130, 130), 0.5));
                p_.drawRect(cell);
                p_.setPen(Qt::black);
                // Captions are centred; the stage cells print exactly the sheet's text.
                const bool name = column == 1 && row > 0;
                // Column 1 is shaded like the other fixed columns but stays left-aligned below the
                // header, where its text is a name; its header cell is centred.
                const bool caption = fixed && !name;
                const QString s = column < kFirstStageColumn || row == 0
                                      ? trimmed(grid.cell(column, row))
                                      : text(grid.cell(column, row));
                p_.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                            (caption ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, s);
                x += width;
            }
            y += geometry_.rowHeight;
        }
        p_.restore();
        // y is now the bottom of the last row. planFor cut this page to rowsAboveTotals rows to
        // make room for the block. It comes after the restore because paintTotals saves and sets
        // its own state.
        if (page.totals) paintTotals(y + kTotalsGap);
    }

    // The group as a whole: a small table of name, symbol, value and unit under its heading.
    void paintTotals(double top) {
        // Here the values are printed, so the report's own decimal separator is used. The number
        // of lines must match what totalsHeight reserved.
        const std::vector<GroupTotalsLine> lines =
            groupTotals(*content_.cylinder, decimalSeparator());
        p_.save();
        p_.setFont(sizedFont(kTableFontSize + 1, true));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(0, top, size_.width(), geometry_.rowHeight),
                    Qt::AlignLeft | Qt::AlignBottom, "Группа ступеней в целом");
        top += geometry_.rowHeight;
        const QFont font = sizedFont(kTableFontSize);
        const QFontMetricsF metrics(font);
        std::vector<std::array<QString, 4>> rows;
        std::array<double, 4> widths{};
        for (const GroupTotalsLine& line : lines) {
            // The reference is used only until the next emplace_back, which may move the rows in
            // memory.
            const std::array<QString, 4>& cells = rows.emplace_back(std::array<QString, 4>{
                text(line.name), text(line.symbol), text(line.value), text(line.unit)});
            for (size_t i = 0; i < cells.size(); ++i) {
                // The padding of 3 on each side plus 4 more: a widest text of 60 points gives a
                // column of 70.
                widths[i] =
                    std::max(widths[i], metrics.horizontalAdvance(cells[i]) + 2 * kCellPadding + 4);
            }
        }
        p_.setFont(font);
        for (const std::array<QString, 4>& cells : rows) {
            double x = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                const QRectF cell(x, top, widths[i], geometry_.rowHeight);
                p_.setPen(QPen(QColor(130, 130, 130), 0.5));
                p_.drawRect(cell);
                p_.setPen(Qt::black);
                // Values right-aligned, so that their decimals line up; the symbol centred.
                const Qt::Alignment alignment = i == 2   ? Qt::AlignRight
                                                : i == 1 ? Qt::AlignHCenter
                                                         : Qt::AlignLeft;
                p_.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                            alignment | Qt::AlignVCenter, cells[i]);
                x += widths[i];
            }
            top += geometry_.rowHeight;
        }
        p_.restore();
    }

    template <typename Paint>
    void paintChart(Paint paint, double reservedBelow = 0) {
        paintScaledChart(p_, size_, paint, reservedBelow);
    }

    void paintSweep(int chart) {
        const SweepCharts& charts = *content_.sweepCharts;
        // Indexed by page.chart, so the order must match the numbers that planFor gives out.
        const LineChart* all[] = {&charts.efficiency,
                                  &charts.power,
                                  &charts.stageEfficiency,
                                  &charts.swallowing,
                                  &charts.stageInlets.pressures,
                                  &charts.stageInlets.temperatures};
        const LineChart& shown = *all[chart];
        paintHeldState();
        // The modes that failed are listed under the first chart.
        constexpr size_t kListedFailures = 8;
        const bool listFailures = chart == 0 && !charts.failures.empty();
        const QFontMetricsF metrics(sizedFont(kTableFontSize));
        // The 2 are the heading and the closing line with the number left over. For 11 failures
        // that is 8 + 2 = 10 lines, the last one counting 3 more. For 3 failures 5 lines are
        // reserved and the last stays blank.
        const size_t lines = std::min(charts.failures.size(), kListedFailures) + 2;
        const double listHeight = listFailures ? static_cast<double>(lines) * metrics.height() : 0;
        p_.save();
        // Moves the chart below the heading drawn by paintHeldState. paintScaledChart measures
        // from the full page height and knows nothing of this shift, so the same height is added
        // to what it reserves below; otherwise the chart would run into the list or the footer.
        p_.translate(0, kChartTitleHeight);
        paintChart(
            [&](Canvas& canvas, const Rect& area) {
                paintLineChart(canvas, area, shown, decimalSeparator());
            },
            listHeight + kChartTitleHeight);
        p_.restore();
        if (!listFailures) return;
        p_.save();
        p_.setFont(sizedFont(kTableFontSize));
        p_.setPen(Qt::black);
        double y = size_.height() - kFooterHeight - listHeight;
        // Text drawn at a point has its baseline there, so the ascent is added to make y the top
        // of the line.
        p_.drawText(QPointF(0, y + metrics.ascent()), "Не рассчитаны:");
        for (size_t i = 0; i < std::min(charts.failures.size(), kListedFailures); ++i) {
            y += metrics.height();
            p_.drawText(QPointF(8, y + metrics.ascent()), text(charts.failures[i]));
        }
        if (charts.failures.size() > kListedFailures) {
            y += metrics.height();
            p_.drawText(QPointF(8, y + metrics.ascent()),
                        QString("и ещё %1").arg(charts.failures.size() - kListedFailures));
        }
        p_.restore();
    }

    // The line above every characteristics page: what the modes held.
    void paintHeldState() {
        p_.save();
        p_.setFont(sizedFont(kTextFontSize, true));
        p_.setPen(Qt::black);
        p_.drawText(QRectF(0, 0, size_.width(), kChartTitleHeight),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    "Характеристики: " + heldStateText(content_.sweepHeld));
        p_.restore();
    }

    void paintModesTable(int modesPage) {
        const TextGrid& table = content_.sweepCharts->table;
        // The page taken below is a reference into this layout, which therefore has to live until
        // the table is painted.
        const ModeTableLayout layout = modesLayout(content_, size_);
        const ModeTablePage& page = layout.pages[static_cast<size_t>(modesPage)];
        p_.save();
        p_.setFont(sizedFont(kTextFontSize, true));
        p_.setPen(Qt::black);
        QString title = "Таблица режимов: " + heldStateText(content_.sweepHeld);
        if (modesPage > 0) title += " (продолжение)";
        p_.drawText(QRectF(0, 0, size_.width(), kTableTitleHeight),
                    Qt::AlignLeft | Qt::AlignVCenter, title);
        p_.restore();
        paintModeTablePage(p_, table, layout, page,
                           QRectF(0, kTableTitleHeight, size_.width(),
                                  size_.height() - kFooterHeight - kTableTitleHeight),
                           sizedFont(kTableFontSize));
    }

    // The painter, content, geometry and diagrams are held by reference and must outlive this
    // object. paintReport creates one for each page from its own locals and arguments.
    QPainter& p_;
    const ReportContent& content_;
    QSizeF size_;
    const TableGeometry& geometry_;
    const std::optional<DiagramSet>& diagrams_;
};

}  // namespace

QFont reportFont() { return QFont(desktopFontFamily()); }

QString heldStateText(HeldState held) {
    return held == HeldState::Exit ? QString("ik задано")
                                   : QString(
                                         "задано состояние пара перед цилиндром "
                                         "(ik подбирается)");
}

// Portrait is kept when all stages fit side by side in one part; otherwise the plan is made again
// in landscape, even if that has to be split too. With 9 columns to a portrait part, 9 stages stay
// in portrait and 10 turn the page.
ReportPlan planReport(const ReportContent& content) {
    const TableGeometry geometry = tableGeometry(content);
    const auto planned = [&](QPageLayout::Orientation orientation) {
        return planFor(content, geometry, a4Layout(orientation).paintRectPoints().size(),
                       orientation);
    };
    ReportPlan portrait = planned(QPageLayout::Portrait);
    if (stageCountOf(content) <= portrait.stageColumnsPerPart) return portrait;
    return planned(QPageLayout::Landscape);
}

QPageLayout reportPageLayout(const ReportContent& content) {
    return a4Layout(planReport(content).orientation);
}

// Returns the number of pages painted: 0 when the painter cannot begin on the device, fewer than
// planned when the device refuses a new page.
int paintReport(QPagedPaintDevice& device, const ReportContent& content) {
    // The device's own page decides the cut, so that a preview turned to the other orientation
    // still prints whole tables.
    const QPageLayout layout = device.pageLayout();
    const QSizeF size = layout.paintRectPoints().size();
    const TableGeometry geometry = tableGeometry(content);
    const ReportPlan plan = planFor(content, geometry, size, layout.orientation());
    const std::optional<DiagramSet> diagrams =
        content.cylinder ? std::optional(makeDiagrams(*content.cylinder)) : std::nullopt;
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    const int count = static_cast<int>(plan.pages.size());
    for (int i = 0; i < count; ++i) {
        // The device starts out with its first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !device.newPage()) return i;
        // The painter keeps its transform from page to page, so without the reset each scale would
        // multiply the one before. At 600 dots per inch the factor is 600 / 72, about 8.33 device
        // units to a point.
        painter.resetTransform();
        // One unit of the painter is a point, whatever the device's resolution.
        painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        PagePainter(painter, content, size, geometry, diagrams)
            .paint(plan.pages[static_cast<size_t>(i)], i + 1, count);
    }
    painter.end();
    return count;
}

std::optional<QByteArray> reportPdf(const ReportContent& content) {
    QByteArray bytes;
    // Declared before the writer so that it outlives it: the writer still sends the end of the
    // document here when it is destroyed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setCreator("offdesign");
        writer.setTitle(trimmed(content.header.project));
        // Must come before painting, because paintReport cuts the pages to the layout it finds on
        // the device.
        writer.setPageLayout(reportPageLayout(content));
        // The plan always has a title page, so zero means that painting could not begin on the
        // writer.
        if (paintReport(writer, content) == 0) return std::nullopt;
    }
    // Qt's writer has no author: the document information is written again with one.
    const PdfDocumentInfo info{trimmed(content.header.project), trimmed(content.header.developer),
                               "offdesign", QString("Qt ") + qVersion(),
                               QDateTime::currentDateTime().toString("'D:'yyyyMMddHHmmss")};
    // This has to wait until the writer is gone, since the update is appended after the trailer of
    // a finished document. If no such trailer is found, the bytes stay as Qt wrote them, with the
    // title and creator set above.
    if (const std::optional<QByteArray> informed = withDocumentInfo(bytes, info)) {
        bytes = *informed;
    }
    return bytes;
}

// Returns a message when the report cannot be built; otherwise the result of the file write is
// passed on as it is. The view given to the write points into bytes, which lives until the call is
// over.
std::optional<std::string> saveReportPdf(const std::filesystem::path& path,
                                         const ReportContent& content) {
    const std::optional<QByteArray> bytes = reportPdf(content);
    if (!bytes) return "Не удалось построить отчёт «" + files::displayName(path) + "».";
    return files::writeFileAtomically(
        path, std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
}

}  // namespace offdesign
