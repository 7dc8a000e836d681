// offdesign-cli sweep: the off-design characteristics of an input data set over a range of
// modes, without a window.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/characteristics.h"
#include "calc/input_warnings.h"
#include "calc/number_text.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/input_loading.h"
#include "cli/json_text.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli sweep (ФАЙЛ.iqx | --example 1|2) --flow ОТ:ДО:ШАГ\n"
    "               [--speed ОТ:ДО:ШАГ] [--format csv|json] [--threads N]\n"
    "\n"
    "Рассчитывает переменные режимы, заданные диапазонами: каждое значение G/G0 из --flow\n"
    "при каждой частоте вращения ротора n (1/с) из --speed, а без --speed — при n из\n"
    "исходных данных. Границы входят в диапазон; диапазон может состоять и из одного\n"
    "значения. Режимы считаются параллельно, но выводятся по порядку: внешний цикл —\n"
    "по частотам вращения, внутренний — по G/G0 в порядке диапазона.\n"
    "\n"
    "Показатели цилиндра: мощность — сумма Pi ступеней; внутренний КПД равен\n"
    "(i0торм первой ступени - ik) / (i0торм первой ступени - h(Pk, s1 первой ступени)),\n"
    "то есть отсчитывается от параметров торможения перед первой ступенью до состояния\n"
    "пара на выходе из цилиндра.\n"
    "\n"
    "Параметры:\n"
    "  --example N       встроенный пример N (1 или 2) вместо файла\n"
    "  --flow ОТ:ДО:ШАГ  диапазон G/G0 (обязательный параметр)\n"
    "  --speed ОТ:ДО:ШАГ диапазон n, 1/с\n"
    "  --format csv      (по умолчанию) по одной строке на режим: столбцы flow_ratio,\n"
    "                    speed, internal_efficiency, power_kw, used_heat_drop_kj,\n"
    "                    isentropic_heat_drop_kj, затем kpdoi_1..kpdoi_z, kpdol_1..kpdol_z,\n"
    "                    pi_kw_1..pi_kw_z (ступень 1 — первая ступень цилиндра), затем\n"
    "                    error (текст в кавычках)\n"
    "  --format json     {\"stages\": z, \"warnings\", \"modes\": [{\"flow_ratio\", \"speed\",\n"
    "                    \"internal_efficiency\", \"power_kw\", \"used_heat_drop_kj\",\n"
    "                    \"isentropic_heat_drop_kj\", \"stages\": [{\"stage\", \"kpdoi\",\n"
    "                    \"kpdol\", \"pi_kw\"}], \"error\"}]}\n"
    "  --threads N       число рабочих потоков (по умолчанию — число аппаратных потоков\n"
    "                    компьютера)\n"
    "\n"
    "Числа выводятся с 17 значащими цифрами и десятичной точкой. Режим, расчёт которого\n"
    "не удался, остаётся на своём месте: с сообщением об ошибке и пустыми значениями\n"
    "(null в JSON).\n"
    "\n"
    "Предупреждения о заведомо невозможных исходных данных (отрицательная площадь,\n"
    "парциальность больше 1, G/G0 не больше 0 и т. п.) выводятся один раз в поток\n"
    "ошибок и в JSON (\"warnings\"); режимы при этом рассчитываются как обычно.\n"
    "\n"
    "Код завершения: 0 — перебор выполнен, включая режимы с ошибками; 1 — не удалось\n"
    "прочитать входной файл; 2 — неверный вызов.\n";

struct SweepOptions {
    std::optional<std::string> file;
    int example = 0;
    std::optional<std::string> flow;
    std::optional<std::string> speed;
    bool json = false;
    unsigned threads = 0;
};

void usageError(const std::string& problem) {
    std::fprintf(stderr, "offdesign-cli sweep: %s\n", problem.c_str());
}

