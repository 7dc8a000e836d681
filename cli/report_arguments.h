#pragma once
// The arguments of offdesign-cli report: the data set, the separator of the sheets' texts and the
// report's file.

#include <string>

#include "cli/command_arguments.h"

namespace offdesign::cli {

struct ReportArguments {
    DataSetOptions dataSet;
    std::string output;  // -o: a file name, or kStandardOutputName
};

// Problems, each followed by the usage: those of the data set's arguments, an output name that
// names no file, no -o at all.
Parsed<ReportArguments> parseReportArguments(const Arguments& args);

}  // namespace offdesign::cli
