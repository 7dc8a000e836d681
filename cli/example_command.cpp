// offdesign-cli example: a built-in example into an input data file (*.iqx).

#include "cli/example_command.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/console_output.h"
#include "cli/input_file_output.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {
namespace {

// Writes one of the built-in examples as an input data file. The arguments are reduced to a
// number, an output name and a decimal separator, or to the first usage problem found. After that
// a new Document is made with the separator, the example is loaded into it, and the Document is
// written out. The separator must be known before the Document exists, because it is given to the
// constructor.
constexpr const char* kUsage =
    "Использование: offdesign-cli example N -o ФАЙЛ.iqx|- [--decimal-comma | --decimal-point]\n"
    "\n"
    "Записывает встроенный пример N (1 или 2) в файл исходных данных, как в окне программы\n"
    "«Помощь › Пример › Пример N» с последующим «Файл › Сохранить как...»: шесть ступеней\n"
    "группы ЦНД К-800-240 ЛМЗ (пример 1) или турбины P-8-10 (пример 2), данные по потоку и\n"
    "поля заголовка, с которыми программа запускается. Файл открывается командой «Открыть»\n"
    "или двойным щелчком. Выходному файлу всегда даётся расширение .iqx; существующий файл\n"
    "заменяется только после того, как новый записан полностью.\n"
    "\n"
    "Параметры:\n"
    "  -o ФАЙЛ.iqx        файл исходных данных (обязательный параметр); -o - выводит его\n"
    "                     в стандартный вывод\n"
    "  --decimal-comma    данные по потоку с десятичной запятой\n"
    "  --decimal-point    данные по потоку с десятичной точкой (по умолчанию разделитель\n"
    "                     берётся из региональных настроек пользователя; ячейки ступеней\n"
    "                     всегда записаны с запятой, программа читает оба разделителя)\n"
    "\n"
    "Код завершения: 0 — файл записан, 1 — ошибка записи, 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "example";

// A number of 0 means that no example has been named yet; the parser accepts nothing below 1, so 0
// cannot come from the user.
struct ExampleOptions {
    int number = 0;
    std::string output;
    DataSetOptions separator;  // only its decimal separator is used
};

// The first problem of usage, or the options.
std::optional<ExampleOptions> parseOptions(const Arguments& arguments, std::string& problem) {
    ExampleOptions options;
    // Kept optional so that a missing -o can be told apart after the loop.
    std::optional<std::string> output;
    const CommandLine line = commandLine(arguments);
    // Refers into line, which therefore has to live as long as the loop.
    const Arguments& args = line.args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (const auto stray = line.strayValue(i)) {
            problem = *stray;
            return std::nullopt;
        }
        if (!line.isOperand(i)) {
            if (a == "-o" || a == "--output") {
                // On failure outputName has put the reason into problem. A repeated -o replaces
                // the earlier name.
                output = outputName(args, i, problem);
                if (!output) return std::nullopt;
            } else if (a == "--decimal-comma" || a == "--decimal-point") {
                // If both options are given, the last one wins.
                options.separator.decimalSeparator = a == "--decimal-comma" ? ',' : '.';
            } else {
                problem = "неизвестный параметр «" + a + "»";
                return std::nullopt;
            }
        } else if (options.number != 0) {
            // A number other than 0 shows that an example was already accepted, so "example 1 2"
            // ends here at the 2.
            problem = "лишний аргумент «" + a + "»: пример указывается один раз";
            return std::nullopt;
        } else {
            // The range is checked on the long long before the cast to int, so a huge number is
            // refused and not cut down to a valid one. The message names the examples 1 and 2
            // itself and has to change along with kExampleCount.
            const std::optional<long long> number = parseInteger(a);
            if (!number || *number < 1 || *number > kExampleCount) {
                problem = "примера «" + a + "» нет: есть примеры 1 и 2";
                return std::nullopt;
            }
            options.number = static_cast<int>(*number);
        }
    }
    if (options.number == 0 || !output) {
        // When both are missing, the example number is reported first.
        problem = options.number == 0 ? "не указан номер примера (1 или 2)"
                                      : "не указан выходной файл -o ФАЙЛ.iqx";
        return std::nullopt;
    }
    options.output = *output;
    return options;
}

}  // namespace

int runExampleCommand(const Arguments& args) {
    std::string problem;
    const std::optional<ExampleOptions> options = parseOptions(args, problem);
    // Help is looked for in the raw arguments, apart from the parser's result. The options may be
    // dereferenced only after this has returned no exit code.
    const auto end =
        endWithoutRunning({kCommand, kUsage}, asksForHelp(args),
                          options ? std::nullopt : std::optional(UsageProblem{problem}));
    if (end) return *end;
    // A fresh document, as the window starts: the example leaves the header's start texts.
    Document document(sheetSeparator(options->separator));
    const CommandOutcome loaded = loadExample(document, options->number);
    if (!loaded.done()) {
        printLine(stderr, "offdesign-cli example: " + loaded.message);
        return 1;
    }
    // A returned text is the reason for the failure; nothing returned means the file was written.
    if (const std::optional<std::string> failure = writeInputDataFile(document, options->output)) {
        printLine(stderr, "offdesign-cli example: " + *failure);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
