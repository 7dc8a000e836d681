// The report as a reader gets it: the PDF's text (poppler's pdftotext) holds the sheets' texts
// and the header fields, its pages are those the layout plans, and its fonts are embedded.

#include "report/report_document.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <string>

#include "input/examples.h"
#include "input/input_field.h"
#include "input/stage_row.h"
#include "report/pdf_document_info.h"
#include "session/calculate_command.h"
#include "session/diagnosis_command.h"
#include "session/input_file_commands.h"
#include "session/report_content.h"
#include "session/sweep_command.h"
#include "sheets/group_totals.h"
#include "sheets/workbook.h"

namespace offdesign {
namespace {

// What a poppler tool prints for the file; fails the test when the tool does not run.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(60000))
        << tool.toStdString() << " did not run (poppler-utils; scripts/install-deps.sh)";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPageCount(const QString& file) {
    const QString info = popplerOutput("pdfinfo", {file});
    const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    EXPECT_TRUE(pages.hasMatch()) << info.toStdString();
    return pages.captured(1).toInt();
}

ReportContent calculatedContent(const InputDataSet& input) {
    Document document(',');
    EXPECT_TRUE(setInput(document, input).done());
    EXPECT_TRUE(calculate(document).done());
    return reportContent(document, "16.12.2026").content.value_or(ReportContent{});
}

// The pages the layout predicts from its own cut: the title, every table in parts of
// stageColumnsPerPart stage columns and pages of rowsPerPage rows, then the diagrams.
int predictedPages(const ReportPlan& plan, const ReportContent& content, int z) {
    const auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    const int parts = std::max(1, ceilDiv(z, plan.stageColumnsPerPart));
    int pages = 1;
    for (const int rows : {20, 26, 46}) pages += parts * ceilDiv(rows, plan.rowsPerPage);
    // The first part of the main results holds fewer rows, the group's totals under them.
    if (content.cylinder) {
        pages += 1 + ceilDiv(std::max(0, 26 - plan.rowsAboveTotals), plan.rowsPerPage) -
                 ceilDiv(26, plan.rowsPerPage);
    }
    if (content.cylinder) pages += 2 + content.cylinder->stageCount();
    return pages;
}

class ReportOfExample1 : public ::testing::Test {
  protected:
    void SetUp() override {
        InputDataSet input = exampleInputData(1, ',');
        input.header.project = inputField(InputField::Project).textAtStart;
        input.header.workKind = inputField(InputField::WorkKind).textAtStart;
        input.header.developer = "Иванов И.И. группа ТМ-41";
        content = calculatedContent(input);
        ASSERT_TRUE(content.cylinder);
        file = folder.filePath("report.pdf");
        ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    }
    QTemporaryDir folder;
    QString file;
    ReportContent content;
};

TEST_F(ReportOfExample1, TextHoldsBothResultsSheetsAndTheHeader) {
    const QString text = popplerOutput("pdftotext", {"-layout", file, "-"});
    for (const TextGrid* sheet :
         {&content.workbook.mainSheet(), &content.workbook.additionalSheet()}) {
        for (int column = kFirstStageColumn; column < kFirstStageColumn + 6; ++column) {
            for (int row = 1; row < sheet->rowCount(); ++row) {
                const QString cell = QString::fromStdString(sheet->cell(column, row)).trimmed();
                ASSERT_FALSE(cell.isEmpty()) << column << ", " << row;
                EXPECT_TRUE(text.contains(cell))
                    << cell.toStdString() << " (" << column << ", " << row << ")";
            }
        }
    }
    for (const std::string& field : {content.header.project, content.header.workKind,
                                     content.header.developer, content.header.turbineType}) {
        EXPECT_TRUE(text.contains(QString::fromStdString(field))) << field;
    }
    EXPECT_TRUE(text.contains("Стр. 1 из "));
    EXPECT_TRUE(text.contains("16.12.2026"));
}

TEST_F(ReportOfExample1, PagesAreThoseTheLayoutPlans) {
    const ReportPlan plan = planReport(content);
    EXPECT_GE(plan.stageColumnsPerPart, 6);  // six stages fit one part across the page
    EXPECT_EQ(static_cast<int>(plan.pages.size()), predictedPages(plan, content, 6));
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    const QString text = popplerOutput("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(text.contains(QString("Стр. %1 из %1").arg(plan.pages.size())));
}

TEST_F(ReportOfExample1, EveryFontIsEmbedded) {
    const QStringList lines = popplerOutput("pdffonts", {file}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);  // two heading lines, then one line a font
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // Columns: name, type (one or two words), encoding, emb, sub, uni, object, generation.
        const QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(fields.size(), 7);
        EXPECT_EQ(fields[fields.size() - 5], "yes") << lines[i].toStdString();
    }
}

// The first page of the main results ends with the group as a whole, the values as the totals
// give them, in fixed notation; the title page shows the user's own fields only when given.
TEST_F(ReportOfExample1, MainResultsEndWithTheGroupsTotals) {
    const ReportPlan plan = planReport(content);
    const auto first = std::find_if(plan.pages.begin(), plan.pages.end(),
                                    [](const ReportPage& p) { return p.totals; });
    ASSERT_NE(first, plan.pages.end());
    EXPECT_EQ(first->sheet, 1);
    EXPECT_EQ(first->firstRow, 1);
    EXPECT_EQ(first->lastRow, 26);  // the whole sheet still fits above them
    const QString page = QString::number(first - plan.pages.begin() + 1);
    const QString text = popplerOutput("pdftotext", {"-f", page, "-l", page, "-layout", file, "-"});
    EXPECT_TRUE(text.contains("Группа ступеней в целом"));
    for (const GroupTotalsLine& line : groupTotals(*content.cylinder, ',')) {
        const QRegularExpression row(
            QRegularExpression::escape(QString::fromStdString(line.name)) + "\\s+" +
            QRegularExpression::escape(QString::fromStdString(line.symbol)) + "\\s+" +
            QRegularExpression::escape(QString::fromStdString(line.value)));
        EXPECT_TRUE(text.contains(row)) << line.name << " " << line.value;
    }
    EXPECT_TRUE(text.contains("31565,3")) << text.toStdString();
    EXPECT_FALSE(
        popplerOutput("pdftotext", {"-f", "1", "-l", "1", file, "-"}).contains("Выполнил"));
}

TEST_F(ReportOfExample1, TitlePageShowsTheFieldsGiven) {
    content.title = {"Иванов И. И., группа ТЭ-41", "проф. Петров П. П.",
                     "Кафедра паровых и газовых турбин", " 2031 "};
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    const QString title =
        popplerOutput("pdftotext", {"-f", "1", "-l", "1", file, "-"}).simplified();
    for (const char* shown :
         {"Кафедра паровых и газовых турбин Курсовой проект",
          "Выполнил: Иванов И. И., группа ТЭ-41", "Проверил: проф. Петров П. П.", "2031"}) {
        EXPECT_TRUE(title.contains(shown)) << shown << "\n" << title.toStdString();
    }
    content.title = {"", "  ", "", ""};
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    const QString bare = popplerOutput("pdftotext", {"-f", "1", "-l", "1", file, "-"});
    EXPECT_FALSE(bare.contains("Выполнил") || bare.contains("Проверил") || bare.contains("2031") ||
                 bare.contains("Кафедра"));
}

// The document information names the developer as the author, as a viewer's properties show.
TEST_F(ReportOfExample1, AuthorIsTheDeveloper) {
    const QString info = popplerOutput("pdfinfo", {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Иванов И\\.И\\. группа ТМ-41\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Расчёт переменного режима")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Creator:\\s+offdesign\n")));
}

TEST(PdfDocumentInfo, AnUpdateThatIsNotAfterATrailerIsRefused) {
    EXPECT_FALSE(withDocumentInfo("not a PDF", {}));
    EXPECT_EQ(pdfTextString("Ая"), "<FEFF0410044F>");
}

// The characteristics pages say what the modes held, and the table of the modes follows them,
// cut into pages as planned.
class ReportWithSweep : public ::testing::TestWithParam<HeldState> {};

TEST_P(ReportWithSweep, NameTheHeldStateAndCarryTheModesTable) {
    Document document(',');
    InputDataSet input = exampleInputData(1, ',');
    input.header.developer = "Петров П.П.";
    ASSERT_TRUE(setInput(document, input).done());
    ASSERT_TRUE(calculate(document).done());
    const std::vector<double> flows = {0.5, 0.6, 0.7};
    const SweepJob job = sweepJob(document, sweepModes(flows, {}), GetParam());
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(acceptSweep(document, job, runSweepJob(job, 2, cancel)).done());
    const ReportContent content = reportContent(document, "16.12.2026").content.value();
    ASSERT_TRUE(content.sweepCharts);
    EXPECT_EQ(content.sweepHeld, GetParam());

    QTemporaryDir folder;
    const QString file = folder.filePath("sweep.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    const ReportPlan plan = planReport(content);
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    const auto tablePages = std::count_if(plan.pages.begin(), plan.pages.end(), [](const auto& p) {
        return p.kind == ReportPage::Kind::ModesTable;
    });
    EXPECT_GE(tablePages, 1);

    const QString text = popplerOutput("pdftotext", {file, "-"}).simplified();
    const QString held = heldStateText(GetParam());
    EXPECT_EQ(text.count("Характеристики: " + held), 4);  // every chart page
    EXPECT_EQ(text.count("Таблица режимов: " + held), static_cast<qsizetype>(tablePages));
    EXPECT_EQ(text.count("Таблица режимов: " + held + " (продолжение)"),
              static_cast<qsizetype>(tablePages - 1));
    // Every heading of the table (the messages' columns aside) and every mode's ik.
    const TextGrid& table = content.sweepCharts->table;
    for (int column = 0; column + 2 < table.columnCount(); ++column) {
        EXPECT_TRUE(text.contains(QString::fromStdString(table.cell(column, 0))))
            << table.cell(column, 0);
    }
    for (int row = 1; row < table.rowCount(); ++row) {
        EXPECT_TRUE(text.contains(QString::fromStdString(table.cell(4, row))))
            << table.cell(4, row);
    }
    EXPECT_TRUE(popplerOutput("pdfinfo", {file}).contains("Петров П.П."));
}

INSTANTIATE_TEST_SUITE_P(BothWays, ReportWithSweep,
                         ::testing::Values(HeldState::Inlet, HeldState::Exit),
                         [](const ::testing::TestParamInfo<HeldState>& held) {
                             return held.param == HeldState::Inlet ? "InletHeld" : "IkGiven";
                         });

// A machine's history adds the page "Динамика": the tests' changes and trends, the table of the
// trends and the flagged ones in words; and the sweep's pages of the stages' inlet states with
// the readings over them.
TEST(ReportDiagnosis, AHistoryHasItsPageAndTheReadingsGoOverTheCharacteristics) {
    Document document(',');
    ASSERT_TRUE(loadExample(document, 2).done());
    ASSERT_TRUE(calculate(document).done());
    ASSERT_TRUE(openMeasurementFile(document, std::string(OFFDESIGN_SOURCE_DIR) +
                                                  "/dist/examples/example-2-history.csv")
                    .done());
    ModelSettings sigmas;
    sigmas.pressureSigmaPercent = 0.05;
    sigmas.temperatureSigma = 0.2;
    const DiagnosisJobMade made =
        diagnosisJob(document, sigmas, SweepMethod::Warm, LoadPlaces::FileLines);
    ASSERT_TRUE(made.job);
    const std::atomic<bool> never{false};
    ASSERT_TRUE(acceptDiagnosis(document, *made.job, runDiagnosisJob(*made.job, 2, never)).done());
    const std::vector<double> flows = {0.6, 0.8, 1.0};
    const SweepJob sweep = sweepJob(document, sweepModes(flows, {}), HeldState::Exit);
    ASSERT_TRUE(acceptSweep(document, sweep, runSweepJob(sweep, 2, never)).done());
    const ReportContent content = reportContent(document, "16.12.2026").content.value();
    const ReportPlan plan = planReport(content);
    const auto pages = [&](ReportPage::Kind kind) {
        return std::count_if(plan.pages.begin(), plan.pages.end(),
                             [&](const ReportPage& p) { return p.kind == kind; });
    };
    EXPECT_EQ(pages(ReportPage::Kind::Diagnosis), 3);
    EXPECT_EQ(pages(ReportPage::Kind::Sweep), 6);  // with p0 and t0 of the stages

    QTemporaryDir folder;
    const QString file = folder.filePath("history.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    const QString text = popplerOutput("pdftotext", {file, "-"}).simplified();
    EXPECT_TRUE(text.contains("σ t 0,2 К): динамика по испытаниям"));
    EXPECT_TRUE(text.contains("Изменение коэффициентов скорости по испытаниям"));
    EXPECT_TRUE(text.contains("Ступень 2: площадь −1,4"));
    EXPECT_TRUE(text.contains("−5 % будет достигнуто около"));
    EXPECT_TRUE(text.contains("Температуры перед ступенями: расчёт и измерения"));
}

// A diagnosis of the same input and measurements follows the rest: the bars, the pressures, the
// table of the stages with the flagged one, the measured and calculated values; once the
// measurements change it stays out.
TEST(ReportDiagnosis, FollowsTheCalculationWhileItBelongsToTheMeasurements) {
    Document document(',');
    ASSERT_TRUE(loadExample(document, 1).done());
    ASSERT_TRUE(calculate(document).done());
    ASSERT_TRUE(openMeasurementFile(document, std::string(OFFDESIGN_SOURCE_DIR) +
                                                  "/dist/examples/example-1-measurements.csv")
                    .done());
    const DiagnosisJobMade made =
        diagnosisJob(document, {}, SweepMethod::Warm, LoadPlaces::FileLines);
    ASSERT_TRUE(made.job);
    const std::atomic<bool> never{false};
    ASSERT_TRUE(acceptDiagnosis(document, *made.job, runDiagnosisJob(*made.job, 2, never)).done());
    const ReportContent content = reportContent(document, "16.12.2026").content.value();
    ASSERT_TRUE(content.diagnosis);

    QTemporaryDir folder;
    const QString file = folder.filePath("diagnosis.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    const ReportPlan plan = planReport(content);
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    EXPECT_EQ(plan.pages.back().kind, ReportPage::Kind::DiagnosisTable);
    const QString text = popplerOutput("pdftotext", {file, "-"}).simplified();
    EXPECT_TRUE(text.contains("Изменение эффективных площадей ступеней"));
    EXPECT_TRUE(text.contains(
        "Ступень 3: площадь -2,97 % ± 0,13 % (2σ) — отклонение; сужение — похоже на отложения."));
    EXPECT_TRUE(text.contains("Давления в проточной части"));
    EXPECT_TRUE(
        text.contains("Диагностика проточной части (σ давлений 0,1 % показания, σ i0 1 "
                      "кДж/кг): измерено и рассчитано"));
    EXPECT_TRUE(text.contains("отклонение"));
    EXPECT_TRUE(text.contains("2968,50"));  // load 3's i0 as measured

    document.setMeasurementTexts(withMeasurementCell(document.measurementTexts(), "p0_2", 0, "1"));
    EXPECT_FALSE(reportContent(document, "16.12.2026").content.value().diagnosis);
}

// Forty stages do not fit across a page: each table is cut into parts of whole stage columns,
// the fixed columns on every part, and the file has exactly the planned pages.
TEST(ReportLayout, FortyStagesSplitIntoPartsAsPlanned) {
    InputDataSet input = exampleInputData(1, ',');
    input.flow.z = "40";
    // Columns 7 to 40 from the last stage repeat example 1's six.
    input.stageColumns.resize(40);
    for (size_t column = 6; column < 40; ++column) {
        input.stageColumns[column] = input.stageColumns[(column + 4) % 6];
    }
    ReportContent content;
    content.header = input.header;
    content.flow = input.flow;
    content.workbook = workbookOf(input);  // the input sheet alone: nothing calculated
    const ReportPlan plan = planReport(content);
    EXPECT_EQ(plan.orientation, QPageLayout::Landscape);
    ASSERT_LT(plan.stageColumnsPerPart, 40);
    EXPECT_EQ(static_cast<int>(plan.pages.size()), predictedPages(plan, content, 40));

    QTemporaryDir folder;
    const QString file = folder.filePath("forty.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    const QString text = popplerOutput("pdftotext", {"-layout", file, "-"});
    // Every part repeats the fixed columns' captions; the first part starts at stage 40.
    EXPECT_GE(text.count("Наименование параметра"),
              3 * ((40 + plan.stageColumnsPerPart - 1) / plan.stageColumnsPerPart));
    EXPECT_TRUE(text.contains("ступени 40 …"));
}

// An examiner sees the warnings right after the title: the input's impossible values and the
// results that cannot describe a working stage, each as the window's box says it.
TEST(ReportWarnings, FollowTheTitleAsTheWindowSaysThem) {
    InputDataSet input = exampleInputData(1, ',');
    input.setStageCell(3, 6, static_cast<int>(StageRow::Fi01), "1,5");
    const ReportContent content = calculatedContent(input);
    ASSERT_GE(content.warnings.size(), 3u);  // Fi01 itself, then dHc < 0 and КПДол > 1
    const ReportPlan plan = planReport(content);
    ASSERT_GE(plan.pages.size(), 2u);
    EXPECT_EQ(plan.pages[1].kind, ReportPage::Kind::Warnings);

    QTemporaryDir folder;
    const QString file = folder.filePath("warned.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    const QString page2 =
        popplerOutput("pdftotext", {"-f", "2", "-l", "2", file, "-"}).simplified();
    EXPECT_TRUE(page2.startsWith("Предупреждения: результаты расчёта требуют проверки"))
        << page2.toStdString();
    for (const std::string& warning : content.warnings) {
        EXPECT_TRUE(page2.contains(QString::fromStdString(warning).simplified())) << warning;
    }
    EXPECT_TRUE(page2.contains("Fi01"));
}

// A list longer than a page goes on over the next pages, nothing lost.
TEST(ReportWarnings, ALongListGoesOnOverPages) {
    ReportContent content = calculatedContent(exampleInputData(1, ','));
    for (int i = 1; i <= 150; ++i) {
        content.warnings.push_back("Предупреждение номер " + std::to_string(i) +
                                   ": текст, которого хватает на полторы строки страницы, чтобы "
                                   "перенос строк тоже учитывался при разбиении на страницы.");
    }
    const ReportPlan plan = planReport(content);
    const auto warningPages = std::count_if(plan.pages.begin(), plan.pages.end(), [](auto& p) {
        return p.kind == ReportPage::Kind::Warnings;
    });
    ASSERT_GE(warningPages, 3);
    QTemporaryDir folder;
    const QString file = folder.filePath("long.pdf");
    ASSERT_FALSE(saveReportPdf(file.toStdString(), content));
    EXPECT_EQ(pdfPageCount(file), static_cast<int>(plan.pages.size()));
    const QString text = popplerOutput("pdftotext", {file, "-"}).simplified();
    EXPECT_EQ(text.count("Предупреждения (продолжение)"), warningPages - 1);
    for (int i = 1; i <= 150; ++i) {
        EXPECT_EQ(text.count(QString("Предупреждение номер %1:").arg(i)), 1) << i;
    }
}

// The modes of the characteristics past their limit load are listed by their table numbers.
TEST(ReportWarnings, NameTheModesOfTheCharacteristics) {
    Document document(',');
    ASSERT_TRUE(setInput(document, exampleInputData(1, ',')).done());
    ASSERT_TRUE(calculate(document).done());
    const std::vector<double> flows = {0.9, 1.0, 1.1};
    const SweepJob job = sweepJob(document, sweepModes(flows, {}), HeldState::Inlet);
    const std::atomic<bool> cancel{false};
    ASSERT_TRUE(acceptSweep(document, job, runSweepJob(job, 2, cancel)).done());
    const ReportContent content = reportContent(document, "16.12.2026").content.value();
    ASSERT_EQ(content.warnings.size(), 2u);  // the run itself has none
    EXPECT_EQ(content.warnings[0].rfind("Характеристики, режим 2 (G/G0 = 1): Ступень 6 за "
                                        "предельным режимом",
                                        0),
              0u)
        << content.warnings[0];
    EXPECT_EQ(content.warnings[1].rfind("Характеристики, режим 3 (G/G0 = 1,1): ", 0), 0u);
}

}  // namespace
}  // namespace offdesign
