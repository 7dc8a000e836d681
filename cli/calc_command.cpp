// offdesign-cli calc: the off-design calculation without a window.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/error_kind.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/json_text.h"
#include "cli/sheet_printer.h"
#include "input/stage_row.h"
#include "results/result_sheets.h"
#include "session/calculate_command.h"
#include "session/results_output_commands.h"
#include "sheets/sheet_csv.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli calc (ФАЙЛ.iqx | --example 1|2) [параметры]\n"
    "\n"
    "Выполняет расчёт переменного режима по исходным данным (пять проходов, начиная\n"
    "с последней ступени) и выводит листы «Основные результаты» и «Дополнительные\n"
    "результаты»; ступени идут столбцами с заголовками z..1.\n"
    "\n"
    "Параметры:\n"
    "  --example N        встроенный пример N (1 или 2) вместо файла\n"
    "  --format text      выровненные текстовые таблицы (по умолчанию)\n"
    "  --format json      один документ JSON:\n"
    "                     {\"stages\", \"columns\": [{\"stage\", \"column\",\n"
    "                     \"main\", \"additional\", \"main_text\", \"additional_text\"}],\n"
    "                     \"warnings\", \"error\", \"error_kind\", \"error_stage\",\n"
    "                     \"error_pass\"}; error_kind: not_a_number, not_an_integer,\n"
    "                     too_many_stages, invalid_operation, division_by_zero,\n"
    "                     overflow, not_converged или file;\n"
    "                     числа в тех же единицах, что на листах, null для бесконечных\n"
    "                     и неопределённых значений\n"
    "  --format csv       один лист в виде CSV для электронной таблицы: UTF-8 с меткой\n"
    "                     порядка байтов, поля через «;», тексты как на листе окна\n"
    "  --sheet ЛИСТ       лист для --format csv: main (основные результаты, по умолчанию),\n"
    "                     additional (дополнительные) или input (исходные данные)\n"
    "  --decimal-comma    тексты листов с десятичной запятой\n"
    "  --decimal-point    тексты листов с десятичной точкой (по умолчанию разделитель\n"
    "                     берётся из региональных настроек пользователя)\n"
    "  -o ОТЧЁТ.rqx       записать также файл расчётных данных (ему всегда даётся\n"
    "                     расширение .rqx)\n"
    "\n"
    "Предупреждения о заведомо невозможных исходных данных (отрицательная площадь,\n"
    "парциальность больше 1, угол вне 0..180°, коэффициент вне (0; 1,05] и т. п.) и о\n"
    "результатах, которые не описывают работающую ступень (КПД вне [0; 1], отрицательные\n"
    "потери или теплоперепад, вентиляционный режим, ступень за предельным режимом),\n"
    "выводятся в поток ошибок и в \"warnings\" JSON; расчёт при этом выполняется как\n"
    "обычно. Сообщение об ошибке называет место: поле или\n"
    "ячейку и ступень, а для ошибки вычислений — ступень, проход и величину.\n"
    "\n"
    "Код завершения: 0 — успешно (в том числе с предупреждениями), 1 — ошибка расчёта\n"
    "или файла, 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "calc";

struct CalcOptions {
    bool json = false;
    bool csv = false;
    std::string sheet = "main";  // the sheet --format csv writes
    std::optional<std::string> resultsFile;
};

