#pragma once
// The arguments of offdesign-cli sweep: the data set, the ranges of G/G0, n and Pk, what the modes
// hold, the output format, the threads and the method.

#include <optional>
#include <string>
#include <vector>

#include "cli/command_arguments.h"
#include "sweep/sweep.h"

namespace offdesign::cli {

struct SweepArguments {
    DataSetOptions dataSet;
    std::vector<double> flows;          // --flow, never empty
    std::vector<double> speeds;         // --speed; empty: the data set's n
    std::vector<double> exitPressures;  // --exit-pressure; empty: the data set's Pk
    HeldState held = HeldState::Inlet;
    bool json = false;
    bool xlsx = false;                  // --format xlsx: the table as a workbook into -o
    std::optional<std::string> output;  // -o, only with --format xlsx
    unsigned threads = 0;               // 0: the machine's hardware threads
    SweepMethod method = SweepMethod::Warm;
    std::optional<std::string> pictureFolder;  // --svg: where the characteristics are written
};

// The options first, each problem followed by the usage (and a missing --flow, --format xlsx
// without -o, -o without --format xlsx); then the ranges
// in the order --flow, --speed, --exit-pressure, and the number of modes they make (at most
// kMaxSweepModes), whose problems are said without the usage.
Parsed<SweepArguments> parseSweepArguments(const Arguments& args);

// "ОТ:ДО:ШАГ" or a single number, the numbers with a point or a comma: the values of the range
// (sweep/sweep.h rangeValues), or nothing with `problem` set, naming `option`.
std::optional<std::vector<double>> parseRange(const std::string& option, const std::string& text,
                                              std::string& problem);

}  // namespace offdesign::cli
