// offdesign-cli sweep: the off-design characteristics of an input data set over a range of
// modes, without a window.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "calc/characteristics.h"
#include "calc/input_warnings.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/input_loading.h"
#include "cli/input_options.h"
#include "cli/json_text.h"
#include "input/number_text.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli sweep (ФАЙЛ.iqx | --example 1|2) --flow ОТ:ДО:ШАГ\n"
    "               [--speed ОТ:ДО:ШАГ] [--exit-pressure ОТ:ДО:ШАГ] [--hold inlet|exit]\n"
    "               [--format csv|json] [--threads N]\n"
    "\n"
    "Рассчитывает переменные режимы, заданные диапазонами: каждое значение G/G0 из --flow\n"
    "при каждой частоте вращения ротора n (1/с) из --speed и каждом конечном давлении Pk\n"
    "(бар) из --exit-pressure; без них — при n и Pk из исходных данных. Границы входят в\n"
    "диапазон; диапазон может состоять и из одного значения. Режимы считаются\n"
    "параллельно, но выводятся по порядку: внешний цикл — по частотам вращения, затем\n"
    "по давлениям Pk, внутренний — по G/G0 в порядке диапазона.\n"
    "\n"
    "--hold inlet (по умолчанию): задано состояние пара перед группой ступеней. Его\n"
    "держит котёл или предыдущая ступень, а извне задано только давление за группой, так\n"
    "что конечная энтальпия ik следует из процесса расширения. Для каждого режима ik\n"
    "подбирается расчётами всей группы так, чтобы i0торм первой ступени совпала (с\n"
    "точностью 0,01 кДж/кг) с i0торм исходного режима — исходных данных в том виде, как\n"
    "они введены. Режим, для которого ik не подобрать, остаётся пропуском с сообщением.\n"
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
    "  --format csv      (по умолчанию) по одной строке на режим: столбцы flow_ratio,\n"
    "                    speed, exit_pressure_bar, exit_enthalpy_kj, inlet_pressure_bar,\n"
    "                    inlet_temperature_c, inlet_enthalpy_kj, internal_efficiency,\n"
    "                    power_kw, used_heat_drop_kj, isentropic_heat_drop_kj, choked,\n"
    "                    затем kpdoi_1..kpdoi_z, kpdol_1..kpdol_z, pi_kw_1..pi_kw_z,\n"
    "                    m1_1..m1_z, m2_1..m2_z (ступень 1 — первая ступень цилиндра),\n"
    "                    затем error (текст в кавычках)\n"
    "  --format json     {\"stages\": z, \"hold\", \"warnings\", \"base\": {режим},\n"
    "                    \"modes\": [{\"flow_ratio\", \"speed\", \"exit_pressure_bar\",\n"
    "                    \"exit_enthalpy_kj\", \"inlet_pressure_bar\",\n"
    "                    \"inlet_temperature_c\", \"inlet_enthalpy_kj\",\n"
    "                    \"internal_efficiency\", \"power_kw\", \"used_heat_drop_kj\",\n"
    "                    \"isentropic_heat_drop_kj\", \"choked\", \"runs\",\n"
    "                    \"stages\": [{\"stage\", \"kpdoi\", \"kpdol\", \"pi_kw\", \"m1\",\n"
    "                    \"m2\"}], \"error\"}]}\n"
    "  --threads N       число рабочих потоков (по умолчанию — число аппаратных потоков\n"
    "                    компьютера)\n"
    "\n"
    "inlet_pressure_bar и inlet_temperature_c — p0 и t0 перед первой ступенью (t0 — по\n"
    "состоянию (p0, i0)), inlet_enthalpy_kj — i0торм первой ступени, exit_enthalpy_kj —\n"
    "ik расчёта режима. Числа выводятся с 17 значащими цифрами и десятичной точкой.\n"
    "Режим, расчёт которого не удался, остаётся на своём месте: с сообщением об ошибке и\n"
    "пустыми значениями (null в JSON).\n"
    "\n"
    "Предупреждения о заведомо невозможных исходных данных (отрицательная площадь,\n"
    "парциальность больше 1, G/G0 не больше 0 и т. п.) выводятся один раз в поток\n"
    "ошибок и в JSON (\"warnings\"); режимы при этом рассчитываются как обычно.\n"
    "\n"
    "Код завершения: 0 — перебор выполнен, включая режимы с ошибками; 1 — не удалось\n"
    "прочитать входной файл; 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "sweep";

struct SweepOptions {
    InputOptions input;
    std::optional<std::string> flow;
    std::optional<std::string> speed;
    std::optional<std::string> exitPressure;
    HeldState held = HeldState::Inlet;
    bool json = false;
    unsigned threads = 0;
};

void usageError(const std::string& problem) { usageProblem(kCommand, problem); }

