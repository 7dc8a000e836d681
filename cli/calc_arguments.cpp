/*
 * Parses the arguments of a calculation in two stages. parseDataSetArguments walks the list and
 * calls takeCalcOption back for options of this command, which go straight into the result. Rules
 * that join several options are checked only after the walk, so the order in which they were typed
 * does not matter.
 */
#include "cli/calc_arguments.h"

namespace offdesign::cli {
namespace {

// Yes means the option was taken, Refused that its value was not accepted, and No lets the next
// taker try. The index is passed by reference to the helpers along with the list.
Taken takeCalcOption(const Arguments& args, size_t& i, CalcArguments& options,
                     std::string& problem) {
    const std::string& a = args[i];
    if (a == "--format") {
        const auto choice = choiceValue(args, i, {"text", "json", "csv", "xlsx"}, problem);
        if (!choice) return Taken::Refused;
        // Must stay in the order of the names above, since the choice is an index into both: "csv"
        // is 2 and gives Csv.
        constexpr CalcArguments::Format kFormats[] = {
            CalcArguments::Format::Text, CalcArguments::Format::Json, CalcArguments::Format::Csv,
            CalcArguments::Format::Xlsx};
        options.format = kFormats[*choice];
        // Records that the format was asked for, which its value alone cannot tell from the
        // default; the check in parseCalcArguments needs the difference.
        options.formatGiven = true;
        return Taken::Yes;
    }
    if (a == "--sheet") {
        const std::vector<std::string> sheets = {"input", "main", "additional"};
        const auto choice = choiceValue(args, i, sheets, problem);
        if (!choice) return Taken::Refused;
        options.sheet = sheets[*choice];
        options.sheetGiven = true;
        return Taken::Yes;
    }
    // Both Yes and Refused end the search here; only No goes on to the picture folder.
    if (const Taken output = takeOutputOption(args, i, options.resultsFile, problem);
        output != Taken::No) {
        return output;
    }
    return takePictureFolder(args, i, options.pictureFolder, problem);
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
    // An earlier problem is reported as it is, and a request for help skips the checks of
    // combinations.
    if (parsed.help || parsed.problem) return parsed;
    const bool xlsx = parsed.options.format == CalcArguments::Format::Xlsx;
    if (xlsx && !parsed.options.resultsFile) {
        parsed.problem = UsageProblem{kWorkbookNeedsOutput};
    } else if (!xlsx && parsed.options.formatGiven &&
               parsed.options.resultsFile == kStandardOutputName) {
        parsed.problem = UsageProblem{
            "-o - выводит файл расчётных данных в стандартный вывод вместо листов, "
            "--format при нём не задаётся"};
    }
    return parsed;
}

}  // namespace offdesign::cli
