// offdesign-cli report: the report of a calculation as PDF, without a window.

#include <QDate>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/input_loading.h"
#include "cli/input_options.h"
#include "cli/user_locale.h"
#include "input/number_text.h"
#include "report/report_document.h"
#include "sheets/workbook_calculation.h"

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

struct ReportOptions {
    InputOptions input;
    std::optional<std::string> output;
};

// Parses the arguments; prints the problem and returns nothing on bad usage.
std::optional<ReportOptions> parseOptions(const Arguments& args) {
    ReportOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            options.output = outputName(kCommand, args, i);
            if (!options.output) return std::nullopt;
        } else if (const Taken taken = takeInputOption(kCommand, args, i, options.input, true);
                   taken != Taken::No) {
            if (taken == Taken::Refused) return std::nullopt;
        } else {
            usageProblem(kCommand, "неизвестный параметр «" + a + "»");
            return std::nullopt;
        }
    }
    if (!inputChosen(kCommand, options.input)) return std::nullopt;
    if (!options.output) {
        usageProblem(kCommand, "не указан файл отчёта (-o ОТЧЁТ.pdf)");
        return std::nullopt;
    }
    return options;
}

}  // namespace

int runReportCommand(const Arguments& args) {
    if (asksForHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const auto options = parseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const char separator = options->input.decimalSeparator.value_or(localeDecimalSeparator());
    const std::optional<InputDataSet> input =
        loadInput(options->input.file, options->input.example, separator);
    if (!input) return 1;

    ReportContent content;
    content.header = input->header;
    content.flow = input->flow;
    content.decimalSeparator = separator;
    content.workbook = workbookOf(*input);
    const WorkbookCalculation calculation =
        calculateIntoWorkbook(content.workbook, *input, separator);
    if (calculation.outcome.error) {
        std::fprintf(stderr, "%s\n", calculation.outcome.error->c_str());
        return 1;
    }
    content.cylinder = calculation.cylinder;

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
    content.date = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    if (const auto error = saveReportPdf(*options->output, content)) {
        std::fprintf(stderr, "offdesign-cli report: %s\n", error->c_str());
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
