// offdesign-cli import: a detailed-calculation file (*.rpd) into an input data file (*.iqx).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/input_file_output.h"
#include "cli/standard_input.h"
#include "session/input_file_commands.h"

namespace offdesign::cli {
namespace {

// Converts a detailed-calculation file into an input data file. The parser yields an input and an
// output name or the first usage problem; the input, a file or standard input, is then imported
// into a fresh Document, which is written to the output. Nothing is written unless the import
// succeeded. The Document's revision number is noted before the import, because the wording of a
// failure depends on whether the import changed the Document.
constexpr const char* kUsage =
    "Использование: offdesign-cli import ФАЙЛ.rpd -o ФАЙЛ.iqx|-\n"
    "\n"
    "Переносит файл детального расчёта в новый файл исходных данных так же, как в окне\n"
    "программы команда «Файл > Импорт» с последующим сохранением исходных данных: тексты\n"
    "заголовка, z, n0, Pk, ik, SumdH0 и семнадцать строк ступеней. Строки Fpu, dk и e и поля\n"
    "n и G/G0 остаются пустыми: их заполняет пользователь. Выходному файлу всегда даётся\n"
    "расширение .iqx; существующий файл заменяется только после того, как новый записан\n"
    "полностью. Устройство, канал (FIFO) или терминал записываются на месте, как\n"
    "«cat > ИМЯ», под данным именем; -o - выводит файл в стандартный вывод.\n"
    "\n"
    "Код завершения: 0 — успешно, 1 — ошибка файла, его содержимого или записи, 2 — неверный\n"
    "вызов.\n";

constexpr std::string_view kCommand = "import";

// Both names are required; the parser builds this only when it has the two of them.
struct ImportOptions {
    std::string input;
    std::string output;
};

// The first problem of usage, or the options.
std::optional<ImportOptions> parseOptions(const Arguments& arguments, std::string& problem) {
    std::optional<std::string> input;
    std::optional<std::string> output;
    const CommandLine line = commandLine(arguments);
    const Arguments& args = line.args;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Checked before anything else, so a stray value is reported as such and not taken for an
        // option or the input file.
        if (const auto stray = line.strayValue(i)) {
            problem = *stray;
            return std::nullopt;
        }
        // The operand test comes first, so an argument that counts as an operand is taken as the
        // input file even if it is spelled like an option.
        if (!line.isOperand(i) && (a == "-o" || a == "--output")) {
            output = outputName(args, i, problem);
            if (!output) return std::nullopt;
        } else if (!line.isOperand(i)) {
            problem = "неизвестный параметр «" + a + "»";
            return std::nullopt;
        } else if (!input) {
            input = a;
        } else {
            problem = "указано больше одного входного файла";
            return std::nullopt;
        }
    }
    if (!input || !output) {
        // With both names missing, the input file is the one reported.
        problem = input ? "не указан выходной файл -o ФАЙЛ.iqx" : "не указан входной файл ФАЙЛ.rpd";
        return std::nullopt;
    }
    return ImportOptions{*input, *output};
}

}  // namespace

int runImportCommand(const Arguments& args) {
    std::string problem;
    const std::optional<ImportOptions> options = parseOptions(args, problem);
    const auto end =
        endWithoutRunning({kCommand, kUsage}, asksForHelp(args),
                          options ? std::nullopt : std::optional(UsageProblem{problem}));
    if (end) return *end;
    // Imported into a fresh sheet and saved, as the window's two commands do.
    Document document;
    const auto before = document.inputRevision();
    // Brings both sources to one CommandOutcome, so the failure handling below is shared.
    const auto import = [&] {
        if (options->input != kStandardInputName) {
            return importDetailedFile(document, options->input);
        }
        // Standard input is read in full before the import; a read error becomes a failed outcome
        // while the document is still untouched.
        const files::FileContent content = readStandardInput();
        if (content.error) return CommandOutcome::failed(*content.error);
        return importDetailedData(document, content.bytes);
    };
    const CommandOutcome imported = import();
    if (!imported.done()) {
        // Standard input gets a readable name for the message in place of the argument that
        // selects it.
        const std::string sourceName =
            options->input == kStandardInputName ? kStandardInputText : options->input;
        // A file that could not be read changed nothing, and its message names it already.
        const bool read = document.inputRevision() != before;
        // For contents that were refused after changing the document, the source is put in front,
        // as in "offdesign-cli import: a.rpd: reason"; otherwise the message stands alone, so the
        // name does not appear twice.
        printLine(stderr, "offdesign-cli import: " +
                              (read ? sourceName + ": " + imported.message : imported.message));
        return 1;
    }
    // As the import has succeeded by now, an existing output file is left alone when the input is
    // bad.
    if (const std::optional<std::string> failure = writeInputDataFile(document, options->output)) {
        printLine(stderr, "offdesign-cli import: " + *failure);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
