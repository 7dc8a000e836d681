/*
 * Reads the arguments of the diagnosis: parseDataSetArguments walks them and offers each option
 * first to takeDiagnoseOption, which fills the diagnosis options and passes on what it does not
 * know. Rules that involve several options, such as -o with --format xlsx, are checked by
 * parseDiagnoseArguments after the walk, when all values are known.
 */
#include "cli/diagnose_arguments.h"

#include "input/number_text.h"

namespace offdesign::cli {
namespace {

// A sigma above zero and at most `largest`, or nothing with `problem` set.
std::optional<double> sigmaValue(const std::string& option, const std::string& text, double largest,
                                 const char* unit, std::string& problem) {
    const auto value = parseReal(text);
    // Written as !(value > 0) so that a NaN is refused along with zero and negative numbers. The
    // upper bound itself is allowed: --sigma-p takes 10 but not 10.5.
    if (!value || !(*value > 0) || *value > largest) {
        problem = option + " допускает число больше 0 и не больше " + numberText(largest, 6, '.') +
                  unit + ", а не «" + text + "»";
        return std::nullopt;
    }
    return value;
}

// Tries its own options, then the shared readers one after another; any answer but No ends the
// search, since the option was then either taken or refused. The No of the last reader goes back
// to parseDataSetArguments, which tries the data set's options next.
Taken takeDiagnoseOption(const Arguments& args, size_t& i, DiagnoseArguments& options,
                         std::string& problem) {
    const std::string& a = args[i];
    auto value = [&] { return optionValue(args, i, problem); };
    if (a == "--measurements") {
        const auto v = value();
        if (!v) return Taken::Refused;
        // An empty name is refused at once, because parseDiagnoseArguments reads empty
        // measurements as the option not being given.
        if (v->empty()) {
            problem = "--measurements: не указано имя файла";
            return Taken::Refused;
        }
        options.measurements = *v;
        return Taken::Yes;
    }
    if (const Taken sigma = takeSigmaOption(args, i, options.sigmas, problem); sigma != Taken::No) {
        return sigma;
    }
    if (a == "--limit") {
        const auto v = value();
        if (!v) return Taken::Refused;
        const auto limit = parseReal(*v);
        if (!limit || !(*limit > 0) || *limit > 50) {
            problem = "--limit допускает число больше 0 и не больше 50 %, а не «" + *v + "»";
            return Taken::Refused;
        }
        options.limitPercent = *limit;
        return Taken::Yes;
    }
    if (a == "--format") {
        const auto choice = choiceValue(args, i, {"text", "json", "csv", "xlsx"}, problem);
        if (!choice) return Taken::Refused;
        // Must keep the order of the choices listed above, because choiceValue returns an index:
        // "csv" is 2 and picks Csv.
        constexpr DiagnosisFormat kFormats[] = {DiagnosisFormat::Text, DiagnosisFormat::Json,
                                                DiagnosisFormat::Csv, DiagnosisFormat::Xlsx};
        options.format = kFormats[*choice];
        return Taken::Yes;
    }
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

// Each option is one row of a table with its upper limit, its unit for the message and the setting
// it fills. A setting changes only after its value has passed the check, so a refusal leaves
// `sigmas` as it was.
Taken takeSigmaOption(const Arguments& args, size_t& i, ModelSettings& sigmas,
                      std::string& problem) {
    const std::string& a = args[i];
    struct Sigma {
        const char* option;
        double largest;
        const char* unit;
        // A pointer to member, so that one loop can write into a different field of ModelSettings
        // for each row; a new sigma needs only a new row.
        double ModelSettings::*value;
    };
    constexpr Sigma kSigmas[] = {
        {"--sigma-p", 10, " %", &ModelSettings::pressureSigmaPercent},
        {"--sigma-h", 100, " кДж/кг", &ModelSettings::enthalpySigma},
        {"--sigma-t", 50, " К", &ModelSettings::temperatureSigma},
    };
    for (const Sigma& s : kSigmas) {
        if (a != s.option) continue;
        const auto v = optionValue(args, i, problem);
        if (!v) return Taken::Refused;
        const auto sigma = sigmaValue(a, *v, s.largest, s.unit, problem);
        if (!sigma) return Taken::Refused;
        sigmas.*s.value = *sigma;
        return Taken::Yes;
    }
    return Taken::No;
}

Parsed<DiagnoseArguments> parseDiagnoseArguments(const Arguments& args) {
    Parsed<DiagnoseArguments> parsed;
    DiagnoseArguments& options = parsed.options;
    // The diagnosis options are written straight into `parsed` through the captured reference,
    // while the data set comes back in `opening` and is copied over afterwards.
    const Parsed<DataSetOptions> opening =
        parseDataSetArguments(args, true, [&](const Arguments& a, size_t& i, std::string& problem) {
            return takeDiagnoseOption(a, i, options, problem);
        });
    parsed.help = opening.help;
    parsed.problem = opening.problem;
    options.dataSet = opening.options;
    // The checks below need a complete set of options, and a problem found while reading must not
    // be replaced by a later one.
    if (parsed.help || parsed.problem) return parsed;
    if (options.measurements.empty()) {
        parsed.problem = UsageProblem{"не указан обязательный параметр --measurements ФАЙЛ.csv"};
    } else if ((options.format == DiagnosisFormat::Xlsx) != options.output.has_value()) {
        parsed.problem = UsageProblem{
            options.output ? "-o задаётся только с --format xlsx: текст, CSV и JSON выводятся "
                             "в стандартный вывод"
                           : kWorkbookNeedsOutput};
    }
    if (!parsed.help && !parsed.problem) {
        // Reached only without an earlier problem. "diagnose - --measurements -" is refused here,
        // since standard input can be read just once.
        if (auto twice = standardInputTwice(options.dataSet.file, options.measurements)) {
            parsed.problem = UsageProblem{std::move(*twice)};
        }
    }
    return parsed;
}

}  // namespace offdesign::cli