std::optional<SweepOptions> parseOptions(const Arguments& args) {
    SweepOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                usageError("не указано значение параметра «" + a + "»");
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--example") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (*v != "1" && *v != "2") {
                usageError("--example допускает только 1 или 2, а не «" + *v + "»");
                return std::nullopt;
            }
            options.example = *v == "1" ? 1 : 2;
        } else if (a == "--flow" || a == "--speed") {
            const auto v = value();
            if (!v) return std::nullopt;
            (a == "--flow" ? options.flow : options.speed) = *v;
        } else if (a == "--format") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (*v != "csv" && *v != "json") {
                usageError("--format допускает только csv или json, а не «" + *v + "»");
                return std::nullopt;
            }
            options.json = *v == "json";
        } else if (a == "--threads") {
            const auto v = value();
            if (!v) return std::nullopt;
            const auto count = parseInteger(*v);
            if (!count || *count < 1 || *count > 256) {
                usageError("--threads допускает целое число от 1 до 256, а не «" + *v + "»");
                return std::nullopt;
            }
            options.threads = static_cast<unsigned>(*count);
        } else if (!a.empty() && a[0] == '-') {
            usageError("неизвестный параметр «" + a + "»");
            return std::nullopt;
        } else if (!options.file) {
            options.file = a;
        } else {
            usageError("указано больше одного входного файла");
            return std::nullopt;
        }
    }
    if (options.file.has_value() == (options.example != 0)) {
        usageError(options.file ? "укажите либо ФАЙЛ.iqx, либо --example N, но не то и другое"
                                : "не заданы исходные данные — укажите ФАЙЛ.iqx или --example N");
        return std::nullopt;
    }
    if (!options.flow) {
        usageError("не указан обязательный параметр --flow ОТ:ДО:ШАГ");
        return std::nullopt;
    }
    return options;
}

