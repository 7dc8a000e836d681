/*
 * Computes properties of water and steam from numbers on the command line. The first word selects
 * either a named operation on two numbers or state, which takes a pair of quantities as options
 * and prints every property on its own line. Both paths read numbers with parseNumber, write
 * through printOutput and share the exit statuses. A result that does not exist is still printed
 * as nan on standard output, so that a script reading it gets a line, while the explanation goes
 * to standard error.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "cli/console_output.h"
#include "cli/standard_output.h"
#include "input/double_chars.h"
#include "input/number_text.h"
#include "steam/water_state.h"
#include "steam/water_steam.h"

namespace offdesign::cli {
namespace {

constexpr const char* kUsage =
    "Использование: offdesign-cli steam ОПЕРАЦИЯ A B\n"
    "               offdesign-cli steam state --p P --h H   (или --p/--s, --h/--s, --p/--T)\n"
    "\n"
    "Свойства воды и водяного пара по IAPWS-IF97, все величины в единицах СИ:\n"
    "p [Па], T [К], h [Дж/кг], s [Дж/(кг·К)]; числа — с десятичной точкой или запятой\n"
    "(7897.62 или 7897,62).\n"
    "\n"
    "Операции (аргументы в указанном порядке):\n"
    "  wspPHS H S        давление [Па]\n"
    "  wspHPS P S        удельная энтальпия [Дж/кг]\n"
    "  wspSPH P H        удельная энтропия [Дж/(кг·К)]\n"
    "  wspVPH P H        удельный объём [м3/кг]\n"
    "  wspXPH P H        степень сухости [-]\n"
    "  wspKPH P H        показатель изоэнтропы [-]\n"
    "  wspKINVISPH P H   кинематическая вязкость [м2/с]\n"
    "\n"
    "Значение выводится с 17 значащими цифрами. Подкоманда state выводит всё состояние:\n"
    "по одному свойству в строке, с единицей измерения. Код завершения: 0 — успешно,\n"
    "1 — состояние вне области применимости (выводится nan), 2 — неверные аргументы.\n";

// A whole number text as a double; nothing if the text is not entirely a finite-or-not number.
// A decimal comma reads as the point, as every other input of the program takes it.
std::optional<double> parseNumber(std::string text) {
    // The comma is replaced just when it is the only one and there is no point: "7897,62" becomes
    // 7897.62. "1,234.5" and "1,2,3" keep their commas, so the reading stops before the end and
    // they are refused, not guessed at.
    if (std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
        text[text.find(',')] = '.';
    }
    std::string_view digits = text;
    // from_chars takes no leading plus, so one is removed here. "+" alone then leaves nothing, and
    // "++5" still begins with a plus; both are refused by the next line.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+') return std::nullopt;
    // from_chars reads a point whatever the process's locale is.
    double value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = doubleFromChars(digits.data(), end, value);
    // The whole text has to be used up: "12abc" stops at the "a" and is refused instead of being
    // read as 12.
    if (stop != end || error != std::errc()) return std::nullopt;
    return value;
}

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int badArguments(const std::string& message) {
    usageProblem("steam", message);
    printLine(stderr, moreHelp("steam"));
    return 2;
}

// Gives the status 1 along with the message. The limits are fixed words here, not taken from the
// steam functions.
int outsideRange() {
    std::fputs(
        "offdesign-cli steam: состояние вне области применимости "
        "(T от 273,15 до 1073,15 К, p от 1 Па до 100 МПа)\n",
        stderr);
    return 1;
}

using Operation = double (*)(double, double);

// Names are matched exactly, case included, so "wspphs" is unknown. An entry must take its two
// numbers in the order the usage gives, because runOperation passes A and B on without knowing
// what they mean.
std::optional<Operation> operationNamed(const std::string& name) {
    const struct {
        const char* name;
        Operation operation;
    } operations[] = {{"wspPHS", steam::wspPHS},          {"wspHPS", steam::wspHPS},
                      {"wspSPH", steam::wspSPH},          {"wspVPH", steam::wspVPH},
                      {"wspXPH", steam::wspXPH},          {"wspKPH", steam::wspKPH},
                      {"wspKINVISPH", steam::wspKINVISPH}};
    for (const auto& entry : operations) {
        if (name == entry.name) return entry.operation;
    }
    return std::nullopt;
}

int runOperation(Operation operation, const Arguments& args) {
    // The operation's own name is args[0], so two numbers make a size of three.
    if (args.size() != 3)
        return badArguments("операция " + args[0] + " принимает ровно два числа: A и B");
    const std::optional<double> a = parseNumber(args[1]);
    const std::optional<double> b = parseNumber(args[2]);
    if (!a || !b) {
        return badArguments("A и B должны быть числами, например 1e5, 2500000 или 7897,62");
    }
    const double value = operation(*a, *b);
    // The range message follows only once nan has been written. If that write fails, printOutput
    // has already told the cause, and 1 is returned without a second message.
    if (std::isnan(value)) return printOutput("steam", "nan\n") ? outsideRange() : 1;
    return printOutput("steam", numberText(value, 17) + "\n") ? 0 : 1;
}

// Collects the options into four optionals first and chooses the function afterwards, so the order
// of the options does not matter: "--h 2500000 --p 3400" equals "--p 3400 --h 2500000".
int runState(const Arguments& args) {
    std::optional<double> p, T, h, s;
    // Begins after the word "state" and steps over an option and its value together. With an odd
    // number of words after it, the last option has no value and is refused.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size())
            return badArguments("не указано значение параметра «" + option + "»");
        const std::optional<double> value = parseNumber(args[i + 1]);
        if (!value)
            return badArguments("значение параметра «" + option +
                                "» должно быть числом, например 1e5");
        // Points at the optional to fill, so that the checks for an unknown and a repeated option
        // are written once for all four.
        std::optional<double>* target = option == "--p"   ? &p
                                        : option == "--T" ? &T
                                        : option == "--h" ? &h
                                        : option == "--s" ? &s
                                                          : nullptr;
        if (target == nullptr)
            return badArguments("неизвестный параметр «" + option +
                                "»; допустимы --p, --T, --h, --s");
        if (target->has_value()) return badArguments("параметр «" + option + "» указан дважды");
        *target = *value;
    }
    std::optional<steam::State> state;
    // Each branch also requires the other two to be absent. One quantity, three, or none at all
    // reach the last branch, and so does --T with --h or --s, for which no function is called
    // here.
    if (p && h && !T && !s) {
        state = steam::stateFromPH(*p, *h);
    } else if (p && s && !T && !h) {
        state = steam::stateFromPS(*p, *s);
    } else if (h && s && !p && !T) {
        state = steam::stateFromHS(*h, *s);
    } else if (p && T && !h && !s) {
        state = steam::stateFromPT(*p, *T);
    } else {
        return badArguments("укажите ровно одну пару: --p/--h, --p/--s, --h/--s или --p/--T");
    }
    // An empty state is treated as runOperation treats nan: the same output and the same status.
    if (!state) return printOutput("steam", "nan\n") ? outsideRange() : 1;
    const struct {
        const char* name;
        double value;
        const char* unit;
    } lines[] = {{"T", state->T, "К"},         {"p", state->p, "Па"},    {"h", state->h, "Дж/кг"},
                 {"s", state->s, "Дж/(кг·К)"}, {"v", state->v, "м3/кг"}, {"x", state->x, "-"},
                 {"w", state->w, "м/с"},       {"k", state->k, "-"},     {"mu", state->mu, "Па·с"},
                 {"nu", state->nu, "м2/с"}};
    std::string out;
    for (const auto& line : lines) {
        const std::string name = line.name;
        // Pads one-letter names to the width of "mu" and "nu", so that the equals signs line up:
        // "T" gets one space, "mu" none. Comparing before subtracting keeps the unsigned size from
        // wrapping round for a name longer than two.
        out += name + std::string(name.size() < 2 ? 2 - name.size() : 0, ' ') + " = " +
               numberText(line.value, 17) + " " + line.unit + "\n";
    }
    return printOutput("steam", out) ? 0 : 1;
}

}  // namespace

int runSteamCommand(const Arguments& arguments) {
    // Help is looked for in the arguments as given, before they are split or checked, so it is
    // answered even if the rest is wrong.
    if (!arguments.empty() && (arguments[0] == "help" || asksForHelp(arguments))) {
        return printOutput("steam", kUsage) ? 0 : 1;
    }
    // "--p=3400" as "--p" "3400"; a "--" before negative numbers is no argument of its own.
    const CommandLine line = commandLine(arguments);
    // Refers into line, which therefore has to stay a named local until the command has run.
    const Arguments& args = line.args;
    if (args.empty()) return badArguments("не указана ОПЕРАЦИЯ");
    const std::string& first = args[0];
    if (first == "state") return runState(args);
    const std::optional<Operation> operation = operationNamed(first);
    if (!operation) return badArguments("неизвестная операция «" + first + "»");
    return runOperation(*operation, args);
}

}  // namespace offdesign::cli
