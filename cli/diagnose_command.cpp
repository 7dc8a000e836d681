// offdesign-cli diagnose: the effective areas of a data set's stages fitted to the pressures
// measured on the machine, without a window.

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/diagnose_arguments.h"
#include "cli/picture_output.h"
#include "cli/standard_output.h"
#include "cli/workbook_output.h"
#include "input/number_text.h"
#include "results/json_text.h"
#include "session/diagnosis_command.h"
#include "sheets/diagnosis_tables.h"
#include "sheets/table_workbooks.h"

namespace offdesign::cli {
namespace {

// Runs one diagnosis from the command line and writes its answer. The arguments are parsed, the
// data set is loaded into a Document, the measurements are opened in that same Document, and a job
// is made from it and run, so each step needs the one before it. The resulting Diagnosis goes out
// as JSON, CSV, plain text or a workbook, while messages go to standard error. The JSON is put
// together here as text, from single values up to whole objects, with null for what was not
// estimated. The same JSON form also carries failures that come before the fit.
constexpr const char* kUsage =
    "Использование: offdesign-cli diagnose (ФАЙЛ.iqx | --example 1|2) --measurements ФАЙЛ.csv\n"
    "               [--sigma-p 0.1] [--sigma-h 1] [--sigma-t 0.5] [--limit 5]\n"
    "               [--format text|json|csv | --format xlsx -o ФАЙЛ.xlsx]\n"
    "               [--decimal-comma | --decimal-point] [--threads N] [--exact] [--svg ПАПКА]\n"
    "\n"
    "Диагностика проточной части: по давлениям и температурам, измеренным в камерах между\n"
    "ступенями, находит, насколько изменились эффективная площадь и коэффициенты скорости\n"
    "каждой ступени против исходных данных (отложения солей уменьшают площадь, эрозия и\n"
    "износ уплотнений — увеличивают; повреждение профилей снижает КПД). Подбираются\n"
    "взвешенным методом наименьших квадратов: по одному множителю площадей на ступень\n"
    "(сопловая и рабочая решётки вместе); отдельные множители решёток — для ступеней, где\n"
    "хоть при одной нагрузке измерено давление p1 в зазоре; множитель обоих коэффициентов\n"
    "скорости Fi01 и Psi0 — для ступеней, где измерены энтальпии до и после ступени (i0 или\n"
    "t0_k перед ней, t0_(k+1) или tk за ней; ни один коэффициент не больше 1); конечная\n"
    "энтальпия ik каждой нагрузки с измеренными i0, t0 или tk (иначе — ik исходных данных).\n"
    "Показание с невязкой больше 3σ исключается из подбора (не больше одного на нагрузку),\n"
    "и подбор повторяется без него. Испытания с разными датами подбираются каждое отдельно;\n"
    "затем изменения каждой ступени приближаются прямой по времени: скорость в год с σ, χ²,\n"
    "для отмеченной ступени — дата, когда площадь изменится на --limit %.\n"
    "\n"
    "Файл измерений: UTF-8 (метка порядка байтов допускается), строка заголовков, затем по\n"
    "строке на нагрузку; поля через «;», «,» или табуляцию (как в строке заголовков), числа\n"
    "с десятичной запятой или точкой (при разделителе «,» — точка или число в кавычках).\n"
    "Заголовки:\n"
    "  G/G0, Pk        расход в долях от G0 и конечное давление, бар (обязательны)\n"
    "  Дата            дата испытания: ДД.ММ.ГГГГ или ГГГГ-ММ-ДД, можно с ЧЧ:ММ; строки\n"
    "                  одного дня — нагрузки одного испытания, испытания по порядку дат\n"
    "  n               частота вращения, 1/с (по умолчанию — из исходных данных)\n"
    "  i0              энтальпия торможения перед первой ступенью, кДж/кг\n"
    "  tk              температура за последней ступенью, °C\n"
    "  p0_1 … p0_z     давление перед ступенью k, бар (ступень 1 — первая ступень цилиндра)\n"
    "  t0_1 … t0_z     температура перед ступенью k, °C (вместе с p0_k; t0 — то же, что t0_1)\n"
    "  p1_1 … p1_z     давление в зазоре между решётками ступени k, бар\n"
    "Пустая ячейка — величина не измерена.\n"
    "Файл измерений может быть и книгой Excel (.xlsx, как её сохраняют Excel,\n"
    "LibreOffice Calc и openpyxl): читается её первый лист, заголовки — в его первой\n"
    "строке со значениями, числа и даты — как в ячейках; ошибка называет ячейку\n"
    "(«ячейка B3»).\n"
    "\n"
    "Что можно узнать: по давлениям перед ступенями и i0 при одной нагрузке надёжно\n"
    "определяется одна площадь на ступень (для примера 1 с приборами 0,1 % — с\n"
    "σ = 0,1–0,2 %). Сопловую и рабочую решётки по давлениям в камерах не разделить —\n"
    "нужны давления p1 в зазорах. Коэффициенты скорости видны только в температурах, и не\n"
    "во влажном паре: там температура — температура насыщения. Ошибка измерения расхода\n"
    "входит во все площади одинаково: ответ — изменение против проекта (или против\n"
    "прежнего испытания).\n"
    "\n"
    "Параметры:\n"
    "  --example N        встроенный пример N (1 или 2) вместо файла\n"
    "  --measurements ФАЙЛ.csv|ФАЙЛ.xlsx\n"
    "                     файл измерений (обязательный параметр)\n"
    "  --sigma-p X        погрешность давлений, % от показания (по умолчанию 0,1)\n"
    "  --sigma-h X        погрешность i0, кДж/кг (по умолчанию 1)\n"
    "  --sigma-t X        погрешность термометров, К (по умолчанию 0,5)\n"
    "  --limit P          изменение площади для прогноза даты, % (по умолчанию 5)\n"
    "  --format text      (по умолчанию) таблицы для чтения\n"
    "  --format csv       таблица ступеней, пустая строка, таблица измеренных и\n"
    "                     рассчитанных величин: UTF-8 с меткой порядка байтов, поля в\n"
    "                     кавычках через «;», числа с десятичным разделителем из\n"
    "                     региональных настроек пользователя\n"
    "  --format xlsx -o ФАЙЛ.xlsx\n"
    "                     те же таблицы, что CSV, книгой Excel: листы «Площади\n"
    "                     ступеней» и «Измерено и рассчитано», числа — числами, строка\n"
    "                     заголовков закреплена. Файлу даётся расширение .xlsx,\n"
    "                     он заменяется только после того, как новый записан полностью;\n"
    "                     -o - — книга в стандартный вывод\n"
    "  --format json      {\"stages\": [{\"stage\", \"area_change\", \"area_sigma\",\n"
    "                     \"nozzle_change\", \"nozzle_sigma\", \"rotor_change\",\n"
    "                     \"rotor_sigma\", \"correlation\", \"velocity_change\",\n"
    "                     \"velocity_sigma\", \"efficiency_change\", \"flagged\",\n"
    "                     \"pattern\"}], \"loads\": [{\"flow_ratio\", \"exit_enthalpy_kj\",\n"
    "                     \"exit_enthalpy_fitted\", \"exit_enthalpy_source\", \"measured\",\n"
    "                     \"calculated\", \"sigmas\", \"residuals\", \"left_out\"}],\n"
    "                     \"condition\", \"rms\", \"measurements\", \"unknowns\", \"runs\",\n"
    "                     при датах — \"tests\": [{\"date\", \"stages\", \"loads\", \"warnings\",\n"
    "                     \"error\"}] и \"trends\": [{\"stage\", \"area_rate\",\n"
    "                     \"area_rate_sigma\", \"velocity_rate\", \"velocity_rate_sigma\",\n"
    "                     \"chi2\", \"flagged\", \"limit_date\", \"limit_date_low\",\n"
    "                     \"limit_date_high\", \"pattern\", …}]; \"warnings\", \"error\",\n"
    "                     \"error_kind\"}; изменения, σ и скорости — доли (-0.03 — на 3 %\n"
    "                     меньше; скорости — в год), efficiency_change — процентные пункты\n"
    "                     КПДoi, даты — ГГГГ-ММ-ДД, null — не оценено; \"stages\" верхнего\n"
    "                     уровня — ответ последнего испытания\n"
    "  --decimal-comma    числа текста и CSV с десятичной запятой\n"
    "  --decimal-point    числа текста и CSV с десятичной точкой\n"
    "  --threads N        число рабочих потоков; на результат не влияет\n"
    "  --exact            каждый расчёт — с начальными приближениями метода (медленнее;\n"
    "                     без него расчёт начинается с решения, сошедшегося при той же\n"
    "                     нагрузке на предыдущем шаге)\n"
    "  --svg ПАПКА        записать также рисунки в SVG, как их показывает окно\n"
    "                     диагностики: diagnosis-areas.svg (изменения площадей) и\n"
    "                     diagnosis-pressures.svg (давления по ступеням); папка\n"
    "                     создаётся, если её нет\n"
    "\n"
    "Ступень отмечается как «отклонение», если изменение её площади или коэффициентов\n"
    "скорости больше и 3σ, и 0,5 %; тренд — если скорость больше и 3σ, и 0,5 % в год.\n"
    "Предупреждения (мало измерений, плохая обусловленность, невязка больше 3σ —\n"
    "вероятно, неисправный прибор, исключённые показания) выводятся в поток ошибок и в\n"
    "\"warnings\" JSON.\n"
    "\n"
    "Код завершения: 0 — ответ получен (в том числе с предупреждениями); 1 — не удалось\n"
    "прочитать файлы, измерения не позволяют ответить, подбор не удался или не удалось\n"
    "записать стандартный вывод; 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "diagnose";

// An absent value becomes a bare null, so a reader can tell "not estimated" from an estimated
// change of 0.
std::string jsonOptional(const std::optional<double>& value) {
    return value ? jsonNumber(*value) : "null";
}

// Writes two members, NAME_change and NAME_sigma, and begins with a comma, so it must follow a
// member already written in the same object. The name "area" with a change of -0.03 gives
// "area_change": -0.03 and then "area_sigma". Without an estimate both members are still there, as
// null. The name is not escaped, so pass plain literals.
std::string jsonEstimate(const char* name, const std::optional<FactorEstimate>& e) {
    return std::string(", \"") + name + "_change\": " + (e ? jsonNumber(e->change) : "null") +
           ", \"" + name + "_sigma\": " + (e ? jsonOptional(e->sigma) : "null");
}

// Gives the pattern's key from changePatternKey as a quoted string, or a bare null when no pattern
// was recognised.
std::string jsonPattern(const std::optional<ChangePattern>& pattern) {
    return pattern ? jsonString(changePatternKey(*pattern)) : "null";
}

// One pass over the comparisons fills four objects side by side, so measured, calculated, sigmas
// and residuals have the same headings in the same order and a reading can be looked up by its
// heading in each of them.
std::string jsonLoad(const LoadDiagnosis& load) {
    std::string measured, calculated, sigmas, residuals, leftOut;
    for (const ObservationComparison& c : load.comparisons) {
        const std::string heading = jsonString(measurementHeading(c.quantity, c.stage));
        // The comma is decided once for all four objects: every pass appends to measured, so it is
        // empty only on the first one. This must therefore be worked out before measured grows in
        // the next line.
        const std::string key = (measured.empty() ? "" : ", ") + heading;
        measured += key + ": " + jsonNumber(c.measured);
        calculated += key + ": " + jsonNumber(c.calculated);
        sigmas += key + ": " + jsonNumber(c.sigma);
        residuals += key + ": " + jsonNumber(c.residual);
        // The list of readings left out needs its own comma test, because it grows only on some
        // passes. It holds headings alone; the values of such a reading stay in the four objects
        // above.
        if (c.leftOut) leftOut += (leftOut.empty() ? "" : ", ") + heading;
    }
    // The entry is picked by the enumerator's number, so the order here has to follow the
    // declaration of ExitEnthalpySource, and a new enumerator needs its own entry.
    constexpr const char* kSources[] = {"input", "fitted", "tk"};
    // exit_enthalpy_fitted is true for every source but Input, so it is also true where
    // exit_enthalpy_source says "tk"; only the second member tells those two cases apart.
    return "{\"flow_ratio\": " + jsonNumber(load.flowRatio) +
           ", \"exit_enthalpy_kj\": " + jsonNumber(load.exitEnthalpy) +
           ", \"exit_enthalpy_fitted\": " +
           (load.exitEnthalpySource != ExitEnthalpySource::Input ? "true" : "false") +
           ", \"exit_enthalpy_source\": " +
           jsonString(kSources[static_cast<int>(load.exitEnthalpySource)]) + ", \"measured\": {" +
           measured + "}, \"calculated\": {" + calculated + "}, \"sigmas\": {" + sigmas +
           "}, \"residuals\": {" + residuals + "}, \"left_out\": [" + leftOut + "]}";
}

// Serves both the top level and each dated test, so the two have the same form. No stages give an
// empty array.
std::string jsonStages(const Diagnosis& d) {
    std::string out = "[";
    for (size_t i = 0; i < d.stages.size(); ++i) {
        const StageDiagnosis& s = d.stages[i];
        // The explicit std::string is needed because two character pointers cannot be joined with
        // +. The efficiency change is multiplied by 100 on its way out, so -0.012 is written as
        // -1.2 percentage points, while the area, nozzle, rotor and velocity changes stay
        // fractions.
        out += (i > 0 ? ", " : "") + std::string("{\"stage\": ") + std::to_string(s.stage) +
               jsonEstimate("area", s.area) + jsonEstimate("nozzle", s.nozzle) +
               jsonEstimate("rotor", s.rotor) +
               ", \"correlation\": " + jsonOptional(s.correlation) +
               jsonEstimate("velocity", s.velocity) + ", \"efficiency_change\": " +
               jsonOptional(s.efficiencyChange ? std::optional(*s.efficiencyChange * 100)
                                               : std::nullopt) +
               ", \"flagged\": " + (s.flagged ? "true" : "false") +
               ", \"pattern\": " + jsonPattern(s.pattern) + "}";
    }
    return out + "]";
}

// Keeps the order of d.loads; like the stages, it is used for the whole answer and for each test.
std::string jsonLoads(const Diagnosis& d) {
    std::string out = "[";
    for (size_t i = 0; i < d.loads.size(); ++i) out += (i > 0 ? ", " : "") + jsonLoad(d.loads[i]);
    return out + "]";
}

// Turns a day number into a calendar date and writes it as a quoted ISO date, or null when there
// is no day.
std::string jsonDay(const std::optional<double>& day) {
    return day ? jsonString(isoDateText(dateOfDayNumber(*day))) : "null";
}

// The area line and the velocity line may each be absent. The small functions below read a line
// only when it is there and otherwise give nothing, which ends up as null, so the set of keys is
// the same for every stage.
std::string jsonTrend(const StageTrend& t) {
    const auto rate = [](const std::optional<TrendLine>& line) {
        return line ? std::optional(line->rate) : std::nullopt;
    };
    const auto sigma = [](const std::optional<TrendLine>& line) {
        return line ? std::optional(line->rateSigma()) : std::nullopt;
    };
    const auto chi2 = [](const std::optional<TrendLine>& line) {
        return line ? std::optional(line->chi2) : std::nullopt;
    };
    // Has three outcomes, true, false and null, so it returns the JSON word itself: a missing line
    // must not look like one that fails to be straight.
    const auto straight = [](const std::optional<TrendLine>& line) {
        return line ? (line->straight() ? "true" : "false") : "null";
    };
    // The forecast also decides whether the limit is written: without one, limit and the three
    // dates are null together, even though t.limit has a value of its own.
    const std::optional<LimitForecast>& f = t.forecast;
    // The plain names chi2 and straight belong to the area line; those of the velocity line carry
    // the prefix velocity_.
    return "{\"stage\": " + std::to_string(t.stage) +
           ", \"area_rate\": " + jsonOptional(rate(t.area)) +
           ", \"area_rate_sigma\": " + jsonOptional(sigma(t.area)) +
           ", \"velocity_rate\": " + jsonOptional(rate(t.velocity)) +
           ", \"velocity_rate_sigma\": " + jsonOptional(sigma(t.velocity)) +
           ", \"chi2\": " + jsonOptional(chi2(t.area)) + ", \"straight\": " + straight(t.area) +
           ", \"velocity_chi2\": " + jsonOptional(chi2(t.velocity)) +
           ", \"velocity_straight\": " + straight(t.velocity) +
           ", \"flagged\": " + (t.flagged ? "true" : "false") +
           ", \"limit\": " + (f ? jsonNumber(t.limit) : "null") +
           ", \"limit_date\": " + jsonDay(f ? std::optional(f->day) : std::nullopt) +
           ", \"limit_date_low\": " + jsonDay(f ? std::optional(f->earliestDay) : std::nullopt) +
           ", \"limit_date_high\": " + jsonDay(f ? std::optional(f->latestDay) : std::nullopt) +
           ", \"pattern\": " + jsonPattern(t.pattern) + "}";
}

// Must cope with a Diagnosis in which only error and errorKind were set, since failures before the
// fit are written through it too. The text ends with a newline and is complete as it stands.
std::string jsonText(const Diagnosis& d) {
    std::string out = "{\"stages\": " + jsonStages(d) + ", \"loads\": " + jsonLoads(d);
    // With an error there is no fit for condition and rms to describe, so both become null; the
    // counts of measurements, unknowns and runs are written regardless.
    const bool answered = !d.error;
    out += ", \"condition\": " + (answered ? jsonNumber(d.condition) : "null") +
           ", \"rms\": " + (answered ? jsonNumber(d.rms) : "null") +
           ", \"measurements\": " + std::to_string(d.measurementCount) +
           ", \"unknowns\": " + std::to_string(d.unknownCount) +
           ", \"runs\": " + std::to_string(d.runs);
    // The keys tests and trends exist only when there are separate tests, so a reader has to treat
    // both as optional. Tests without trends give an empty trends array.
    if (!d.tests.empty()) {
        out += ", \"tests\": [";
        for (size_t i = 0; i < d.tests.size(); ++i) {
            // A test is itself a Diagnosis, with its own warnings and error, so one that failed
            // can stand in the array beside others that were answered.
            const Diagnosis& t = d.tests[i];
            out += std::string(i > 0 ? ", " : "") +
                   "{\"date\": " + (t.date ? jsonString(isoDateText(*t.date)) : "null") +
                   ", \"stages\": " + jsonStages(t) + ", \"loads\": " + jsonLoads(t) +
                   ", \"warnings\": " + jsonStringArray(t.warnings) +
                   ", \"error\": " + (t.error ? jsonString(*t.error) : "null") + "}";
        }
        out += "], \"trends\": [";
        for (size_t i = 0; i < d.trends.size(); ++i) {
            out += (i > 0 ? ", " : "") + jsonTrend(d.trends[i]);
        }
        out += "]";
    }
    out += ", \"warnings\": " + jsonStringArray(d.warnings) +
           ", \"error\": " + (d.error ? jsonString(*d.error) : "null") +
           ", \"error_kind\": " + (d.errorKind ? jsonString(errorKindName(*d.errorKind)) : "null") +
           "}\n";
    return out;
}

// Called only for a diagnosis without an error, so the tables can assume an answer. The parts
// about several tests come first, then the tables of d itself.
std::string plainText(const Diagnosis& d, char decimalSeparator) {
    std::string out = diagnosisOverview(d, decimalSeparator);
    if (!d.tests.empty()) {
        out += "\nИзменения по испытаниям против исходных данных:\n" +
               alignedText(diagnosisHistoryTable(d, decimalSeparator));
        // Checked apart from the tests, because there can be tests without a trend; the heading
        // would otherwise stand above an empty table.
        if (!d.trends.empty()) {
            out += "\nТренды (в год; * — изменение не следует прямой):\n" +
                   alignedText(diagnosisTrendTable(d, decimalSeparator));
        }
        // Says which test the tables below belong to, as the ones above covered all of them.
        if (d.date) out += "\nПоследнее испытание, " + testDateText(*d.date) + ".\n";
    }
    return out + "\nИзменения против исходных данных:\n" +
           alignedText(diagnosisStageTable(d, decimalSeparator)) + "\n" +
           diagnosisSummary(d, decimalSeparator) + "\nКонечная энтальпия нагрузок:\n" +
           alignedText(diagnosisExitTable(d, decimalSeparator)) +
           "\nИзмеренные и рассчитанные величины:\n" +
           alignedText(diagnosisLoadTable(d, decimalSeparator));
}

}  // namespace

// Returns the exit code. It is 0 only when there is an answer and all the output asked for was
// written; a result already printed does not turn a later failure into success.
int runDiagnoseCommand(const Arguments& args) {
    const Parsed<DiagnoseArguments> parsed = parseDiagnoseArguments(args);
    // A value here is the exit code of a call that ends without a calculation, such as one with a
    // usage problem. The options may be read only after this check.
    if (const auto end = endWithoutRunning({kCommand, kUsage}, parsed)) return *end;
    const DiagnoseArguments& options = parsed.options;
    // One separator serves loading, the tables, the workbook and the pictures. jsonText does not
    // take it, so the choice of comma or point leaves the JSON unchanged.
    const char decimalSeparator = sheetSeparator(options.dataSet);
    // Without an answer, the JSON of none that says why.
    const auto failureDocument = [](const CommandOutcome& failure) {
        Diagnosis none;
        none.error = failure.message;
        none.errorKind = failure.errorKind;
        return jsonText(none);
    };
    // Also decides whether loadDocument receives failureDocument: the other formats hand over an
    // empty FailureDocument, as they have no form for a missing answer.
    const bool json = options.format == DiagnosisFormat::Json;
    std::optional<Document> document =
        loadDocument(options.dataSet, decimalSeparator, json ? failureDocument : FailureDocument());
    if (!document) return 1;

    // The common end for refusals between loading and running: the JSON document goes to standard
    // output if that format was chosen, the message goes to standard error in every format, and
    // the exit code is 1.
    const auto fail = [&](const CommandOutcome& outcome) {
        if (json) printOutput(kCommand, failureDocument(outcome));
        printLine(stderr, outcome.message);
        return 1;
    };
    // The measurements are kept in the document, which is where diagnosisJob takes them from, so
    // this has to succeed first.
    const CommandOutcome opened = openMeasurements(*document, options.measurements);
    if (!opened.done()) return fail(opened);
    DiagnosisJobMade made =
        diagnosisJob(*document, options.sigmas, options.method, LoadPlaces::FileLines);
    // No job means that the data or measurements were refused; made.refusal then holds the reason.
    if (!made.job) return fail(made.refusal);
    // diagnosisJob has no parameter for the limit, so it is set on the finished job, before the
    // run.
    made.job->options.limitPercent = options.limitPercent;

    // The flag is constant and false for the whole run, so nothing here asks the job to stop
    // early.
    const std::atomic<bool> never{false};
    const Diagnosis diagnosis = runDiagnosisJob(*made.job, options.threads, never);
    // Without an answer only the JSON has something to say beside the message.
    std::string text;
    // Remembers a failed output without returning at once, so that the warnings are still printed
    // before the exit code is given.
    bool printed = true;
    // The order of the cases matters. JSON comes first because it is written with or without an
    // answer; the error case comes next, so the workbook, CSV and text are made only from an
    // answered diagnosis.
    if (options.format == DiagnosisFormat::Json) {
        text = jsonText(diagnosis);
    } else if (diagnosis.error) {
        // nothing beside the message
    } else if (options.format == DiagnosisFormat::Xlsx) {
        // The output name can be dereferenced because the parser refuses xlsx without -o. This
        // branch leaves text empty, since the workbook is written directly.
        if (const auto failure =
                writeWorkbook(*options.output, diagnosisWorkbook(diagnosis, decimalSeparator))) {
            printLine(stderr, *failure);
            printed = false;
        }
    } else {
        text = options.format == DiagnosisFormat::Csv ? diagnosisCsv(diagnosis, decimalSeparator)
                                                      : plainText(diagnosis, decimalSeparator);
    }
    // Empty text means there is nothing to send, as after a workbook or an error outside JSON, and
    // counts as success. A workbook failure noted above is kept, because && stops at the false.
    printed = printed && (text.empty() || printOutput(kCommand, text));
    // Printed before the error check, so a diagnosis that failed still shows its warnings.
    printWarnings(diagnosis.warnings);
    if (diagnosis.error) {
        printLine(stderr, *diagnosis.error);
        return 1;
    }
    // Reached only with an answer. The pictures are attempted even if the main output failed; in
    // that case the exit code below is still 1.
    if (options.pictureFolder &&
        !writePictures(*options.pictureFolder, diagnosisPictures(diagnosis, decimalSeparator))) {
        return 1;
    }
    return printed ? 0 : 1;
}

}  // namespace offdesign::cli
