// offdesign-cli import: a detailed-calculation file (*.rpd) into an input data file (*.iqx).

#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "files/detailed_to_input.h"
#include "files/input_file_format.h"
#include "files/text_file_io.h"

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
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "offdesign-cli import: после %s не указано имя файла\n",
                             a.c_str());
                return std::nullopt;
            }
            output = args[++i];
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            std::fprintf(stderr, "offdesign-cli import: неизвестный параметр «%s»\n", a.c_str());
            return std::nullopt;
        } else if (!input) {
            input = a;
        } else {
            std::fprintf(stderr, "offdesign-cli import: указано больше одного входного файла\n");
            return std::nullopt;
        }
    }
    if (!input || !output) {
        std::fputs(input ? "offdesign-cli import: не указан выходной файл -o ФАЙЛ.iqx\n"
                         : "offdesign-cli import: не указан входной файл ФАЙЛ.rpd\n",
                   stderr);
        return std::nullopt;
    }
    // Before the extension is forced, which would make "" the hidden file ".iqx".
    if (const auto problem = files::outputNameProblem(*output)) {
        std::fprintf(stderr, "offdesign-cli import: -o «%s»: %s\n", output->c_str(),
                     problem->c_str());
        return std::nullopt;
    }
    return ImportOptions{*input, *output};
}

}  // namespace

int runImportCommand(const Arguments& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    const std::optional<ImportOptions> options = parseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const files::FileContent content = files::readWholeFile(options->input);
    if (content.error) {
        std::fprintf(stderr, "offdesign-cli import: %s\n", content.error->c_str());
        return 1;
    }
    const files::ComposedFile file = files::convertDetailedToInputFile(content.bytes);
    if (file.error) {
        std::fprintf(stderr, "offdesign-cli import: %s: %s\n", options->input.c_str(),
                     file.error->c_str());
        return 1;
    }
    const std::filesystem::path target =
        files::withForcedExtension(options->output, files::input_file::kExtension);
    if (const auto error = files::writeFileAtomically(target, file.bytes)) {
        std::fprintf(stderr, "offdesign-cli import: %s\n", error->c_str());
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
