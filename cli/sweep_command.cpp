// offdesign-cli sweep: the off-design characteristics of an input data set over a range of
// modes, without a window.

#include "session/sweep_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/error_kind.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/picture_output.h"
#include "cli/standard_output.h"
#include "cli/sweep_arguments.h"
#include "cli/workbook_output.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "results/json_text.h"
#include "sheets/mode_columns.h"
#include "sheets/mode_row.h"
#include "sheets/sweep_csv.h"
#include "sheets/table_workbooks.h"
#include "sweep/sweep.h"

namespace offdesign::cli {
namespace {

// This text restates by hand what the code below and the column tables define: the JSON keys, the
// format version, the order of the modes and the exit codes. A change to any of them,
// kJsonFormatVersion included, has to be repeated here, since nothing ties the two together.
constexpr const char* kUsage =
    "Использование: offdesign-cli sweep (ФАЙЛ.iqx | --example 1|2) --flow ОТ:ДО:ШАГ\n"
    "               [--speed ОТ:ДО:ШАГ] [--exit-pressure ОТ:ДО:ШАГ] [--hold inlet|exit]\n"
    "               [--format csv|json | --format xlsx -o ФАЙЛ.xlsx]\n"
    "               [--decimal-comma | --decimal-point] [--threads N] [--exact] [--svg ПАПКА]\n"
    "\n"
    "Рассчитывает переменные режимы, заданные диапазонами: каждое значение G/G0 из --flow\n"
    "при каждой частоте вращения ротора n (1/с) из --speed и каждом конечном давлении Pk\n"
    "(бар) из --exit-pressure; без них — при n и Pk из исходных данных. Границы входят в\n"
    "диапазон; диапазон может состоять и из одного значения. Значения диапазона —\n"
    "ОТ + i·ШАГ с тем числом знаков после запятой, что у ОТ и ШАГ (0.3:1.2:0.1 даёт\n"
    "0,3, 0,4, ..., 1,2 в точности). Режимы считаются\n"
    "параллельно, но выводятся по порядку: внешний цикл — по частотам вращения, затем\n"
    "по давлениям Pk, внутренний — по G/G0 в порядке диапазона.\n"
    "\n"
    "--hold inlet (по умолчанию): задано состояние пара перед группой ступеней. Его\n"
    "держит котёл или предыдущая ступень, а извне задано только давление за группой, так\n"
    "что конечная энтальпия ik следует из процесса расширения. Для каждого режима ik\n"
    "подбирается расчётами всей группы так, чтобы i0торм первой ступени совпала (с\n"
    "точностью 0,01 кДж/кг) с i0торм исходного режима — исходных данных в том виде, как\n"
    "они введены. Режим, для которого ik не подобрать, остаётся пропуском с сообщением.\n"
    "Если сам исходный режим не рассчитывается, об этом говорится один раз (в поток\n"
    "ошибок и в \"error\" JSON), режимы не считаются, код завершения 1.\n"
    "\n"
    "--hold exit: задана конечная энтальпия ik («ik задано»): во всех режимах берётся ik\n"
    "из исходных данных, как в прежних версиях; состояние перед группой при этом\n"
    "меняется от режима к режиму.\n"
    "\n"
    "Показатели цилиндра: мощность — сумма Pi ступеней; внутренний КПД равен\n"
    "(i0торм первой ступени - ik) / (i0торм первой ступени - h(Pk, s1 первой ступени)),\n"
    "то есть отсчитывается от параметров торможения перед первой ступенью до состояния\n"
    "пара на выходе из цилиндра. Запирание: первая по ходу пара решётка, в которой число\n"
    "Маха (M1 сопловой, M2 рабочей) не меньше 1.\n"
    "\n"
    "Параметры:\n"
    "  --example N       встроенный пример N (1 или 2) вместо файла\n"
    "  --flow ОТ:ДО:ШАГ  диапазон G/G0 (обязательный параметр)\n"
    "  --speed ОТ:ДО:ШАГ диапазон n, 1/с\n"
    "  --exit-pressure ОТ:ДО:ШАГ\n"
    "                    диапазон Pk, бар\n"
    "  --hold inlet|exit что задано: состояние перед группой (inlet) или ik (exit)\n"
    "  --format csv      (по умолчанию) таблица для электронной таблицы, как «Сохранить\n"
    "                    таблицу...» окна (CSV): UTF-8 с меткой порядка байтов, каждое поле\n"
    "                    в кавычках, поля через «;». Строка заголовков: «Режим», «G/G0»,\n"
    "                    «n, 1/с», «Pk, бар», «ik, кДж/кг», «p0, бар», «t0, °C»,\n"
    "                    «i0торм, кДж/кг», «Pi цилиндра, кВт», «КПДoi цилиндра»,\n"
    "                    «Hi цилиндра, кДж/кг», «H0 цилиндра, кДж/кг», «Запирание», для\n"
    "                    каждой ступени k «КПДoi ст. k», «КПДол ст. k», «Pi ст. k, кВт»,\n"
    "                    «M1 ст. k», «M2 ст. k» (ступень 1 — первая ступень цилиндра),\n"
    "                    «Предупреждения», «Ошибка»; затем исходный режим («исходный»)\n"
    "                    и режимы 1, 2, ... Режим, совпадающий с исходным (те же G/G0,\n"
    "                    n и Pk), — это он сам: одна строка «4 (исходный)» на своём месте.\n"
    "                    Числа — в кратчайшей записи без порядка, которая читается\n"
    "                    обратно в то же число, с десятичным разделителем из\n"
    "                    региональных настроек пользователя\n"
    "  --format json     {\"format_version\": 2, \"stages\": z, \"hold\",\n"
    "                    \"mode_columns\", \"stage_columns\": [{\"key\", \"symbol\",\n"
    "                    \"unit\"}], \"warnings\", \"base\": {режим},\n"
    "                    \"modes\": [{\"flow_ratio\", \"speed\", \"exit_pressure_bar\",\n"
    "                    \"exit_enthalpy_kj\", \"inlet_pressure_bar\",\n"
    "                    \"inlet_temperature_c\", \"inlet_enthalpy_kj\",\n"
    "                    \"power_kw\", \"internal_efficiency\", \"used_heat_drop_kj\",\n"
    "                    \"isentropic_heat_drop_kj\", \"choked\", \"choked_row\":\n"
    "                    {\"stage\", \"row\": \"nozzle\"|\"rotor\"}, \"runs\",\n"
    "                    \"stages\": [{\"stage\", \"kpdoi\", \"kpdol\", \"pi_kw\", \"m1\",\n"
    "                    \"m2\"}], \"warnings\", \"error\", \"error_kind\",\n"
    "                    \"error_stage\"}], \"error\", \"error_kind\"};\n"
    "                    mode_columns и stage_columns называют единицу каждого числа\n"
    "                    режима и ступени (speed — в 1/с); error_kind режима — как у\n"
    "                    calc (not_converged: ik не подобрана, cancelled: расчёт\n"
    "                    отменён), error_stage — ступень, на которой расчёт\n"
    "                    остановился; format_version растёт, только когда ключ\n"
    "                    меняет смысл или исчезает. error_kind документа — file или\n"
    "                    not_an_integer, когда файл исходных данных не прочитан\n"
    "                    (тогда stages и base — null, modes пуст), или вид ошибки\n"
    "                    исходного режима, когда он не рассчитан\n"
    "  --format xlsx -o ФАЙЛ.xlsx\n"
    "                    та же таблица, что CSV, — книгой Excel (лист «Режимы»): числа —\n"
    "                    числами, строка заголовков и столбец «Режим» закреплены. Файлу\n"
    "                    даётся расширение .xlsx, он заменяется только после того, как\n"
    "                    новый записан полностью; -o - — книга в стандартный вывод\n"
    "  --decimal-comma   числа CSV и сообщений с десятичной запятой\n"
    "  --decimal-point   числа CSV и сообщений с десятичной точкой\n"
    "  --threads N       число рабочих потоков (по умолчанию — число аппаратных потоков\n"
    "                    компьютера); на результат не влияет\n"
    "  --exact           каждый режим — отдельным точным расчётом, с начальными\n"
    "                    приближениями метода, как в прежних версиях: режим совпадает с\n"
    "                    calc его исходных данных до последнего бита. Без него режимы\n"
    "                    кривой считаются подряд, каждый от сошедшегося решения соседнего\n"
    "                    (в 15-50 раз быстрее; отличие от точного расчёта не больше 5e-5)\n"
    "  --svg ПАПКА       записать также характеристики в SVG, как их показывает окно\n"
    "                    «Характеристики»: characteristics-efficiency.svg,\n"
    "                    characteristics-power.svg, characteristics-stages.svg и\n"
    "                    characteristics-swallowing.svg (папка создаётся, если её нет)\n"
    "\n"
    "p0 и t0 (inlet_pressure_bar и inlet_temperature_c) — давление и температура перед\n"
    "первой ступенью (t0 — по состоянию (p0, i0)), i0торм (inlet_enthalpy_kj) — первой\n"
    "ступени, ik (exit_enthalpy_kj) — ik расчёта режима, Hi и H0 (used_heat_drop_kj,\n"
    "isentropic_heat_drop_kj) — использованный и располагаемый теплоперепады цилиндра.\n"
    "Числа JSON выводятся кратчайшей записью, которая читается обратно в то же число\n"
    "(0.6, а не 0.59999999999999998), с десятичной точкой.\n"
    "Режим, расчёт которого не удался, остаётся на своём месте: с сообщением об ошибке и\n"
    "пустыми значениями (null в JSON).\n"
    "\n"
    "Предупреждения о заведомо невозможных исходных данных (отрицательная площадь,\n"
    "парциальность больше 1, G/G0 не больше 0 и т. п.) выводятся один раз в поток\n"
    "ошибок и в JSON (\"warnings\"); режимы при этом рассчитываются как обычно.\n"
    "Предупреждения о результатах режима (КПД вне [0; 1], вентиляционный режим, ступень\n"
    "за предельным режимом и т. п.) — в его столбце «Предупреждения» и в \"warnings\"\n"
    "режима; JSON пишет их числа с десятичной точкой.\n"
    "\n"
    "Код завершения: 0 — перебор выполнен, включая режимы с ошибками; 1 — не удалось\n"
    "прочитать входной файл, рассчитать исходный режим или записать стандартный вывод;\n"
    "2 — неверный вызов.\n";

constexpr std::string_view kCommand = "sweep";

// An absent kind becomes the bare word null, while a present one is a quoted string, so a reader
// can tell the two apart by type.
std::string jsonErrorKind(const std::optional<ErrorKind>& kind) {
    return kind ? jsonString(errorKindName(*kind)) : "null";
}

// The mode's object: the columns of a table of modes (sheets/mode_columns.h) by their JSON keys.
std::string jsonMode(const ModeResult& mode, const ModeResult& base, int stageCount) {
    using Kind = ModeColumn::Kind;
    // The row gathers the mode's values once; the loop below only picks its fields. The base is
    // passed along with the mode, and for the base object itself both arguments are the same
    // result.
    const ModeRow r = modeRow(mode, base, stageCount);
    std::string out;
    // The first key also opens the object, which is recognised by out still being empty:
    // flow_ratio gives {"flow_ratio": and a following speed gives , "speed": after the first
    // value. Nothing may therefore be appended to out before the first key.
    const auto key = [&out](std::string_view name) {
        out += out.empty() ? "{\"" : ", \"";
        out.append(name).append("\": ");
    };
    for (const ModeColumn& column : modeColumns()) {
        // A column without a JSON key exists only in the other tables. Skipping it before key() is
        // called keeps a stray name out of the object.
        if (column.jsonKey.empty()) continue;
        key(column.jsonKey);
        // The key is already written at this point, so each kind that has a JSON key must append
        // exactly one value. There is no default branch: a new kind needs its own case, or its key
        // would be left without a value.
        switch (column.kind) {
            case Kind::Label:
                // Nothing is appended here, which keeps the JSON valid only as long as label
                // columns carry no JSON key.
                break;
            case Kind::Number:
                // The column holds a pointer to a member of ModeRow, so a new numeric column is
                // added in the column table and needs no change here.
                out += jsonNumber(r.*column.number);
                break;
            case Kind::Choked:
                // An empty text means that no row is choked and is written as null, not as an
                // empty string.
                out += r.choked.empty() ? "null" : jsonString(r.choked);
                break;
            case Kind::Runs:
                out += std::to_string(r.runs);
                break;
            case Kind::Stages:
                out += "[";
                // Stages are counted from 1 in the document and from 0 in the vector, so
                // r.stages[0] is written as "stage": 1.
                for (size_t k = 0; k < r.stages.size(); ++k) {
                    out +=
                        (k > 0 ? ", " : "") + std::string("{\"stage\": ") + std::to_string(k + 1);
                    for (const ModeStageColumn& stageColumn : modeStageColumns()) {
                        // The stage number always comes first in the object, so a comma can go
                        // before every column without a test for the first one.
                        out += ", \"" + std::string(stageColumn.jsonKey) +
                               "\": " + jsonNumber(r.stages[k].*stageColumn.number);
                    }
                    out += "}";
                }
                out += "]";
                break;
            case Kind::Warnings:
                out += jsonStringArray(r.warnings);
                break;
            case Kind::ChokedRow:
                // The row is a small object of its own: a choked rotor row of stage 3 becomes
                // {"stage": 3, "row": "rotor"}, and a mode without a choked row gets null.
                out += !r.chokedRow
                           ? std::string("null")
                           : "{\"stage\": " + std::to_string(r.chokedRow->stage) + ", \"row\": \"" +
                                 (r.chokedRow->rotor ? "rotor" : "nozzle") + "\"}";
                break;
            case Kind::Error:
                // As with choking, an empty message stands for success and becomes null, so a
                // reader can test the key without comparing strings.
                out += r.error.empty() ? std::string("null") : jsonString(r.error);
                break;
            case Kind::ErrorKind:
                out += jsonErrorKind(r.errorKind);
                break;
            case Kind::ErrorStage:
                out += jsonInteger(r.errorStage);
                break;
        }
    }
    // This closes the brace that the first key opened, so the result is balanced only if at least
    // one column has a JSON key.
    return out + "}";
}

// The JSON's layout: raised when a key changes its meaning or goes, not when one is added.
constexpr int kJsonFormatVersion = 2;

// What the numbers of a mode and of its stages are: their keys with the table's symbol and unit,
// in the order of the modes' keys.
std::string jsonColumns() {
    // The parameter is generic because mode columns and stage columns are different types that
    // share the three members read here: jsonKey, name and unit.
    const auto object = [](const auto& column) {
        return "{\"key\": " + jsonString(std::string(column.jsonKey)) +
               ", \"symbol\": " + jsonString(std::string(column.name)) +
               ", \"unit\": " + jsonString(std::string(column.unit)) + "}";
    };
    std::string modes, stages;
    for (const ModeColumn& column : modeColumns()) {
        // Only plain numbers are described. The other kinds, such as warnings, the run count or
        // the choked row, are left out of mode_columns although the mode objects may contain them.
        if (column.kind != ModeColumn::Kind::Number) continue;
        modes += (modes.empty() ? "" : ", ") + object(column);
    }
    for (const ModeStageColumn& column : modeStageColumns()) {
        stages += (stages.empty() ? "" : ", ") + object(column);
    }
    return "\"mode_columns\": [" + modes + "], \"stage_columns\": [" + stages + "]";
}

// The document's keys up to its warnings, the same whether the sweep ran or had nothing to run.
std::string jsonHead(const std::string& stages, HeldState held) {
    // The object is left open on purpose: the caller appends the remaining keys, starting with a
    // comma, and the closing brace. The stages argument is inserted as it stands, so it must
    // already be valid JSON, either a number such as "5" or the word null.
    return "{\"format_version\": " + std::to_string(kJsonFormatVersion) +
           ", \"stages\": " + stages + ", \"hold\": \"" +
           (held == HeldState::Inlet ? "inlet" : "exit") + "\", " + jsonColumns();
}

// Builds the whole document of a sweep that ran, including one whose base mode failed. In that
// case the base object and whatever modes the result holds are still written, and the failure goes
// into the two closing keys.
std::string jsonText(const SweepResult& sweep, int stageCount,
                     const std::vector<std::string>& warnings) {
    const std::string error = sweep.baseFailure ? jsonString(*sweep.baseFailure) : "null";
    std::string out = jsonHead(std::to_string(stageCount), sweep.held) +
                      ", \"warnings\": " + jsonStringArray(warnings) +
                      ", \"base\": " + jsonMode(sweep.base, sweep.base, stageCount) +
                      ", \"modes\": [";
    // Since out already holds the head, its emptiness cannot mark the first element as it does in
    // jsonMode, so a flag decides where commas go.
    bool firstMode = true;
    for (const ModeResult& mode : sweep.modes) {
        if (!firstMode) out += ", ";
        firstMode = false;
        out += jsonMode(mode, sweep.base, stageCount);
    }
    // The newline after the closing brace ends the output as a complete line of text.
    out += "], \"error\": " + error + ", \"error_kind\": " + jsonErrorKind(sweep.baseFailureKind) +
           "}\n";
    return out;
}

// The document of a sweep that had nothing to sweep: its input file could not be read.
std::string jsonFailure(HeldState held, const CommandOutcome& failure) {
    // The keys and their order match those of jsonText, so a consumer can read both documents in
    // the same way. A key added to one after the shared head has to be added to the other too.
    return jsonHead("null", held) +
           ", \"warnings\": [], \"base\": null, \"modes\": [], \"error\": " +
           jsonString(failure.message) + ", \"error_kind\": " + jsonErrorKind(failure.errorKind) +
           "}\n";
}

}  // namespace

// Runs the command from arguments to exit code: parse, load the data set, run the sweep, write the
// table, then report warnings, a failed base mode and pictures in that order. The table comes
// before the base failure is checked, so even a sweep that ends with code 1 for that reason has
// written its document.
int runSweepCommand(const Arguments& args) {
    const Parsed<SweepArguments> parsed = parseSweepArguments(args);
    // Help and parse problems end here with their own exit code. Past this line the options are
    // complete: flows were parsed from a given --flow, and output is set exactly when xlsx is.
    if (const auto end = endWithoutRunning({kCommand, kUsage}, parsed)) return *end;
    const SweepArguments& options = parsed.options;

    // The separator of the table also writes the numbers of the warnings and failure lines; the
    // JSON's texts keep the point of its numbers, as its modes' warnings do.
    const char decimalSeparator = options.json ? '.' : sheetSeparator(options.dataSet);
    // It stays empty for CSV and xlsx, so only a JSON run supplies a document for a failed load.
    // The lambda refers to the local options, which outlive the call to loadDocument.
    FailureDocument failureDocument;
    if (options.json) {
        failureDocument = [&](const CommandOutcome& failure) {
            return jsonFailure(options.held, failure);
        };
    }
    const std::optional<Document> document =
        loadDocument(options.dataSet, decimalSeparator, failureDocument);
    // Nothing is printed here, as loadDocument has been given all it needs to report the failure.
    if (!document) return 1;

    // The job joins the loaded data with the list of modes. Empty speeds or pressures are passed
    // on as they are and mean the data set's own n or Pk.
    const SweepJob job =
        sweepJob(*document, sweepModes(options.flows, options.speeds, options.exitPressures),
                 options.held, options.method);
    // runSweepJob takes a cancellation flag, but this command has nothing that could cancel a
    // sweep, so the flag is constant and stays false for the whole run.
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweepJob(job, options.threads, never);

    // The stage count the columns need: that of a mode that ran, else the z text.
    const int stageCount = sweepStageCount(sweep, readStageCount(job.input.flow.z).stages());
    // A failed write is remembered instead of returned at once, so that the warnings, the base
    // failure and the pictures below still get their turn.
    bool printed = true;
    if (options.xlsx) {
        // Dereferencing output is valid because the parser refuses xlsx without -o. The message
        // goes to stderr because with "-o -" standard output carries the workbook's bytes.
        if (const auto failure = writeWorkbook(
                *options.output, sweepWorkbook(sweep, stageCount, decimalSeparator))) {
            printLine(stderr, *failure);
            printed = false;
        }
    } else {
        printed =
            printOutput(kCommand, options.json ? jsonText(sweep, stageCount, job.warnings)
                                               : sweepCsv(sweep, stageCount, decimalSeparator));
    }
    printWarnings(job.warnings);
    // A failed base mode gives code 1 whether or not the table was written, and it also skips the
    // pictures. Failures of single modes do not come this way; they stay in their rows and leave
    // the exit code alone.
    if (sweep.baseFailure) {
        usageProblem(kCommand, *sweep.baseFailure);
        return 1;
    }
    if (options.pictureFolder) {
        // The separator is asked for again because decimalSeparator is forced to a point for JSON.
        // With --format json and a decimal comma chosen, the document has 0.6 while the charts are
        // made with a comma.
        const char pictureSeparator = sheetSeparator(options.dataSet);
        if (!writePictures(*options.pictureFolder,
                           sweepPictures(sweepCharts(sweep, pictureSeparator)))) {
            return 1;
        }
    }
    // Reaching this line means that the base mode was calculated and any requested pictures were
    // written, so only the outcome of the table is left to decide the code.
    return printed ? 0 : 1;
}

}  // namespace offdesign::cli
