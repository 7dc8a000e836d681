// offdesign-cli sweep's arguments as any script might give them: every reading ends with the
// help, a problem of usage that names something, or ranges the tool can run (finite values, at
// most kMaxSweepModes modes, each range keeping its direction); every argument read as a range
// alone keeps to the same rules.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/sweep_arguments.h"
#include "fuzz/fuzz_arguments.h"
#include "fuzz/fuzz_check.h"
#include "sweep/sweep.h"

namespace {

using namespace offdesign;
using fuzz::require;

void checkRange(const std::vector<double>& values, bool threeParts) {
    require(!values.empty(), "a range has a value");
    require(values.size() <= kMaxSweepModes, "a range has at most kMaxSweepModes values");
    for (const double v : values) require(std::isfinite(v), "range values are finite");
    if (!threeParts || values.size() < 2) return;
    // Not strictly: from + i * step rounds to the same double where the step is below the
    // bounds' resolution (1e16:1.0000000000000002e16:1).
    const bool rising = values.back() > values.front();
    for (std::size_t i = 1; i < values.size(); ++i) {
        require(rising ? values[i] >= values[i - 1] : values[i] <= values[i - 1],
                "a range keeps its direction");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const cli::Arguments args = fuzz::argumentsOf(data, size);
    if (args.size() > 64) return 0;

    const cli::Parsed<cli::SweepArguments> parsed = cli::parseSweepArguments(args);
    require(parsed.help == cli::asksForHelp(args), "help is asked for by --help or -h alone");
    if (parsed.help) return 0;
    if (parsed.problem) {
        require(!parsed.problem->text.empty(), "a problem of usage is said");
        return 0;
    }
    const cli::SweepArguments& options = parsed.options;
    require(options.dataSet.file.has_value() != (options.dataSet.example != 0),
            "a file or an example, not both");
    require(options.dataSet.example >= 0 && options.dataSet.example <= 2, "example 1 or 2");
    // An empty argument is a file name too, which the reader then refuses by name; a name that
    // begins with "-" is standard input's "-" or came after the "--" that ends the options.
    if (options.dataSet.file && !options.dataSet.file->empty() &&
        *options.dataSet.file != cli::kStandardInputName) {
        const bool afterOptions = std::find(args.begin(), args.end(), "--") != args.end();
        require(options.dataSet.file->front() != '-' || afterOptions, "a file is no option");
    }
    require(options.threads <= 256, "at most 256 threads");
    require(options.xlsx == options.output.has_value() && !(options.xlsx && options.json),
            "a workbook goes to the file of -o, and only a workbook");
    for (const auto* range : {&options.flows, &options.speeds, &options.exitPressures}) {
        if (range != &options.flows && range->empty()) continue;
        checkRange(*range, false);
    }
    const std::vector<OperatingMode> modes =
        sweepModes(options.flows, options.speeds, options.exitPressures);
    require(!modes.empty() && modes.size() <= kMaxSweepModes, "a sweep the tool can run");

    // Every argument as a range on its own.
    for (const std::string& text : args) {
        std::string problem;
        const auto values = cli::parseRange("--flow", text, problem);
        require(values.has_value() != !problem.empty(), "a range or a problem");
        if (values) checkRange(*values, text.find(':') != std::string::npos);
    }
    return 0;
}
