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

#include "calc/characteristics.h"
#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/json_text.h"
#include "input/number_text.h"
#include "sheets/mode_row.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli sweep (ФАЙЛ.iqx | --example 1|2) --flow ОТ:ДО:ШАГ\n"
    "               [--speed ОТ:ДО:ШАГ] [--exit-pressure ОТ:ДО:ШАГ] [--hold inlet|exit]\n"
    "               [--format csv|json] [--threads N] [--exact]\n"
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
    "                    \"m2\"}], \"error\"}], \"error\"}\n"
    "  --threads N       число рабочих потоков (по умолчанию — число аппаратных потоков\n"
    "                    компьютера); на результат не влияет\n"
    "  --exact           каждый режим — отдельным точным расчётом, с начальными\n"
    "                    приближениями метода, как в прежних версиях: режим совпадает с\n"
    "                    calc его исходных данных до последнего бита. Без него режимы\n"
    "                    кривой считаются подряд, каждый от сошедшегося решения соседнего\n"
    "                    (в 10-40 раз быстрее; отличие от точного расчёта не больше 5e-5)\n"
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
    "прочитать входной файл или рассчитать исходный режим; 2 — неверный вызов.\n";

constexpr std::string_view kCommand = "sweep";

struct SweepOptions {
    std::optional<std::string> flow;
    std::optional<std::string> speed;
    std::optional<std::string> exitPressure;
    HeldState held = HeldState::Inlet;
    bool json = false;
    unsigned threads = 0;
    SweepMethod method = SweepMethod::Warm;
};

void usageError(const std::string& problem) { usageProblem(kCommand, problem); }

