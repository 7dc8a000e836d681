#include "cli/calc_arguments.h"

namespace offdesign::cli {
namespace {

Taken takeCalcOption(const Arguments& args, size_t& i, CalcArguments& options,
                     std::string& problem) {
    const std::string& a = args[i];
    if (a == "--format") {
        const auto v = optionValue(args, i, problem);
        if (!v) return Taken::Refused;
        if (*v != "json" && *v != "text" && *v != "csv") {
            problem = "--format допускает только text, json или csv, а не «" + *v + "»";
            return Taken::Refused;
        }
        options.format = *v == "json"  ? CalcArguments::Format::Json
                         : *v == "csv" ? CalcArguments::Format::Csv
                                       : CalcArguments::Format::Text;
        options.formatGiven = true;
        return Taken::Yes;
    }
    if (a == "--sheet") {
        const auto v = optionValue(args, i, problem);
        if (!v) return Taken::Refused;
        if (*v != "input" && *v != "main" && *v != "additional") {
            problem = "--sheet допускает только input, main или additional, а не «" + *v + "»";
            return Taken::Refused;
        }
        options.sheet = *v;
        return Taken::Yes;
    }
    if (a == "-o" || a == "--output") {
        options.resultsFile = outputName(args, i, problem);
        return options.resultsFile ? Taken::Yes : Taken::Refused;
    }
    return Taken::No;
}

}  // namespace

Parsed<CalcArguments> parseCalcArguments(const Arguments& args) {
    Parsed<CalcArguments> parsed;
    const Parsed<DataSetOptions> opening =
        parseDataSetArguments(args, true, [&](const Arguments& a, size_t& i, std::string& problem) {
            return takeCalcOption(a, i, parsed.options, problem);
        });
    parsed.help = opening.help;
    parsed.problem = opening.problem;
    parsed.options.dataSet = opening.options;
    if (parsed.help || parsed.problem) return parsed;
    if (parsed.options.formatGiven && parsed.options.resultsFile == kStandardOutputName) {
        parsed.problem = UsageProblem{
            "-o - выводит файл расчётных данных в стандартный вывод вместо листов, "
            "--format при нём не задаётся"};
    }
    return parsed;
}

}  // namespace offdesign::cli