std::optional<SweepOptions> parseOptions(const Arguments& args) {
    SweepOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&] { return optionValue(kCommand, args, i); };
        if (a == "--flow" || a == "--speed" || a == "--exit-pressure") {
            const auto v = value();
            if (!v) return std::nullopt;
            (a == "--flow"    ? options.flow
             : a == "--speed" ? options.speed
                              : options.exitPressure) = *v;
        } else if (a == "--hold") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (*v != "inlet" && *v != "exit") {
                usageError("--hold допускает только inlet или exit, а не «" + *v + "»");
                return std::nullopt;
            }
            options.held = *v == "inlet" ? HeldState::Inlet : HeldState::Exit;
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
        } else if (const Taken taken = takeInputOption(kCommand, args, i, options.input, false);
                   taken != Taken::No) {
            if (taken == Taken::Refused) return std::nullopt;
        } else {
            usageError("неизвестный параметр «" + a + "»");
            return std::nullopt;
        }
    }
    if (!inputChosen(kCommand, options.input)) return std::nullopt;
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

constexpr double kNone = NAN;

// One mode's figures in the units the columns name; kNone where the mode has none.
struct ModeNumbers {
    double flowRatio = kNone, speed = kNone, exitPressureBar = kNone, exitEnthalpyKj = kNone;
    double inletPressureBar = kNone, inletTemperatureC = kNone, inletEnthalpyKj = kNone;
    double efficiency = kNone, powerKw = kNone, usedKj = kNone, isentropicKj = kNone;
    std::string choked;  // the first choked row, empty when none
    // Stage 1 first.
    std::vector<double> kpdoi, kpdol, piKw, m1, m2;
};

ModeNumbers numbersOf(const ModeResult& mode, const ModeResult& base, int stageCount) {
    ModeNumbers n;
    n.flowRatio = mode.mode.flowRatio;
    n.speed = modeSpeed(mode, base);
    n.exitPressureBar = modeExitPressure(mode, base);
    if (mode.exitEnthalpy && mode.cylinder) n.exitEnthalpyKj = *mode.exitEnthalpy;
    if (mode.inlet) {
        n.inletPressureBar = mode.inlet->p0 / 1e5;
        n.inletTemperatureC = mode.inlet->T0 - 273.15;
        n.inletEnthalpyKj = mode.inlet->i0torm / 1000;
    }
    if (mode.totals) {
        n.efficiency = mode.totals->internalEfficiency;
        n.powerKw = mode.totals->power / 1000;
        n.usedKj = mode.totals->usedHeatDrop / 1000;
        n.isentropicKj = mode.totals->isentropicHeatDrop / 1000;
    }
    if (mode.choked) n.choked = chokedRowText(*mode.choked);
    const auto count = static_cast<size_t>(stageCount);
    for (auto* values : {&n.kpdoi, &n.kpdol, &n.piKw, &n.m1, &n.m2}) values->assign(count, kNone);
    if (mode.cylinder) {
        for (size_t k = 0; k < count && k < mode.cylinder->stages.size(); ++k) {
            const StageRecord& r = mode.cylinder->stages[k];
            n.kpdoi[k] = r.KPDoi;
            n.kpdol[k] = r.KPDol;
            n.piKw[k] = r.Pi / 1000;
            n.m1[k] = r.M1;
            n.m2[k] = r.M2;
        }
    }
    return n;
}

// A mode's G/G0, n or Pk for a message: 15 significant digits, as the window writes a number, so
// that a step's rounding shows as the value typed ("-0.2", not "-0.19999999999999998").
std::string messageNumber(double value) { return numberText(value, 15); }

// The warnings of every mode's data set, each once, in the order they first appear. The modes
// differ only in G/G0, n and Pk, so the stage table is checked once and each mode's flow data
// apart.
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
        if (mode.exitPressure) flowOnly.flow.pk = messageNumber(*mode.exitPressure);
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

constexpr const char* kStageColumns[] = {"kpdoi_", "kpdol_", "pi_kw_", "m1_", "m2_"};

void printCsv(const SweepResult& sweep, int stageCount) {
    std::string out =
        "flow_ratio,speed,exit_pressure_bar,exit_enthalpy_kj,inlet_pressure_bar,"
        "inlet_temperature_c,inlet_enthalpy_kj,internal_efficiency,power_kw,used_heat_drop_kj,"
        "isentropic_heat_drop_kj,choked";
    for (const char* name : kStageColumns) {
        for (int k = 1; k <= stageCount; ++k) out += "," + std::string(name) + std::to_string(k);
    }
    out += ",error\n";
    for (const ModeResult& mode : sweep.modes) {
        const ModeNumbers n = numbersOf(mode, sweep.base, stageCount);
        for (const double v : {n.flowRatio, n.speed, n.exitPressureBar, n.exitEnthalpyKj,
                               n.inletPressureBar, n.inletTemperatureC, n.inletEnthalpyKj,
                               n.efficiency, n.powerKw, n.usedKj, n.isentropicKj}) {
            out += number(v) + ",";
        }
        out += n.choked.empty() ? std::string() : csvText(n.choked);
        for (const auto* values : {&n.kpdoi, &n.kpdol, &n.piKw, &n.m1, &n.m2}) {
            for (const double v : *values) out += "," + number(v);
        }
        const std::string error = modeError(mode);
        out += "," + (error.empty() ? std::string() : csvText(error)) + "\n";
    }
    printText(stdout, out);
}

