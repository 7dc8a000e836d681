// One mode row and one description of its columns for every table of a sweep: the window's
// table of modes and the command line's CSV have the same columns and carry the same numbers.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "input/number_text.h"
#include "session/document.h"
#include "session/input_file_commands.h"
#include "session/sweep_command.h"
#include "sheets/sweep_charts.h"
#include "tests/support/platform_skips.h"

namespace offdesign {
namespace {

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

// The fields of a CSV line: separated by ";", each quoted.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

TEST(ModeRow, TheWindowsTableAndTheCommandLinesCsvCarryTheSameNumbers) {
    OFFDESIGN_SKIP_WITHOUT_PROCESSES();
    Document document(',');
    ASSERT_TRUE(loadExample(document, 1).done());
    const SweepJob job =
        sweepJob(document, sweepModes(std::vector<double>{0.5, 0.6, 0.7}, {}), HeldState::Inlet);
    const std::atomic<bool> never{false};
    const SweepCharts charts = sweepCharts(runSweepJob(job, 1, never), document.decimalSeparator());
    const TextGrid& table = charts.table;

    const std::string csv =
        run(std::string(OFFDESIGN_CLI) + " sweep --example 1 --flow 0.5:0.7:0.1 --format csv");
    // After the byte order mark, the heading line and the modes' lines, each ended by CR LF; the
    // range holds the base mode's 0.6, so that has no line of its own.
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines;
    for (size_t start = 3, end; start < csv.size(); start = end + 2) {
        end = csv.find("\r\n", start);
        if (end == std::string::npos) end = csv.size();
        const std::string line = csv.substr(start, end - start);
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u) << csv;
    const std::vector<std::string> names = split(lines[0]);
    // The same columns under the same headings (the window's table once lacked Hi and H0).
    std::vector<std::string> tableHeadings;
    for (int c = 0; c < table.columnCount(); ++c) tableHeadings.push_back(table.cell(c, 0));
    EXPECT_EQ(tableHeadings, names);

    // The table's heading for each column of the CSV; the table rounds to 5 to 7 digits.
    std::map<std::string, std::string> headingOf;
    for (const char* heading :
         {"G/G0", "n, 1/с", "Pk, бар", "ik, кДж/кг", "p0, бар", "t0, °C", "i0торм, кДж/кг",
          "Pi цилиндра, кВт", "КПДoi цилиндра", "Hi цилиндра, кДж/кг", "H0 цилиндра, кДж/кг"}) {
        headingOf[heading] = heading;
    }
    for (int k = 1; k <= 6; ++k) {
        const std::string stage = " ст. " + std::to_string(k);
        for (const std::string& heading : {"КПДoi" + stage, "КПДол" + stage, "Pi" + stage + ", кВт",
                                           "M1" + stage, "M2" + stage}) {
            headingOf[heading] = heading;
        }
    }
    std::map<std::string, int> tableColumn;
    for (int c = 0; c < table.columnCount(); ++c) tableColumn[table.cell(c, 0)] = c;

    int compared = 0;
    for (int mode = 0; mode < 3; ++mode) {
        const std::vector<std::string> values = split(lines[static_cast<size_t>(mode) + 1]);
        ASSERT_EQ(values.size(), names.size());
        // Both list the rows alike, under the same names.
        EXPECT_EQ(table.cell(0, mode + 1), values[0]);
        for (size_t i = 0; i < names.size(); ++i) {
            const auto heading = headingOf.find(names[i]);
            if (heading == headingOf.end()) continue;
            SCOPED_TRACE(names[i] + ", mode " + std::to_string(mode + 1));
            ASSERT_TRUE(tableColumn.count(heading->second)) << heading->second;
            const auto shown = parseReal(table.cell(tableColumn[heading->second], mode + 1));
            const auto printed = parseReal(values[i]);
            ASSERT_TRUE(shown && printed);
            EXPECT_NEAR(*shown, *printed, 5e-5 * std::max(1.0, std::abs(*printed)));
            ++compared;
        }
    }
    EXPECT_EQ(compared, 3 * (11 + 5 * 6));
}

}  // namespace
}  // namespace offdesign
