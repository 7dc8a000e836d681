#pragma once
// The arguments of offdesign-cli diagnose: the data set, the measurement file, the instruments'
// uncertainties, the output format, the threads and the method.

#include <optional>
#include <string>

#include "cli/command_arguments.h"
#include "diagnostics/flow_path_model.h"
#include "sweep/sweep.h"

namespace offdesign::cli {

enum class DiagnosisFormat { Text, Json, Csv, Xlsx };

struct DiagnoseArguments {
    DataSetOptions dataSet;
    std::string measurements;  // --measurements M.csv, never empty
    ModelSettings sigmas;  // --sigma-p (per cent of the reading), --sigma-h (kJ/kg), --sigma-t (K)
    double limitPercent = 5;  // --limit: the area change a trend's forecast is of
    DiagnosisFormat format = DiagnosisFormat::Text;
    std::optional<std::string> output;  // -o, only with --format xlsx
    unsigned threads = 0;               // 0: the machine's hardware threads
    SweepMethod method = SweepMethod::Warm;
    std::optional<std::string> pictureFolder;  // --svg: where the diagnosis's pictures go
};

// Takes --sigma-p X (per cent of the reading, above 0, at most 10), --sigma-h X (kJ/kg, above
// 0, at most 100) or --sigma-t X (K, above 0, at most 50) at args[i] into `sigmas`, as diagnose
// and report read them.
Taken takeSigmaOption(const Arguments& args, size_t& i, ModelSettings& sigmas,
                      std::string& problem);

// Problems, each followed by the usage: an option without its value, a sigma that is not a
// number above zero (--sigma-p at most 10 %, --sigma-h at most 100 kJ/kg, --sigma-t at most
// 50 K), a --limit not above 0 or above 50 %, an unknown format, a thread count outside 1…256, no
// --measurements, --format xlsx without -o and -o without it, and the data set's own problems.
Parsed<DiagnoseArguments> parseDiagnoseArguments(const Arguments& args);

}  // namespace offdesign::cli
