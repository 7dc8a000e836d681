// offdesign-cli report: the report of a calculation as PDF, without a window.

#include <QDate>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "report/report_document.h"
#include "session/calculate_command.h"
#include "session/report_content.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli report (ФАЙЛ.iqx | --example 1|2) -o ОТЧЁТ.pdf\n"
    "               [--decimal-comma | --decimal-point]\n"
    "\n"
    "Выполняет расчёт, как команда «Рассчитать» окна, и записывает отчёт в PDF (A4):\n"
    "титульный блок из полей «Автор» и даты, исходные данные по потоку и по ступеням,\n"
    "листы основных и дополнительных результатов, h-s диаграмму, диаграммы ступеней и\n"
    "треугольники скоростей; страницы пронумерованы, шрифты встроены. Дисплей не нужен.\n"
    "\n"
    "Параметры:\n"
    "  --example N        встроенный пример N (1 или 2) вместо файла\n"
    "  -o ОТЧЁТ.pdf       файл отчёта (обязательный параметр)\n"
    "  --decimal-comma    тексты листов с десятичной запятой\n"
    "  --decimal-point    тексты листов с десятичной точкой (по умолчанию разделитель\n"
    "                     берётся из региональных настроек пользователя)\n"
    "\n"
    "Код завершения: 0 — отчёт записан, 1 — ошибка расчёта или файла (отчёт не\n"
    "записан), 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "report";

}  // namespace

int runReportCommand(const Arguments& args) {
    std::optional<std::string> output;
    const Opening opening =
        openCommand({kCommand, kUsage, true}, args, [&](const Arguments& a, size_t& i) {
            if (a[i] != "-o" && a[i] != "--output") return Taken::No;
            output = outputName(kCommand, a, i);
            return output ? Taken::Yes : Taken::Refused;
        });
    if (opening.exitStatus) return *opening.exitStatus;
    if (!output) {
        usageProblem(kCommand, "не указан файл отчёта (-o ОТЧЁТ.pdf)");
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::optional<Document> document =
        loadDocument(opening.dataSet, sheetSeparator(opening.dataSet));
    if (!document) return 1;
    const CommandOutcome calculated = calculate(*document);
    if (!calculated.done()) {
        printLine(stderr, calculated.message);
        return 1;
    }

    // The fonts need a GUI application; without a platform chosen, the offscreen one needs no
    // display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "offdesign-cli";
    char* argv[] = {name, nullptr};
    // Qt's notes about the platform (no runtime folder and the like) are not the user's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "offdesign-cli report: %s\n", qPrintable(message));
        }
    });
    const QGuiApplication application(argc, argv);
    const ReportRequest report =
        reportContent(*document, QDate::currentDate().toString("dd.MM.yyyy").toStdString());
    if (!report.content) {
        printLine(stderr, "offdesign-cli report: " + report.outcome.message);
        return 1;
    }
    if (const auto error = saveReportPdf(*output, *report.content)) {
        printLine(stderr, "offdesign-cli report: " + *error);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
