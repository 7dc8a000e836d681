/*
 * Parses the report command's arguments by giving parseDataSetArguments a callback for the options
 * that report adds. The callback writes values straight into the result, but keeps the output name
 * and the fact that a sigma was given aside, because these can be judged only when the whole line
 * has been read. The checks that combine options therefore follow the parse.
 */
#include "cli/report_arguments.h"

#include <optional>

#include "cli/diagnose_arguments.h"

namespace offdesign::cli {

Parsed<ReportArguments> parseReportArguments(const Arguments& args) {
    Parsed<ReportArguments> parsed;
    std::optional<std::string> output;
    bool sigmaGiven = false;
    const Parsed<DataSetOptions> opening =
        parseDataSetArguments(args, true, [&](const Arguments& a, size_t& i, std::string& problem) {
            if (a[i] == "--measurements") {
                const auto v = optionValue(a, i, problem);
                if (!v) return Taken::Refused;
                // An empty name is refused here; stored, it would count as measurements given and
                // be opened later as a file.
                if (v->empty()) {
                    problem = "--measurements: не указано имя файла";
                    return Taken::Refused;
                }
                parsed.options.measurements = *v;
                return Taken::Yes;
            }
            const Taken sigma = takeSigmaOption(a, i, parsed.options.sigmas, problem);
            if (sigma != Taken::No) {
                // Remembered apart from the values, because a sigma equal to its default could not
                // be told from one that was not given.
                sigmaGiven = true;
                return sigma;
            }
            for (const auto& [option, field] :
                 {std::pair{"--performed-by", &parsed.options.title.performedBy},
                  std::pair{"--checked-by", &parsed.options.title.checkedBy},
                  std::pair{"--organisation", &parsed.options.title.organisation},
                  std::pair{"--year", &parsed.options.title.year}}) {
                if (a[i] != option) continue;
                const auto v = optionValue(a, i, problem);
                if (!v) return Taken::Refused;
                *field = *v;
                return Taken::Yes;
            }
            return takeOutputOption(a, i, output, problem);
        });
    parsed.help = opening.help;
    parsed.problem = opening.problem;
    parsed.options.dataSet = opening.options;
    // Has to precede the checks below: "report --help" has no -o either, and should give help, not
    // the problem of a missing output.
    if (parsed.help || parsed.problem) return parsed;
    if (!output) {
        parsed.problem = UsageProblem{"не указан файл отчёта (-o ОТЧЁТ.pdf)"};
        return parsed;
    }
    if (auto twice = standardInputTwice(parsed.options.dataSet.file, parsed.options.measurements)) {
        parsed.problem = UsageProblem{std::move(*twice)};
        return parsed;
    }
    if (sigmaGiven && !parsed.options.measurements) {
        parsed.problem = UsageProblem{
            "--sigma-p, --sigma-h и --sigma-t задают погрешности измерений: нужен и --measurements "
            "ФАЙЛ.csv"};
        return parsed;
    }
    parsed.options.output = *output;
    return parsed;
}

}  // namespace offdesign::cli
