// offdesign-cli import: a detailed-calculation file (*.rpd) into an input data file (*.iqx).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli import ФАЙЛ.rpd -o ФАЙЛ.iqx\n"
    "\n"
    "Переносит файл детального расчёта в новый файл исходных данных так же, как в окне\n"
    "программы команда «Файл > Импорт» с последующим сохранением исходных данных: тексты\n"
    "заголовка, z, n0, Pk, ik, SumdH0 и семнадцать строк ступеней. Строки Fpu, dk и e и поля\n"
    "n и G/G0 остаются пустыми: их заполняет пользователь. Выходному файлу всегда даётся\n"
    "расширение .iqx; существующий файл заменяется только после того, как новый записан\n"
    "полностью.\n"
    "\n"
    "Код завершения: 0 — успешно, 1 — ошибка файла или его содержимого, 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "import";

struct ImportOptions {
    std::string input;
    std::string output;
};

std::optional<ImportOptions> parseOptions(const Arguments& args) {
    std::optional<std::string> input;
    std::optional<std::string> output;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-o" || a == "--output") {
            output = outputName(kCommand, args, i);
            if (!output) return std::nullopt;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            usageProblem(kCommand, "неизвестный параметр «" + a + "»");
            return std::nullopt;
        } else if (!input) {
            input = a;
        } else {
            usageProblem(kCommand, "указано больше одного входного файла");
            return std::nullopt;
        }
    }
    if (!input || !output) {
        usageProblem(kCommand, input ? "не указан выходной файл -o ФАЙЛ.iqx"
                                     : "не указан входной файл ФАЙЛ.rpd");
        return std::nullopt;
    }
    return ImportOptions{*input, *output};
}

}  // namespace

int runImportCommand(const Arguments& args) {
    if (asksForHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<ImportOptions> options = parseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Imported into a fresh sheet and saved, as the window's two commands do.
    Document document;
    const auto before = document.inputRevision();
    const CommandOutcome imported = importDetailedFile(document, options->input);
    if (!imported.done()) {
        // A file that could not be read changed nothing, and its message names it already.
        const bool read = document.inputRevision() != before;
        printLine(stderr, "offdesign-cli import: " +
                              (read ? options->input + ": " + imported.message : imported.message));
        return 1;
    }
    const CommandOutcome saved = saveInputFile(document, options->output);
    if (!saved.done()) {
        printLine(stderr, "offdesign-cli import: " + saved.message);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