Taken takeSweepOption(const Arguments& args, size_t& i, SweepOptions& options) {
    const std::string& a = args[i];
    auto value = [&] { return optionValue(kCommand, args, i); };
    if (a == "--flow" || a == "--speed" || a == "--exit-pressure") {
        const auto v = value();
        if (!v) return Taken::Refused;
        (a == "--flow" ? options.flow : a == "--speed" ? options.speed : options.exitPressure) = *v;
        return Taken::Yes;
    }
    if (a == "--hold") {
        const auto v = value();
        if (!v) return Taken::Refused;
        if (*v != "inlet" && *v != "exit") {
            usageError("--hold допускает только inlet или exit, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.held = *v == "inlet" ? HeldState::Inlet : HeldState::Exit;
        return Taken::Yes;
    }
    if (a == "--format") {
        const auto v = value();
        if (!v) return Taken::Refused;
        if (*v != "csv" && *v != "json") {
            usageError("--format допускает только csv или json, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.json = *v == "json";
        return Taken::Yes;
    }
    if (a == "--exact") {
        options.method = SweepMethod::Exact;
        return Taken::Yes;
    }
    if (a == "--threads") {
        const auto v = value();
        if (!v) return Taken::Refused;
        const auto count = parseInteger(*v);
        if (!count || *count < 1 || *count > 256) {
            usageError("--threads допускает целое число от 1 до 256, а не «" + *v + "»");
            return Taken::Refused;
        }
        options.threads = static_cast<unsigned>(*count);
        return Taken::Yes;
    }
    return Taken::No;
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
        const ModeRow r = modeRow(mode, sweep.base, stageCount);
        for (const double v : {r.flowRatio, r.speed, r.exitPressureBar, r.exitEnthalpyKj,
                               r.inletPressureBar, r.inletTemperatureC, r.inletEnthalpyKj,
                               r.efficiency, r.powerKw, r.usedHeatDropKj, r.isentropicHeatDropKj}) {
            out += number(v) + ",";
        }
        out += r.choked.empty() ? std::string() : csvText(r.choked);
        for (double ModeRow::Stage::*value :
             {&ModeRow::Stage::kpdoi, &ModeRow::Stage::kpdol, &ModeRow::Stage::piKw,
              &ModeRow::Stage::m1, &ModeRow::Stage::m2}) {
            for (const ModeRow::Stage& stage : r.stages) out += "," + number(stage.*value);
        }
        out += "," + (r.error.empty() ? std::string() : csvText(r.error)) + "\n";
    }
    printText(stdout, out);
}

std::string jsonMode(const ModeResult& mode, const ModeResult& base, int stageCount) {
    const ModeRow r = modeRow(mode, base, stageCount);
    std::string out = "{\"flow_ratio\": " + jsonNumber(r.flowRatio) +
                      ", \"speed\": " + jsonNumber(r.speed) +
                      ", \"exit_pressure_bar\": " + jsonNumber(r.exitPressureBar) +
                      ", \"exit_enthalpy_kj\": " + jsonNumber(r.exitEnthalpyKj) +
                      ", \"inlet_pressure_bar\": " + jsonNumber(r.inletPressureBar) +
                      ", \"inlet_temperature_c\": " + jsonNumber(r.inletTemperatureC) +
                      ", \"inlet_enthalpy_kj\": " + jsonNumber(r.inletEnthalpyKj) +
                      ", \"internal_efficiency\": " + jsonNumber(r.efficiency) +
                      ", \"power_kw\": " + jsonNumber(r.powerKw) +
                      ", \"used_heat_drop_kj\": " + jsonNumber(r.usedHeatDropKj) +
                      ", \"isentropic_heat_drop_kj\": " + jsonNumber(r.isentropicHeatDropKj) +
                      ", \"choked\": " + (r.choked.empty() ? "null" : jsonString(r.choked)) +
                      ", \"runs\": " + std::to_string(r.runs) + ", \"stages\": [";
    for (size_t k = 0; k < r.stages.size(); ++k) {
        const ModeRow::Stage& stage = r.stages[k];
        if (k > 0) out += ", ";
        out += "{\"stage\": " + std::to_string(k + 1) + ", \"kpdoi\": " + jsonNumber(stage.kpdoi) +
               ", \"kpdol\": " + jsonNumber(stage.kpdol) +
               ", \"pi_kw\": " + jsonNumber(stage.piKw) + ", \"m1\": " + jsonNumber(stage.m1) +
               ", \"m2\": " + jsonNumber(stage.m2) + "}";
    }
    return out + "], \"error\": " + (r.error.empty() ? std::string("null") : jsonString(r.error)) +
           "}";
}

void printJson(const SweepResult& sweep, int stageCount, const std::vector<std::string>& warnings) {
    const std::string error = sweep.baseFailure ? jsonString(*sweep.baseFailure) : "null";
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
    out += "], \"error\": " + error + "}\n";
    printText(stdout, out);
}

}  // namespace

int runSweepCommand(const Arguments& args) {
    SweepOptions options;
    const Opening opening =
        openCommand({kCommand, kUsage, false}, args,
                    [&](const Arguments& a, size_t& i) { return takeSweepOption(a, i, options); });
    if (opening.exitStatus) return *opening.exitStatus;
    if (!options.flow) {
        usageError("не указан обязательный параметр --flow ОТ:ДО:ШАГ");
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto flows = parseRange("--flow", *options.flow);
    if (!flows) return 2;
    std::vector<double> speeds, exitPressures;
    for (const auto& [option, text, values] :
         {std::tuple{"--speed", options.speed, &speeds},
          std::tuple{"--exit-pressure", options.exitPressure, &exitPressures}}) {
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

    const std::optional<Document> document = loadDocument(opening.dataSet, '.');
    if (!document) return 1;

    const SweepJob job = sweepJob(*document, sweepModes(*flows, speeds, exitPressures),
                                  options.held, options.method);
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweepJob(job, options.threads, never);

    // The stage count the columns need: that of a mode that ran, else the z text.
    const auto z = parseInteger(job.input.flow.z);
    const int stageCount =
        sweepStageCount(sweep, z && *z > 0 && *z <= kMaxStageCount ? static_cast<int>(*z) : 0);
    if (options.json) {
        printJson(sweep, stageCount, job.warnings);
    } else {
        printCsv(sweep, stageCount);
    }
    std::fflush(stdout);
    printWarnings(job.warnings);
    if (sweep.baseFailure) {
        usageProblem(kCommand, *sweep.baseFailure);
        return 1;
    }
    return 0;
}

}  // namespace offdesign::cli
