#pragma once
// The report of a calculation to hand in: a title block (with the user's own fields, "Выполнил",
// "Проверил", the organisation and the year, where given), the flow data, the stage table, both
// results sheets with the group's totals on the first page of the main results, the diagrams of the
// last calculation and, when a sweep followed it, the characteristics (each page naming what the
// modes held) and the table of their modes, and a flow-path diagnosis of the same input and
// measurements. Painted with QPainter on A4 pages of a PDF writer or a printer, so that the file,
// the preview and the paper are one document.
//
// The tables print the sheets' own texts (the result number format, the user's decimal
// separator): nothing is recomputed or reformatted on the way. The report's own pages (the
// totals, the warnings, the diagnosis) write their numbers in fixed notation, never with an
// exponent. A table wider than the page is
// split by stage columns, the fixed columns (number, name, symbol, unit) repeated on every part;
// a table longer than the page goes on over further pages.

#include <QByteArray>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "session/report_content.h"

class QPagedPaintDevice;

namespace offdesign {

// What one page shows.
struct ReportPage {
    enum class Kind {
        Title,
        Table,
        HsDiagram,
        StagesDiagram,
        Triangles,
        Sweep,
        ModesTable,
        Warnings,
        Diagnosis,       // the area changes (diagnosisPage 0), the pressures (1), the history (2)
        DiagnosisTable,  // diagnosisTable 0 the stages, 1 measured and calculated; rows as Table
    };
    Kind kind = Kind::Title;
    int sheet = 0;  // Table: 0 the stage table, 1 the main, 2 the additional results
    int firstColumn = 0, lastColumn = 0;  // Table: the stage columns (grid positions) shown
    int firstRow = 0, lastRow = 0;        // Table: the sheet rows shown (1 = first after heading)
    int stage = 0;                        // Triangles: the stage (1 = first stage)
    int chart = 0;  // Characteristics: 0 efficiency, 1 power, 2 stages' efficiency, 3 swallowing
    int modesPage = 0;     // ModesTable: the page of the modes' table (mode_table_pages.h)
    int warningsPage = 0;  // Warnings: the page of the list (warning_pages.h)
    int diagnosisPage = 0;
    int diagnosisTable = 0;
    // Table: the group's totals (sheets/group_totals.h) under the rows, on the first page of the
    // main results.
    bool totals = false;
};

// The pages of the report and the sizes they were cut by. Lengths in points (1/72 inch).
struct ReportPlan {
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int stageColumnsPerPart = 1;  // of every table, the widest stage text deciding
    int rowsPerPage = 1;          // of a table page
    int rowsAboveTotals = 1;      // of the first page of the main results, above the totals
    std::vector<ReportPage> pages;
};

// The report's font: the desktop's sans-serif (with Cyrillic) at the size the tables print in.
QFont reportFont();

// Portrait when every table fits the width of a portrait page in one part, else landscape.
ReportPlan planReport(const ReportContent& content);

// A4 with the report's margins, in the orientation planReport chooses: the page a PDF writer or
// a printer is set up with.
QPageLayout reportPageLayout(const ReportContent& content);

// Paints every page of the plan on `device`, A4 with margins, page numbers "Стр. N из M" at the
// foot of each. Returns the number of pages, 0 when the device could not be painted on.
int paintReport(QPagedPaintDevice& device, const ReportContent& content);

// What the characteristics pages say the modes held: "задано состояние пара перед цилиндром
// (ik подбирается)" or "ik задано", the words of the characteristics dialog.
QString heldStateText(HeldState held);

// The report as the bytes of a PDF document, for a file or a stream; nothing when the pages could
// not be painted. Its document information names the project as the title and the developer as
// the author. Needs a QGuiApplication (fonts); any platform will do, the offscreen one included.
std::optional<QByteArray> reportPdf(const ReportContent& content);

// The report as a PDF file, written atomically (or in place onto a device or a pipe: files/
// text_file_io.h); the Russian message of a failure, or nothing.
// Needs a QGuiApplication (fonts); any platform will do, the offscreen one included.
std::optional<std::string> saveReportPdf(const std::filesystem::path& path,
                                         const ReportContent& content);

}  // namespace offdesign
