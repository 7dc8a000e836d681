#pragma once
// The arguments of offdesign-cli report: the data set, the separator of the sheets' texts and the
// report's file.

#include <optional>
#include <string>

#include "cli/command_arguments.h"
#include "diagnostics/flow_path_model.h"
#include "session/report_title.h"

namespace offdesign::cli {

struct ReportArguments {
    DataSetOptions dataSet;
    std::string output;  // -o: a file name, or kStandardOutputName
    // --measurements: the diagnosis of the flow path from these goes into the report, fitted
    // with --sigma-p and --sigma-h.
    std::optional<std::string> measurements;
    ModelSettings sigmas;
    // --performed-by, --checked-by, --organisation, --year: the title page's own fields.
    ReportTitle title;
};

// Problems, each followed by the usage: those of the data set's arguments, an output name that
// names no file, no -o at all, the diagnosis's options as diagnose refuses them, a sigma without
// --measurements.
Parsed<ReportArguments> parseReportArguments(const Arguments& args);

}  // namespace offdesign::cli
