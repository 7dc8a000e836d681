#pragma once
// The arguments of offdesign-cli calc: the data set, the separator of the sheets' texts, the
// output format and sheet, and the results file (or, with --format xlsx, the workbook).

#include <optional>
#include <string>

#include "cli/command_arguments.h"

namespace offdesign::cli {

struct CalcArguments {
    DataSetOptions dataSet;
    enum class Format { Text, Json, Csv, Xlsx };
    Format format = Format::Text;
    bool formatGiven = false;
    std::string sheet = "main";  // the sheet --format csv writes: main, additional or input
    bool sheetGiven = false;     // --format xlsx writes all three sheets unless --sheet is given
    // -o: a file name, or kStandardOutputName. The results file, or with --format xlsx the
    // workbook.
    std::optional<std::string> resultsFile;
    std::optional<std::string> pictureFolder;  // --svg: where the diagrams are written
};

// Problems, each followed by the usage: those of the data set's arguments, an unknown format or
// sheet, an output name that names no file, --format (but xlsx) beside "-o -", which gives
// standard output to the results file, and --format xlsx without -o.
Parsed<CalcArguments> parseCalcArguments(const Arguments& args);

}  // namespace offdesign::cli
