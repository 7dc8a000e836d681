// offdesign-cli calc: the off-design calculation without a window.

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "api/calculation_json.h"
#include "api/json_views.h"
#include "cli/calc_arguments.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/output_target.h"
#include "cli/picture_output.h"
#include "cli/sheet_printer.h"
#include "cli/standard_output.h"
#include "cli/workbook_output.h"
#include "input/stage_row.h"
#include "results/result_sheets.h"
#include "results/results_file.h"
#include "results/sheet_numbering.h"
#include "session/calculate_command.h"
#include "session/input_file_commands.h"
#include "session/results_output_commands.h"
#include "sheets/sheet_csv.h"
#include "sheets/table_workbooks.h"

namespace offdesign::cli {
namespace {

// endWithoutRunning prints this whole text on standard output for --help; after a problem of usage
// only a pointer to --help is printed. The formats, defaults and exit statuses it states are
// promises to scripts, so a change to parseCalcArguments or runCalcCommand has to be carried over
// here.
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
    "                     {\"format_version\": 2, \"stages\",\n"
    "                     \"main_rows\", \"additional_rows\": [{\"row\", \"symbol\",\n"
    "                     \"unit\", \"name\"}], \"columns\": [{\"stage\", \"column\",\n"
    "                     \"main\", \"additional\", \"main_text\", \"additional_text\"}],\n"
    "                     \"warnings\", \"error\", \"error_kind\", \"error_stage\",\n"
    "                     \"error_pass\"}; main и additional ступени — числа строк\n"
    "                     листов в порядке main_rows и additional_rows (обозначение,\n"
    "                     единица и название строки, как на листе); format_version\n"
    "                     растёт, только когда ключ меняет смысл или исчезает;\n"
    "                     error_kind: not_a_number, not_an_integer,\n"
    "                     too_many_stages, no_stages, invalid_operation,\n"
    "                     division_by_zero, overflow, not_converged или file (файл\n"
    "                     исходных данных не прочитан: тогда stages — null, columns\n"
    "                     пуст);\n"
    "                     числа в тех же единицах, что на листах, null для бесконечных\n"
    "                     и неопределённых значений\n"
    "  --format csv       один лист в виде CSV для электронной таблицы, как\n"
    "                     «Таблицы...» окна в CSV: UTF-8 с меткой порядка байтов,\n"
    "                     каждое поле в кавычках, поля через «;», тексты как на листе\n"
    "                     окна (без выравнивающих пробелов)\n"
    "  --format xlsx      книга Excel в файл -o: листы «Исходные данные», «Основные\n"
    "                     результаты» и «Дополнительные результаты» (с --sheet — один),\n"
    "                     числа — числами, строка заголовков и столбцы подписей\n"
    "                     закреплены; файл расчётных данных при этом не записывается\n"
    "  --sheet ЛИСТ       лист для --format csv и xlsx: main (основные результаты, по\n"
    "                     умолчанию для csv), additional (дополнительные) или input\n"
    "                     (исходные данные)\n"
    "  --decimal-comma    тексты листов с десятичной запятой\n"
    "  --decimal-point    тексты листов с десятичной точкой (по умолчанию разделитель\n"
    "                     берётся из региональных настроек пользователя, а для\n"
    "                     --format json — точка, так что JSON один и тот же в любой\n"
    "                     локали)\n"
    "  -o ОТЧЁТ.rqx       записать также файл расчётных данных (ему всегда даётся\n"
    "                     расширение .rqx). Устройство, канал (FIFO) или терминал\n"
    "                     записываются на месте, как «cat > ИМЯ», под данным именем\n"
    "  -o -               файл расчётных данных в стандартный вывод вместо листов\n"
    "                     (без --format)\n"
    "  --svg ПАПКА        записать также диаграммы в SVG, как их показывает окно\n"
    "                     «Диаграммы»: diagram-hs.svg, diagram-stages.svg и\n"
    "                     diagram-triangles-N.svg для каждой ступени N (папка\n"
    "                     создаётся, если её нет)\n"
    "  -o КНИГА.xlsx      с --format xlsx: файл книги (ему всегда даётся расширение\n"
    "                     .xlsx; заменяется только после того, как новый записан\n"
    "                     полностью); -o - — книга в стандартный вывод\n"
    "\n"
    "Предупреждения о заведомо невозможных исходных данных (отрицательная площадь,\n"
    "парциальность больше 1, угол вне 0..180°, коэффициент вне (0; 1,05] и т. п.) и о\n"
    "результатах, которые не описывают работающую ступень (КПД вне [0; 1], отрицательные\n"
    "потери или теплоперепад, вентиляционный режим, ступень за предельным режимом),\n"
    "выводятся в поток ошибок и в \"warnings\" JSON; расчёт при этом выполняется как\n"
    "обычно. Сообщение об ошибке называет место: поле или\n"
    "ячейку и ступень, а для ошибки вычислений — ступень, проход и величину.\n"
    "\n"
    "Код завершения: 0 — успешно (в том числе с предупреждениями), 1 — ошибка расчёта,\n"
    "файла или стандартного вывода, 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "calc";

// The results file to a stream: composed as the session's save composes it.
std::optional<std::string> writeResultsFile(const Document& document, const OutputTarget& target) {
    // The bytes are composed completely before the target is touched, so a failure to compose them
    // writes nothing. As in the other helpers here, a returned text is the failure's message and
    // nothing means success.
    const OutputFileMade file = resultsFileData(document);
    if (!file.outcome.done()) return file.outcome.message;
    return writeToStream(target, file.bytes);
}

// Picks the way to write by the kind of target the name stands for: an ordinary file goes through
// the session's save, and anything else, such as the "-" of standard output, through
// writeResultsFile as a stream.
std::optional<std::string> saveResults(const Document& document, const std::string& name) {
    const OutputTarget target = outputTarget(name);
    if (target.kind != OutputTarget::Kind::File) return writeResultsFile(document, target);
    const CommandOutcome written = saveResultsFile(document, name);
    if (!written.done()) return written.message;
    return std::nullopt;
}

// The sheet --sheet names, and the name its worksheet has in a workbook.
struct ChosenSheet {
    // A reference, not a copy: a ChosenSheet is usable only while the grid it refers to exists.
    // The callers here use it up before they return, with the document still held by their own
    // caller.
    const TextGrid& grid;
    const char* worksheet;
};

// Whatever is neither "input" nor "additional" gives the main sheet, so an unknown name is not
// noticed here. Refusing it is the work of parseCalcArguments.
ChosenSheet chosenSheet(const Workbook& sheets, const std::string& sheet) {
    if (sheet == "input") return {sheets.inputSheet(), kInputWorksheet};
    if (sheet == "additional") return {sheets.additionalSheet(), kAdditionalWorksheet};
    return {sheets.mainSheet(), kMainWorksheet};
}

// options.sheet holds "main" even when --sheet was not given, so the name alone cannot tell one
// sheet from all of them; sheetGiven decides. With "--sheet input" the workbook has that single
// sheet, without --sheet it has the full set.
xlsx::WorkbookBytes sheetsWorkbookOf(const Document& document, const CalcArguments& options) {
    const Workbook& sheets = document.sheets();
    if (!options.sheetGiven) return sheetsWorkbook(sheets);
    const ChosenSheet chosen = chosenSheet(sheets, options.sheet);
    return sheetWorkbook(chosen.grid, chosen.worksheet);
}

// The text for standard output in the formats that are plain sheets. For CSV a missing --sheet
// needs no special case, because options.sheet starts as "main".
std::string sheetsText(const Document& document, const CalcArguments& options) {
    const Workbook& sheets = document.sheets();
    switch (options.format) {
        case CalcArguments::Format::Csv:
            return sheetCsv(chosenSheet(sheets, options.sheet).grid);
        // These two give no text here: runCalcCommand takes JSON from calculationJson and does not
        // print at all for a workbook.
        case CalcArguments::Format::Json:
        case CalcArguments::Format::Xlsx:
            return {};
        case CalcArguments::Format::Text:
            break;
    }
    return sheetText("Основные результаты", sheets.mainSheet()) + "\n" +
           sheetText("Дополнительные результаты", sheets.additionalSheet());
}

}  // namespace

// Runs the command in a fixed order: arguments, data set, calculation, standard output, warnings,
// then the files. Standard output and the warnings come before the check of the calculation's
// outcome, so they appear for a failed calculation too, while files are written only after a
// successful one.
int runCalcCommand(const Arguments& args) {
    const Parsed<CalcArguments> parsed = parseCalcArguments(args);
    // A value here is the final exit status: 0 or 1 after --help, 2 after a problem of usage. From
    // the next line on the options are known to be runnable.
    if (const auto end = endWithoutRunning({kCommand, kUsage}, parsed)) return *end;
    const CalcArguments& options = parsed.options;
    // The JSON is the same document in every locale: its texts take the point unless the
    // comma is asked for.
    const bool json = options.format == CalcArguments::Format::Json;
    // For example, --format json alone gives '.', --format json with --decimal-comma gives ',',
    // and --format text alone gives the separator of the user's locale.
    const char decimalSeparator =
        json ? options.dataSet.decimalSeparator.value_or('.') : sheetSeparator(options.dataSet);
    // Stays empty for every format but JSON, and loadDocument tests for that before calling it.
    // The JSON is built from a fresh Document, since a failed load leaves no document to describe.
    FailureDocument failureDocument;
    if (json) {
        failureDocument = [decimalSeparator](const CommandOutcome& failure) {
            return calculationJson(Document(decimalSeparator), failure);
        };
    }
    std::optional<Document> document =
        loadDocument(options.dataSet, decimalSeparator, failureDocument);
    // loadDocument has already printed the message, so only the status is left to give.
    if (!document) return 1;

    // The outcome is deliberately not tested yet: the JSON document has to carry the failure, and
    // the text and CSV sheets are printed from the document in either case.
    const CommandOutcome outcome = calculate(*document);
    const bool xlsx = options.format == CalcArguments::Format::Xlsx;
    // "-o -" gives standard output to the results file (or the workbook).
    bool printed = true;
    // An optional without a value compares unequal to any name, so the sheets are printed both
    // without -o and with "-o out.rqx". Only "-o -" and a workbook hold them back, which keeps two
    // outputs from being mixed on standard output.
    if (options.resultsFile != kStandardOutputName && !xlsx) {
        // A failed print is remembered instead of ending the command: the results file and the
        // pictures are still written, and the status becomes 1 at the end.
        printed = printOutput(
            kCommand, json ? calculationJson(*document, outcome) : sheetsText(*document, options));
    }
    // Printed before the outcome is examined, so that a calculation that fails still shows the
    // warnings about its input.
    const std::vector<std::string> warnings = warningMessages(outcome);
    printWarnings(warnings);
    // Returning here leaves the results file, the workbook and the pictures unwritten when the
    // calculation failed.
    if (!outcome.done()) {
        printLine(stderr, outcome.message);  // it names the stage and the pass itself
        return 1;
    }
    if (xlsx) {
        // resultsFile is dereferenced without a test because parseCalcArguments refuses --format
        // xlsx without -o. If that rule is relaxed, this line needs a check of its own.
        if (const auto failure =
                writeWorkbook(*options.resultsFile, sheetsWorkbookOf(*document, options))) {
            printLine(stderr, *failure);
            return 1;
        }
    } else if (options.resultsFile) {
        // With "-o -" this call fills standard output, which the printing above left free.
        if (const auto failure = saveResults(*document, *options.resultsFile)) {
            printLine(stderr, *failure);
            return 1;
        }
    }
    // The diagrams are drawn from the last calculated cylinder; when the document holds none,
    // --svg writes nothing and the status is unaffected. A failure to write the results file or
    // the workbook has returned before this point.
    if (options.pictureFolder && document->lastCylinder()) {
        const auto pictures =
            diagramPictures(makeDiagrams(*document->lastCylinder()), document->decimalSeparator());
        if (!writePictures(*options.pictureFolder, pictures)) return 1;
    }
    // Everything else has succeeded here, so the status depends only on whether the earlier print
    // reached standard output.
    return printed ? 0 : 1;
}

}  // namespace offdesign::cli
