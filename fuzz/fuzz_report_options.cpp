// offdesign-cli report's arguments, and calc's, which share the data set, the separators and the
// output file: every reading ends with the help, a problem of usage that names something, or a
// data set and an output name that names a file ("-" for standard output); "-o -" beside
// calc's --format, which would share standard output, is a problem.

#include <cstddef>
#include <cstdint>

#include "cli/calc_arguments.h"
#include "cli/report_arguments.h"
#include "files/text_file_io.h"
#include "fuzz/fuzz_arguments.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace offdesign;
using fuzz::require;

void checkDataSet(const cli::DataSetOptions& dataSet) {
    require(dataSet.file.has_value() != (dataSet.example != 0), "a file or an example");
    require(dataSet.example >= 0 && dataSet.example <= 2, "example 1 or 2");
    if (dataSet.decimalSeparator) {
        require(*dataSet.decimalSeparator == ',' || *dataSet.decimalSeparator == '.',
                "a comma or a point");
    }
}

template <typename Options>
bool runs(const cli::Parsed<Options>& parsed, const cli::Arguments& args) {
    require(parsed.help == cli::asksForHelp(args), "help is asked for by --help or -h alone");
    if (parsed.problem) require(!parsed.problem->text.empty(), "a problem of usage is said");
    return !parsed.help && !parsed.problem;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cli::Arguments args = fuzz::argumentsOf(data, size);
    if (args.size() > 64) return 0;

    const auto report = cli::parseReportArguments(args);
    if (runs(report, args)) {
        checkDataSet(report.options.dataSet);
        require(!files::outputNameProblem(report.options.output), "the report names a file");
        require(report.options.dataSet.file != cli::kStandardInputName ||
                    report.options.measurements != cli::kStandardInputName,
                "standard input has one reader");
    }
    const auto calc = cli::parseCalcArguments(args);
    if (runs(calc, args)) {
        checkDataSet(calc.options.dataSet);
        const auto& sheet = calc.options.sheet;
        require(sheet == "main" || sheet == "additional" || sheet == "input", "a known sheet");
        if (calc.options.resultsFile) {
            require(!files::outputNameProblem(*calc.options.resultsFile),
                    "the results file names a file");
            require(
                *calc.options.resultsFile != cli::kStandardOutputName || !calc.options.formatGiven,
                "standard output has one taker");
        }
    }
    return 0;
}