std::string jsonMode(const ModeResult& mode, const ModeResult& base, int stageCount) {
    const ModeNumbers n = numbersOf(mode, base, stageCount);
    std::string out = "{\"flow_ratio\": " + jsonNumber(n.flowRatio) +
                      ", \"speed\": " + jsonNumber(n.speed) +
                      ", \"exit_pressure_bar\": " + jsonNumber(n.exitPressureBar) +
                      ", \"exit_enthalpy_kj\": " + jsonNumber(n.exitEnthalpyKj) +
                      ", \"inlet_pressure_bar\": " + jsonNumber(n.inletPressureBar) +
                      ", \"inlet_temperature_c\": " + jsonNumber(n.inletTemperatureC) +
                      ", \"inlet_enthalpy_kj\": " + jsonNumber(n.inletEnthalpyKj) +
                      ", \"internal_efficiency\": " + jsonNumber(n.efficiency) +
                      ", \"power_kw\": " + jsonNumber(n.powerKw) +
                      ", \"used_heat_drop_kj\": " + jsonNumber(n.usedKj) +
                      ", \"isentropic_heat_drop_kj\": " + jsonNumber(n.isentropicKj) +
                      ", \"choked\": " + (n.choked.empty() ? "null" : jsonString(n.choked)) +
                      ", \"runs\": " + std::to_string(mode.runs) + ", \"stages\": [";
    for (size_t k = 0; k < n.kpdoi.size(); ++k) {
        if (k > 0) out += ", ";
        out += "{\"stage\": " + std::to_string(k + 1) + ", \"kpdoi\": " + jsonNumber(n.kpdoi[k]) +
               ", \"kpdol\": " + jsonNumber(n.kpdol[k]) + ", \"pi_kw\": " + jsonNumber(n.piKw[k]) +
               ", \"m1\": " + jsonNumber(n.m1[k]) + ", \"m2\": " + jsonNumber(n.m2[k]) + "}";
    }
    const std::string error = modeError(mode);
    return out + "], \"error\": " + (error.empty() ? std::string("null") : jsonString(error)) + "}";
}

void printJson(const SweepResult& sweep, int stageCount, const std::vector<std::string>& warnings) {
    std::string out = "{\"stages\": " + std::to_string(stageCount) + ", \"hold\": \"" +
                      (sweep.held == HeldState::Inlet ? "inlet" : "exit") +
                      "\", \"warnings\": " + jsonStringArray(warnings) +
                      ", \"base\": " + jsonMode(sweep.base, sweep.base, stageCount) +
                      ", \"modes\": [";
    bool firstMode = true;
    for (const ModeResult& mode : sweep.modes) {
        if (!firstMode) out += ", ";
        firstMode = false;
        out += jsonMode(mode, sweep.base, stageCount);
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
    std::vector<double> speeds, exitPressures;
    for (const auto& [option, text, values] :
         {std::tuple{"--speed", options->speed, &speeds},
          std::tuple{"--exit-pressure", options->exitPressure, &exitPressures}}) {
        if (!text) continue;
        const auto parsed = parseRange(option, *text);
        if (!parsed) return 2;
        *values = *parsed;
    }
    if (static_cast<double>(flows->size()) *
            static_cast<double>(std::max<size_t>(speeds.size(), 1)) *
            static_cast<double>(std::max<size_t>(exitPressures.size(), 1)) >
        static_cast<double>(kMaxSweepModes)) {
        usageError("слишком много режимов: больше " + std::to_string(kMaxSweepModes));
        return 2;
    }

    const std::optional<InputDataSet> input =
        loadInput(options->input.file, options->input.example, '.');
    if (!input) return 1;

    const std::vector<OperatingMode> modes = sweepModes(*flows, speeds, exitPressures);
    const std::vector<std::string> warnings = sweepWarnings(*input, modes);
    const std::atomic<bool> never{false};
    const SweepResult sweep =
        runSweep(*input, modes, options->threads, never, {}, {}, options->held);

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
        printJson(sweep, stageCount, warnings);
    } else {
        printCsv(sweep, stageCount);
    }
    std::fflush(stdout);
    printWarnings(warnings);
    return 0;
}

}  // namespace offdesign::cli
