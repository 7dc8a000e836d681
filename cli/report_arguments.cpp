#include "cli/report_arguments.h"

#include <optional>

namespace offdesign::cli {

Parsed<ReportArguments> parseReportArguments(const Arguments& args) {
    Parsed<ReportArguments> parsed;
    std::optional<std::string> output;
    const Parsed<DataSetOptions> opening =
        parseDataSetArguments(args, true, [&](const Arguments& a, size_t& i, std::string& problem) {
            if (a[i] != "-o" && a[i] != "--output") return Taken::No;
            output = outputName(a, i, problem);
            return output ? Taken::Yes : Taken::Refused;
        });
    parsed.help = opening.help;
    parsed.problem = opening.problem;
    parsed.options.dataSet = opening.options;
    if (parsed.help || parsed.problem) return parsed;
    if (!output) {
        parsed.problem = UsageProblem{"не указан файл отчёта (-o ОТЧЁТ.pdf)"};
        return parsed;
    }
    parsed.options.output = *output;
    return parsed;
}

}  // namespace offdesign::cli
