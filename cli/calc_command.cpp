// offdesign-cli calc: the off-design calculation without a window.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/input_warnings.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/input_loading.h"
#include "cli/input_options.h"
#include "cli/json_text.h"
#include "cli/sheet_printer.h"
#include "cli/user_locale.h"
#include "input/number_text.h"
#include "results/result_sheets.h"
#include "results/results_file.h"
#include "sheets/sheet_csv.h"
#include "sheets/workbook_calculation.h"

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
    "                     \"warnings\", \"error\", \"error_stage\", \"error_pass\"};\n"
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
    "парциальность больше 1, угол вне 0..180° и т. п.) выводятся в поток ошибок; расчёт\n"
    "при этом выполняется как обычно. Если расчёт прерван, вторая строка сообщения\n"
    "называет ступень и проход: «Ступень N, проход P».\n"
    "\n"
    "Код завершения: 0 — успешно (в том числе с предупреждениями), 1 — ошибка расчёта\n"
    "или файла, 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "calc";

struct CalcOptions {
    InputOptions input;
    bool json = false;
    bool csv = false;
    std::string sheet = "main";  // the sheet --format csv writes
    std::optional<std::string> report;
};

// Parses the arguments; prints the problem and returns nothing on bad usage.
std::optional<CalcOptions> parseOptions(const Arguments& args) {
    CalcOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--format") {
            const auto v = optionValue(kCommand, args, i);
            if (!v) return std::nullopt;
            if (*v != "json" && *v != "text" && *v != "csv") {
                usageProblem(kCommand,
                             "--format допускает только text, json или csv, а не «" + *v + "»");
                return std::nullopt;
            }
            options.json = *v == "json";
            options.csv = *v == "csv";
        } else if (a == "--sheet") {
            const auto v = optionValue(kCommand, args, i);
            if (!v) return std::nullopt;
            if (*v != "input" && *v != "main" && *v != "additional") {
                usageProblem(kCommand,
                             "--sheet допускает только input, main или additional, а "
                             "не «" +
                                 *v + "»");
                return std::nullopt;
            }
            options.sheet = *v;
        } else if (a == "-o" || a == "--output") {
            options.report = outputName(kCommand, args, i);
            if (!options.report) return std::nullopt;
        } else if (const Taken taken = takeInputOption(kCommand, args, i, options.input, true);
                   taken != Taken::No) {
            if (taken == Taken::Refused) return std::nullopt;
        } else {
            usageProblem(kCommand, "неизвестный параметр «" + a + "»");
            return std::nullopt;
        }
    }
    if (!inputChosen(kCommand, options.input)) return std::nullopt;
    return options;
}

// Each column's latest record and the stage count of the run, for the JSON's numbers.
class LatestRecords : public CalculationObserver {
  public:
    explicit LatestRecords(int stageCount) : stageCount_(stageCount) {}

    void stageCalculated(int gridColumn, int stageCount, const StageRecord& record) override {
        records_[gridColumn] = record;
        stageCount_ = stageCount;
    }

    const std::map<int, StageRecord>& records() const { return records_; }
    int stageCount() const { return stageCount_; }

  private:
    std::map<int, StageRecord> records_;  // grid column -> record of its latest calculation
    int stageCount_;
};

// Where a run ended: the stage (z + 4 - grid column) and the pass; nothing when it completed or
// ended on the flow data.
struct ErrorPlace {
    std::optional<int> stage;
    std::optional<int> pass;
};

ErrorPlace errorPlaceOf(const CalculationOutcome& outcome, const InputDataSet& input) {
    const auto z = parseInteger(input.flow.z);
    if (!outcome.errorGridColumn || !z) return {};
    return {static_cast<int>(*z) + kFirstStageColumn - *outcome.errorGridColumn, outcome.errorPass};
}

void printJson(const Workbook& sheets, const LatestRecords& latest,
               const std::vector<std::string>& warnings, const CalculationOutcome& outcome,
               const ErrorPlace& place) {
    std::string out = "{\"stages\": " + std::to_string(latest.stageCount()) + ", \"columns\": [";
    bool firstColumn = true;
    for (const auto& [column, record] : latest.records()) {
        if (!firstColumn) out += ", ";
        firstColumn = false;
        out += "{\"stage\": " + std::to_string(latest.stageCount() + kFirstStageColumn - column) +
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
                numbers += jsonNumber(shownValue(rows[i], record));
                texts += jsonString(grid.cell(column, static_cast<int>(i) + 1));
            }
            const std::string name = isMain ? "main" : "additional";
            out += ", \"" + name + "\": [" + numbers + "], \"" + name + "_text\": [" + texts + "]";
        }
        out += "}";
    }
    out += "], \"warnings\": " + jsonStringArray(warnings) +
           ", \"error\": " + (outcome.error ? jsonString(*outcome.error) : std::string("null")) +
           ", \"error_stage\": " + jsonInteger(place.stage) +
           ", \"error_pass\": " + jsonInteger(place.pass) + "}\n";
    printText(stdout, out);
}

}  // namespace

int runCalcCommand(const Arguments& args) {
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

    // The window's workbook after the window's run, so that every text is the window's.
    Workbook sheets = workbookOf(*input);
    const auto z = parseInteger(input->flow.z);
    LatestRecords latest(z && *z >= 0 && *z <= kMaxStageCount ? static_cast<int>(*z) : 0);
    // Checked before the run, shown after it, as the window does.
    std::vector<std::string> warnings;
    for (const InputWarning& warning : checkInputData(*input)) warnings.push_back(warning.message);
    const CalculationOutcome outcome =
        calculateIntoWorkbook(sheets, *input, separator, &latest).outcome;
    const ErrorPlace place = errorPlaceOf(outcome, *input);

    if (options->csv) {
        const TextGrid& sheet = options->sheet == "input"        ? sheets.inputSheet()
                                : options->sheet == "additional" ? sheets.additionalSheet()
                                                                 : sheets.mainSheet();
        const std::string csv = sheetCsv(sheet);
        std::fwrite(csv.data(), 1, csv.size(), stdout);
    } else if (options->json) {
        printJson(sheets, latest, warnings, outcome, place);
    } else {
        printSheet(stdout, "Основные результаты", sheets.mainSheet());
        std::fputs("\n", stdout);
        printSheet(stdout, "Дополнительные результаты", sheets.additionalSheet());
    }
    std::fflush(stdout);
    printWarnings(warnings);
    if (outcome.error) {
        printLine(stderr, *outcome.error);
        if (place.stage) {
            std::fprintf(stderr, "Ступень %d, проход %d\n", *place.stage, place.pass.value_or(0));
        }
        return 1;
    }
    if (options->report) {
        // z as the stage-count field holds it, as the window's save command reads it.
        const auto written = saveResultsFile(*options->report, input->header, input->flow,
                                             z ? static_cast<int>(*z) : 0, sheets.mainSheet());
        if (written.error) {
            std::fprintf(stderr, "%s\n", written.error->c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace offdesign::cli
