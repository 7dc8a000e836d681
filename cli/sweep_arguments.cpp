/*
 * Turns the command line of a sweep into options in two passes. While the shared data-set parser
 * walks the arguments, a callback takes the options that belong to the sweep, and the texts of the
 * three ranges are only stored. Once help, usage problems and the pairing of -o with xlsx are
 * settled, those texts become lists of values and the number of modes they make is bounded. The
 * first problem found is the one reported.
 */
#include "cli/sweep_arguments.h"

#include <algorithm>
#include <tuple>

#include "input/number_text.h"

namespace offdesign::cli {
namespace {

// The range texts as given; read once every option is known.
struct RangeTexts {
    // An option that was not given stays nullopt, which differs from one given with empty text:
    // the latter still goes through parseRange.
    std::optional<std::string> flow, speed, exitPressure;
};

Taken takeSweepOption(const Arguments& args, size_t& i, SweepArguments& options, RangeTexts& ranges,
                      std::string& problem) {
    const std::string& a = args[i];
    auto value = [&] { return optionValue(args, i, problem); };
    if (a == "--flow" || a == "--speed" || a == "--exit-pressure") {
        const auto v = value();
        if (!v) return Taken::Refused;
        (a == "--flow" ? ranges.flow : a == "--speed" ? ranges.speed : ranges.exitPressure) = *v;
        return Taken::Yes;
    }
    if (a == "--hold") {
        const auto choice = choiceValue(args, i, {"inlet", "exit"}, problem);
        if (!choice) return Taken::Refused;
        options.held = *choice == 0 ? HeldState::Inlet : HeldState::Exit;
        return Taken::Yes;
    }
    if (a == "--format") {
        const auto choice = choiceValue(args, i, {"csv", "json", "xlsx"}, problem);
        if (!choice) return Taken::Refused;
        // Both flags are set each time, so a later --format csv clears an earlier json or xlsx,
        // and the two are never true together.
        options.json = *choice == 1;
        options.xlsx = *choice == 2;
        return Taken::Yes;
    }
    // Yes and Refused both end the search here; only No lets the next helper look at the argument.
    if (const Taken svg = takePictureFolder(args, i, options.pictureFolder, problem);
        svg != Taken::No) {
        return svg;
    }
    if (const Taken output = takeOutputOption(args, i, options.output, problem);
        output != Taken::No) {
        return output;
    }
    return takeRunOption(args, i, options.method, options.threads, problem);
}

}  // namespace

std::optional<std::vector<double>> parseRange(const std::string& option, const std::string& text,
                                              std::string& problem) {
    // Starting with one empty part gives one more part than there are colons: "5" makes 1,
    // "0.3:1.2:0.1" makes 3, and "1::2" makes 3 with an empty middle one.
    std::vector<std::string> parts{""};
    for (const char c : text) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    if (parts.size() != 1 && parts.size() != 3) {
        problem = option + " допускает ОТ:ДО:ШАГ или одно число, а не «" + text + "»";
        return std::nullopt;
    }
    std::vector<double> numbers;
    for (const std::string& part : parts) {
        const auto number = parseReal(part);
        if (!number) {
            problem = part.empty() ? option + " " + text + ": пропущено число"
                                   : option + " " + text + ": «" + part + "» — не число";
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (numbers.size() == 1) return numbers;
    RangeValues range = rangeValues(numbers[0], numbers[1], numbers[2]);
    if (range.error) {
        problem = option + " " + text + ": " + *range.error;
        return std::nullopt;
    }
    return std::move(range.values);
}

Parsed<SweepArguments> parseSweepArguments(const Arguments& args) {
    Parsed<SweepArguments> parsed;
    SweepArguments& options = parsed.options;
    RangeTexts ranges;
    const Parsed<DataSetOptions> opening =
        parseDataSetArguments(args, true, [&](const Arguments& a, size_t& i, std::string& problem) {
            return takeSweepOption(a, i, options, ranges, problem);
        });
    parsed.help = opening.help;
    parsed.problem = opening.problem;
    options.dataSet = opening.options;
    if (parsed.help || parsed.problem) return parsed;
    if (!ranges.flow) {
        parsed.problem = UsageProblem{"не указан обязательный параметр --flow ОТ:ДО:ШАГ"};
        return parsed;
    }
    // The sides differ in exactly two cases, xlsx without -o and -o without xlsx, and options.xlsx
    // then tells which message fits.
    if (options.xlsx != options.output.has_value()) {
        parsed.problem = UsageProblem{
            options.xlsx ? kWorkbookNeedsOutput
                         : "-o задаётся только с --format xlsx: CSV и JSON выводятся в "
                           "стандартный вывод"};
        return parsed;
    }
    std::string problem;
    for (const auto& [option, text, values] :
         {std::tuple{"--flow", ranges.flow, &options.flows},
          std::tuple{"--speed", ranges.speed, &options.speeds},
          std::tuple{"--exit-pressure", ranges.exitPressure, &options.exitPressures}}) {
        if (!text) continue;
        auto parsedRange = parseRange(option, *text, problem);
        if (!parsedRange) {
            parsed.problem = UsageProblem{problem, false};
            return parsed;
        }
        *values = std::move(*parsedRange);
    }
    // An empty speed or pressure list stands for the data set's own value, so it counts as 1: 10
    // flows, no speeds and 3 pressures make 10 * 1 * 3 = 30 modes. The product is taken in double
    // because a size_t product could wrap round and slip under the limit.
    if (static_cast<double>(options.flows.size()) *
            static_cast<double>(std::max<size_t>(options.speeds.size(), 1)) *
            static_cast<double>(std::max<size_t>(options.exitPressures.size(), 1)) >
        static_cast<double>(kMaxSweepModes)) {
        parsed.problem =
            UsageProblem{"слишком много режимов: больше " + std::to_string(kMaxSweepModes), false};
    }
    return parsed;
}

}  // namespace offdesign::cli
