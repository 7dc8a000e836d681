#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "steam/water_state.h"
#include "steam/water_steam.h"

namespace offdesign::cli {
namespace {

void printSteamUsage(std::FILE* out) {
    std::fputs(
        "usage: offdesign-cli steam OPERATION A B\n"
        "       offdesign-cli steam state --p P --h H   (or --p/--s, --h/--s, --p/--T)\n"
        "\n"
        "Water and steam properties after IAPWS-IF97, SI units throughout:\n"
        "p [Pa], T [K], h [J/kg], s [J/(kg K)].\n"
        "\n"
        "operations (arguments in this order):\n"
        "  wspPHS H S        pressure [Pa]\n"
        "  wspHPS P S        specific enthalpy [J/kg]\n"
        "  wspSPH P H        specific entropy [J/(kg K)]\n"
        "  wspVPH P H        specific volume [m3/kg]\n"
        "  wspXPH P H        dryness fraction [-]\n"
        "  wspKPH P H        isentropic exponent [-]\n"
        "  wspKINVISPH P H   kinematic viscosity [m2/s]\n"
        "\n"
        "The value is printed with 17 significant digits. 'state' prints the whole state, one\n"
        "property a line with its unit. Exit status: 0 done, 1 state outside the range of\n"
        "validity (prints nan), 2 bad arguments.\n",
        out);
}

// A whole number text as a double; nothing if the text is not entirely a finite-or-not number.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

int badArguments(const char* message) {
    std::fprintf(stderr, "offdesign-cli steam: %s\n", message);
    std::fputs("offdesign-cli steam --help explains the usage.\n", stderr);
    return 2;
}

int outsideRange() {
    std::fputs(
        "offdesign-cli steam: the state is outside the range of validity "
        "(273.15 K to 1073.15 K, 1 Pa to 100 MPa)\n",
        stderr);
    return 1;
}

using Operation = double (*)(double, double);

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
    if (args.size() != 3) return badArguments("an operation takes exactly two numbers A B");
    const std::optional<double> a = parseNumber(args[1]);
    const std::optional<double> b = parseNumber(args[2]);
    if (!a || !b) return badArguments("A and B must be numbers, such as 1e5 or 2500000");
    const double value = operation(*a, *b);
    if (std::isnan(value)) {
        std::puts("nan");
        return outsideRange();
    }
    std::printf("%.17g\n", value);
    return 0;
}

int runState(const Arguments& args) {
    std::optional<double> p, T, h, s;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (i + 1 >= args.size()) return badArguments("an option needs a value");
        const std::optional<double> value = parseNumber(args[i + 1]);
        if (!value) return badArguments("option values must be numbers, such as 1e5");
        std::optional<double>* target = option == "--p"   ? &p
                                        : option == "--T" ? &T
                                        : option == "--h" ? &h
                                        : option == "--s" ? &s
                                                          : nullptr;
        if (target == nullptr) return badArguments("unknown option; use --p, --T, --h, --s");
        if (target->has_value()) return badArguments("an option is given twice");
        *target = *value;
    }
    std::optional<steam::State> state;
    if (p && h && !T && !s) {
        state = steam::stateFromPH(*p, *h);
    } else if (p && s && !T && !h) {
        state = steam::stateFromPS(*p, *s);
    } else if (h && s && !p && !T) {
        state = steam::stateFromHS(*h, *s);
    } else if (p && T && !h && !s) {
        state = steam::stateFromPT(*p, *T);
    } else {
        return badArguments("give exactly one pair: --p/--h, --p/--s, --h/--s or --p/--T");
    }
    if (!state) {
        std::puts("nan");
        return outsideRange();
    }
    const struct {
        const char* name;
        double value;
        const char* unit;
    } lines[] = {{"T", state->T, "K"},        {"p", state->p, "Pa"},    {"h", state->h, "J/kg"},
                 {"s", state->s, "J/(kg K)"}, {"v", state->v, "m3/kg"}, {"x", state->x, "-"},
                 {"w", state->w, "m/s"},      {"k", state->k, "-"},     {"mu", state->mu, "Pa s"},
                 {"nu", state->nu, "m2/s"}};
    for (const auto& line : lines)
        std::printf("%-2s = %.17g %s\n", line.name, line.value, line.unit);
    return 0;
}

}  // namespace

int runSteamCommand(const Arguments& args) {
    if (args.empty()) return badArguments("missing OPERATION");
    const std::string& first = args[0];
    if (first == "--help" || first == "-h" || first == "help") {
        printSteamUsage(stdout);
        return 0;
    }
    if (first == "state") return runState(args);
    const std::optional<Operation> operation = operationNamed(first);
    if (!operation) {
        std::fprintf(stderr, "offdesign-cli steam: unknown operation '%s'\n", first.c_str());
        std::fputs("offdesign-cli steam --help lists the operations.\n", stderr);
        return 2;
    }
    return runOperation(*operation, args);
}

}  // namespace offdesign::cli