// "A:B:S" or a single "A"; the numbers with a point or a comma.
std::optional<std::vector<double>> parseRange(const std::string& option, const std::string& text) {
    std::vector<std::string> parts{""};
    for (const char c : text) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 1 && parts.size() != 3) {
        usageError(option + " допускает ОТ:ДО:ШАГ или одно число, а не «" + text + "»");
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (const std::string& part : parts) {
        const auto number = parseReal(part);
        if (!number) {
            usageError(part.empty() ? option + " " + text + ": пропущено число"
                                    : option + " " + text + ": «" + part + "» — не число");
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (numbers.size() == 1) return numbers;
    RangeValues range = rangeValues(numbers[0], numbers[1], numbers[2]);
    if (range.error) {
        usageError(option + " " + text + ": " + *range.error);
        return std::nullopt;
    }
    return std::move(range.values);
}

std::string number(double value) {
    if (!std::isfinite(value)) return {};
    return numberText(value, 17);
}

std::string csvText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The speed a mode ran at: its own, or the data set's n text.
double modeSpeed(const ModeResult& mode, const InputDataSet& input) {
    if (mode.mode.speed) return *mode.mode.speed;
    return parseReal(input.flow.n).value_or(NAN);
}

constexpr double kNone = NAN;

struct ModeNumbers {
    double efficiency = kNone, powerKw = kNone, usedKj = kNone, isentropicKj = kNone;
    std::vector<double> kpdoi, kpdol, piKw;  // stage 1 first; kNone where the mode failed
};

ModeNumbers numbersOf(const ModeResult& mode, int stageCount) {
    ModeNumbers n;
    const auto count = static_cast<size_t>(stageCount);
    n.kpdoi.assign(count, kNone);
    n.kpdol.assign(count, kNone);
    n.piKw.assign(count, kNone);
    if (mode.totals) {
        n.efficiency = mode.totals->internalEfficiency;
        n.powerKw = mode.totals->power / 1000;
        n.usedKj = mode.totals->usedHeatDrop / 1000;
        n.isentropicKj = mode.totals->isentropicHeatDrop / 1000;
    }
    if (mode.cylinder) {
        for (size_t k = 0; k < count && k < mode.cylinder->stages.size(); ++k) {
            const StageRecord& r = mode.cylinder->stages[k];
            n.kpdoi[k] = r.KPDoi;
            n.kpdol[k] = r.KPDol;
            n.piKw[k] = r.Pi / 1000;
        }
    }
    return n;
}

// A mode's G/G0 or n for a message: 15 significant digits, as the window writes a number, so
// that a step's rounding shows as the value typed ("-0.2", not "-0.19999999999999998").
std::string messageNumber(double value) { return numberText(value, 15); }

// The warnings of every mode's data set, each once, in the order they first appear. The modes
// differ only in G/G0 and n, so the stage table is checked once and each mode's flow data apart.
std::vector<std::string> sweepWarnings(const InputDataSet& input,
                                       const std::vector<OperatingMode>& modes) {
    std::vector<std::string> messages;
    const auto add = [&](const InputWarning& warning) {
        if (std::find(messages.begin(), messages.end(), warning.message) == messages.end())
            messages.push_back(warning.message);
    };
    InputDataSet flowOnly;
    flowOnly.flow = input.flow;
    for (const OperatingMode& mode : modes) {
        flowOnly.flow.flowRatio = messageNumber(mode.flowRatio);
        if (mode.speed) flowOnly.flow.n = messageNumber(*mode.speed);
        for (const InputWarning& warning : checkInputData(flowOnly)) add(warning);
    }
    for (const InputWarning& warning : checkInputData(input)) {
        if (!warning.place.field) add(warning);
    }
    return messages;
}

std::string modeError(const ModeResult& mode) {
    if (!mode.ran) return "Отменено";
    return mode.error.value_or("");
}

void printCsv(const SweepResult& sweep, const InputDataSet& input, int stageCount) {
    std::string out =
        "flow_ratio,speed,internal_efficiency,power_kw,used_heat_drop_kj,isentropic_heat_drop_kj";
    for (const char* name : {"kpdoi_", "kpdol_", "pi_kw_"}) {
        for (int k = 1; k <= stageCount; ++k) out += "," + std::string(name) + std::to_string(k);
    }
    out += ",error\n";
    for (const ModeResult& mode : sweep.modes) {
        const ModeNumbers n = numbersOf(mode, stageCount);
        out += number(mode.mode.flowRatio) + "," + number(modeSpeed(mode, input)) + "," +
               number(n.efficiency) + "," + number(n.powerKw) + "," + number(n.usedKj) + "," +
               number(n.isentropicKj);
        for (const auto* values : {&n.kpdoi, &n.kpdol, &n.piKw}) {
            for (const double v : *values) out += "," + number(v);
        }
        const std::string error = modeError(mode);
        out += "," + (error.empty() ? std::string() : csvText(error)) + "\n";
    }
    printText(stdout, out);
}

void printJson(const SweepResult& sweep, const InputDataSet& input, int stageCount,
               const std::vector<std::string>& warnings) {
    std::string out = "{\"stages\": " + std::to_string(stageCount) +
                      ", \"warnings\": " + jsonStringArray(warnings) + ", \"modes\": [";
    bool firstMode = true;
    for (const ModeResult& mode : sweep.modes) {
        const ModeNumbers n = numbersOf(mode, stageCount);
        if (!firstMode) out += ", ";
        firstMode = false;
        out += "{\"flow_ratio\": " + jsonNumber(mode.mode.flowRatio) +
               ", \"speed\": " + jsonNumber(modeSpeed(mode, input)) +
               ", \"internal_efficiency\": " + jsonNumber(n.efficiency) +
               ", \"power_kw\": " + jsonNumber(n.powerKw) +
               ", \"used_heat_drop_kj\": " + jsonNumber(n.usedKj) +
               ", \"isentropic_heat_drop_kj\": " + jsonNumber(n.isentropicKj) + ", \"stages\": [";
        for (size_t k = 0; k < n.kpdoi.size(); ++k) {
            if (k > 0) out += ", ";
            out += "{\"stage\": " + std::to_string(k + 1) +
                   ", \"kpdoi\": " + jsonNumber(n.kpdoi[k]) +
                   ", \"kpdol\": " + jsonNumber(n.kpdol[k]) +
                   ", \"pi_kw\": " + jsonNumber(n.piKw[k]) + "}";
        }
        const std::string error = modeError(mode);
        out += "], \"error\": " + (error.empty() ? std::string("null") : jsonString(error)) + "}";
    }
    out += "]}\n";
    printText(stdout, out);
}

}  // namespace

int runSweepCommand(const Arguments& args) {
    if (asksForHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const auto options = parseOptions(args);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto flows = parseRange("--flow", *options->flow);
    if (!flows) return 2;
    std::vector<double> speeds;
    if (options->speed) {
        const auto parsed = parseRange("--speed", *options->speed);
        if (!parsed) return 2;
        speeds = *parsed;
    }
    if (flows->size() * std::max<size_t>(speeds.size(), 1) > kMaxSweepModes) {
        usageError("слишком много режимов: больше " + std::to_string(kMaxSweepModes));
        return 2;
    }

    const std::optional<InputDataSet> input = loadInput(options->file, options->example, '.');
    if (!input) return 1;

    const std::vector<OperatingMode> modes = sweepModes(*flows, speeds);
    const std::vector<std::string> warnings = sweepWarnings(*input, modes);
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(*input, modes, options->threads, never);

    // The stage count the columns need: that of a mode that ran, else the z text.
    int stageCount = 0;
    for (const ModeResult& mode : sweep.modes) {
        if (mode.cylinder) {
            stageCount = mode.cylinder->stageCount();
            break;
        }
    }
    if (stageCount == 0) {
        const auto z = parseInteger(input->flow.z);
        if (z && *z > 0 && *z <= kMaxStageCount) stageCount = static_cast<int>(*z);
    }
    if (options->json) {
        printJson(sweep, *input, stageCount, warnings);
    } else {
        printCsv(sweep, *input, stageCount);
    }
    std::fflush(stdout);
    printWarnings(warnings);
    return 0;
}

}  // namespace offdesign::cli
