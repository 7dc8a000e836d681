// offdesign-cli report: the report of a calculation as PDF, without a window.

#include <QDate>
#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/output_target.h"
#include "cli/report_arguments.h"
#include "files/text_file_io.h"
#include "report/report_document.h"
#include "session/calculate_command.h"
#include "session/diagnosis_command.h"
#include "session/report_content.h"

namespace offdesign::cli {
namespace {

// The sigma defaults in this text are typed by hand, while the run uses those of an untouched
// ModelSettings, so the two must be changed together.
constexpr const char* kUsage =
    "Использование: offdesign-cli report (ФАЙЛ.iqx | --example 1|2) -o ОТЧЁТ.pdf|-\n"
    "               [--decimal-comma | --decimal-point]\n"
    "               [--measurements ИЗМЕРЕНИЯ.csv [--sigma-p 0.1] [--sigma-h 1]\n"
    "                                              [--sigma-t 0.5]]\n"
    "               [--performed-by ФИО] [--checked-by ФИО] [--organisation ТЕКСТ]\n"
    "               [--year ГОД]\n"
    "\n"
    "Выполняет расчёт, как команда «Рассчитать» окна, и записывает отчёт в PDF (A4):\n"
    "титульный блок из полей «Автор» и даты, исходные данные по потоку и по ступеням,\n"
    "листы основных результатов (на первой странице — группа ступеней в целом: ΣPi,\n"
    "КПДoi, Hi, H0, p0, t0 и i0торм перед первой ступенью) и дополнительных\n"
    "результатов, h-s диаграмму, диаграммы ступеней и\n"
    "треугольники скоростей; страницы пронумерованы, шрифты встроены. Дисплей не нужен.\n"
    "С --measurements в отчёт входит и диагностика проточной части по этим измерениям,\n"
    "как её выполняет offdesign-cli diagnose: изменения площадей ступеней, давления,\n"
    "таблицы измеренных и рассчитанных величин.\n"
    "\n"
    "Параметры:\n"
    "  --example N        встроенный пример N (1 или 2) вместо файла\n"
    "  -o ОТЧЁТ.pdf       файл отчёта (обязательный параметр); к имени без .pdf\n"
    "                     добавляется .pdf («-o a.iqx» записывает a.iqx.pdf). Файл\n"
    "                     заменяется только после того, как новый записан полностью.\n"
    "                     Устройство, канал (FIFO) или терминал записываются на месте,\n"
    "                     как «cat > ИМЯ», под именем как оно есть\n"
    "  -o -               отчёт в стандартный вывод (offdesign-cli report ... -o - | ...)\n"
    "  --decimal-comma    тексты листов с десятичной запятой\n"
    "  --decimal-point    тексты листов с десятичной точкой (по умолчанию разделитель\n"
    "                     берётся из региональных настроек пользователя)\n"
    "  --measurements ФАЙЛ.csv|ФАЙЛ.xlsx\n"
    "                     файл измерений для диагностики (см. offdesign-cli diagnose --help)\n"
    "  --sigma-p X        погрешность давлений, % от показания (по умолчанию 0,1)\n"
    "  --sigma-h X        погрешность i0, кДж/кг (по умолчанию 1)\n"
    "  --sigma-t X        погрешность термометров, К (по умолчанию 0,5)\n"
    "  --performed-by ФИО строка «Выполнил: …» титульного листа\n"
    "  --checked-by ФИО   строка «Проверил: …» титульного листа\n"
    "  --organisation ТЕКСТ\n"
    "                     организация в начале титульного листа\n"
    "  --year ГОД         год внизу титульного листа; поля без этих параметров на\n"
    "                     титульном листе не показываются (в окне они задаются в «Файл ›\n"
    "                     Титульный лист отчёта...» и хранятся в настройках программы, а\n"
    "                     не в файле исходных данных)\n"
    "\n"
    "Код завершения: 0 — отчёт записан, 1 — ошибка расчёта, диагностики, файла или записи\n"
    "(отчёт не записан или записан не весь), 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "report";

// Returns the message of a failure, or nothing. For a target that is not a File the whole PDF is
// built in memory first, so a report that cannot be built sends no bytes to the stream.
std::optional<std::string> writeReport(const std::string& name, const ReportContent& content) {
    const OutputTarget target = outputTarget(name);
    // A name without ".pdf" gets it, as the window's save does, so that "-o a.iqx" never turns
    // the input data file into a PDF.
    if (target.kind == OutputTarget::Kind::File) {
        return saveReportPdf(files::withExtensionAdded(name, ".pdf"), content);
    }
    const std::optional<QByteArray> pdf = reportPdf(content);
    if (!pdf) return "Не удалось построить отчёт.";
    // The view only refers to the bytes that pdf owns, so pdf must live until the call returns.
    // The size is passed because PDF data may contain zero bytes.
    return writeToStream(target,
                         std::string_view(pdf->constData(), static_cast<size_t>(pdf->size())));
}

}  // namespace

// Works in stages: load, calculate, diagnose if measurements were given, collect the content,
// write. A stage that fails ends the command with status 1. Calculation and diagnosis work on the
// same document, from which the content is collected afterwards, so their order matters. Qt's
// application is created only after them, so a calculation that fails is told without starting it.
int runReportCommand(const Arguments& args) {
    const Parsed<ReportArguments> parsed = parseReportArguments(args);
    // A value here is the exit status of a run that is already over, as after a usage problem.
    // Past this line the output name is set, since the parser refuses a line without -o.
    if (const auto end = endWithoutRunning({kCommand, kUsage}, parsed)) return *end;
    const ReportArguments& options = parsed.options;
    std::optional<Document> document =
        loadDocument(options.dataSet, sheetSeparator(options.dataSet));
    if (!document) return 1;
    const CommandOutcome calculated = calculate(*document);
    if (!calculated.done()) {
        printLine(stderr, calculated.message);
        return 1;
    }
    if (options.measurements) {
        // One outcome serves both opening and diagnosis, so that the check below reports whichever
        // failed. If the measurements do not open, the diagnosis is skipped and the message of the
        // opening is kept.
        CommandOutcome diagnosed = openMeasurements(*document, *options.measurements);
        if (diagnosed.done()) {
            // Made from the document, so it must follow the opening of the measurements. When
            // there is no job, the refusal becomes the outcome and carries the message.
            const DiagnosisJobMade made =
                diagnosisJob(*document, options.sigmas, SweepMethod::Warm, LoadPlaces::FileLines);
            // Const, so it stays false for the whole run.
            const std::atomic<bool> never{false};
            // The run itself is given just the job; its result reaches the document through
            // acceptDiagnosis, whose outcome decides whether the command goes on.
            diagnosed = made.job ? acceptDiagnosis(*document, *made.job,
                                                   runDiagnosisJob(*made.job, 0, never))
                                 : made.refusal;
        }
        if (!diagnosed.done()) {
            printLine(stderr, diagnosed.message);
            return 1;
        }
    }

    // The fonts need a GUI application; without a platform chosen, the offscreen one needs no
    // display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so both are
    // locals of this function, declared before it. The name is a writable array because argv holds
    // char*, and the null pointer ends the list as in main.
    int argc = 1;
    char name[] = "offdesign-cli";
    char* argv[] = {name, nullptr};
    // Qt's notes about the platform (no runtime folder and the like) are not the user's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        // Debug, info and warning messages are dropped. The handler is installed before the
        // application is constructed, since the construction can already produce them.
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "offdesign-cli report: %s\n", qPrintable(message));
        }
    });
    // Not named again, yet it must exist until writeReport has returned, because the PDF is drawn
    // there.
    const QGuiApplication application(argc, argv);
    // The date is that of the run, not one stored with the data, so the same input gives a
    // different title on another day.
    const ReportRequest report = reportContent(
        *document, QDate::currentDate().toString("dd.MM.yyyy").toStdString(), options.title);
    if (!report.content) {
        printLine(stderr, "offdesign-cli report: " + report.outcome.message);
        return 1;
    }
    // Comes before the writing, so that the warnings are printed even when the report cannot be
    // saved.
    printWarnings(report.content->warnings);  // the report's page of warnings, as calc prints them
    if (const auto error = writeReport(options.output, *report.content)) {
        printLine(stderr, "offdesign-cli report: " + *error);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