// The command's own options.
Taken takeCalcOption(const Arguments& args, size_t& i, CalcOptions& options) {
    const std::string& a = args[i];
    if (a == "--format") {
        const auto v = optionValue(kCommand, args, i);
        if (!v) return Taken::Refused;
        if (*v != "json" && *v != "text" && *v != "csv") {
            usageProblem(kCommand,
                         "--format допускает только text, json или csv, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.json = *v == "json";
        options.csv = *v == "csv";
        return Taken::Yes;
    }
    if (a == "--sheet") {
        const auto v = optionValue(kCommand, args, i);
        if (!v) return Taken::Refused;
        if (*v != "input" && *v != "main" && *v != "additional") {
            usageProblem(kCommand,
                         "--sheet допускает только input, main или additional, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.sheet = *v;
        return Taken::Yes;
    }
    if (a == "-o" || a == "--output") {
        options.resultsFile = outputName(kCommand, args, i);
        return options.resultsFile ? Taken::Yes : Taken::Refused;
    }
    return Taken::No;
}

// The input's warnings, then those of the results.
std::vector<std::string> warningMessages(const CommandOutcome& outcome) {
    std::vector<std::string> messages;
    for (const InputWarning& warning : outcome.warnings) messages.push_back(warning.message);
    for (const ResultWarning& warning : outcome.resultWarnings) messages.push_back(warning.message);
    return messages;
}

void printJson(const Document& document, const CommandOutcome& outcome) {
    const LastRun& run = *document.lastRun();
    const Workbook& sheets = document.sheets();
    std::string out = "{\"stages\": " + std::to_string(run.stageCount) + ", \"columns\": [";
    bool firstColumn = true;
    for (const auto& [column, record] : run.records) {
        if (!firstColumn) out += ", ";
        firstColumn = false;
        out += "{\"stage\": " + std::to_string(stageOfGridColumn(column, run.stageCount)) +
               ", \"column\": " + std::to_string(column);
        for (const ResultSheet sheet : {ResultSheet::Main, ResultSheet::Additional}) {
            const bool isMain = sheet == ResultSheet::Main;
            const TextGrid& grid = isMain ? sheets.mainSheet() : sheets.additionalSheet();
            const auto rows = resultRows(sheet);
            std::string numbers;
            std::string texts;
            for (size_t i = 0; i < rows.size(); ++i) {
                if (i > 0) {
                    numbers += ", ";
                    texts += ", ";
                }
                numbers += hasValue(rows[i], record) ? jsonNumber(shownValue(rows[i], record))
                                                     : std::string("null");
                texts += jsonString(grid.cell(column, static_cast<int>(i) + 1));
            }
            const std::string name = isMain ? "main" : "additional";
            out += ", \"" + name + "\": [" + numbers + "], \"" + name + "_text\": [" + texts + "]";
        }
        out += "}";
    }
    const std::vector<std::string> warnings = warningMessages(outcome);
    out += "], \"warnings\": " + jsonStringArray(warnings) +
           ", \"error\": " + (outcome.done() ? std::string("null") : jsonString(outcome.message)) +
           ", \"error_kind\": " +
           (outcome.errorKind ? jsonString(errorKindName(*outcome.errorKind)) : "null") +
           ", \"error_stage\": " + jsonInteger(outcome.stage) +
           ", \"error_pass\": " + jsonInteger(outcome.stage ? outcome.pass : std::nullopt) + "}\n";
    printText(stdout, out);
}

}  // namespace

int runCalcCommand(const Arguments& args) {
    CalcOptions options;
    const Opening opening =
        openCommand({kCommand, kUsage, true}, args,
                    [&](const Arguments& a, size_t& i) { return takeCalcOption(a, i, options); });
    if (opening.exitStatus) return *opening.exitStatus;
    std::optional<Document> document =
        loadDocument(opening.dataSet, sheetSeparator(opening.dataSet));
    if (!document) return 1;

    const CommandOutcome outcome = calculate(*document);
    const Workbook& sheets = document->sheets();
    if (options.csv) {
        const TextGrid& sheet = options.sheet == "input"        ? sheets.inputSheet()
                                : options.sheet == "additional" ? sheets.additionalSheet()
                                                                : sheets.mainSheet();
        printText(stdout, sheetCsv(sheet));
    } else if (options.json) {
        printJson(*document, outcome);
    } else {
        printSheet(stdout, "Основные результаты", sheets.mainSheet());
        std::fputs("\n", stdout);
        printSheet(stdout, "Дополнительные результаты", sheets.additionalSheet());
    }
    std::fflush(stdout);
    const std::vector<std::string> warnings = warningMessages(outcome);
    printWarnings(warnings);
    if (!outcome.done()) {
        printLine(stderr, outcome.message);  // it names the stage and the pass itself
        return 1;
    }
    if (options.resultsFile) {
        const CommandOutcome written = saveResultsFile(*document, *options.resultsFile);
        if (!written.done()) {
            printLine(stderr, written.message);
            return 1;
        }
    }
    return 0;
}

}  // namespace offdesign::cli
