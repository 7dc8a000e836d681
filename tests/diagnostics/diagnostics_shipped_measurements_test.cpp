// The measurement file installed beside the examples is one the program writes: a spreadsheet's
// default import takes it cell by cell, as it takes the files the diagnosis window saves.

#include <gtest/gtest.h>

#include <string>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "input/number_text.h"
#include "tests/support/spreadsheet_csv.h"
#include "tests/support/temporary_folder.h"

namespace offdesign {
namespace {

std::string shippedFile() {
    return test::readFile(std::string(OFFDESIGN_SOURCE_DIR) +
                          "/dist/examples/example-1-measurements.csv");
}

TEST(ShippedMeasurements, AreWhatTheProgramWritesOfThem) {
    const std::string bytes = shippedFile();
    ASSERT_FALSE(bytes.empty());
    const files::MeasurementTableRead read = files::readMeasurementTable(bytes);
    ASSERT_TRUE(read.table) << read.error.value_or("");
    EXPECT_EQ(files::measurementTableText(*read.table), bytes);
    const MeasurementsRead measurements = measurementsOf(*read.table, 6, LoadPlaces::FileLines);
    ASSERT_TRUE(measurements.measurements) << measurements.error.value_or("");
    EXPECT_EQ(measurements.measurements->loads.size(), 3u);
}

// A decimal comma unquoted would be a field's end to the spreadsheet: "0,6" two cells, 0 and 6.
TEST(ShippedMeasurements, OpenInASpreadsheetAsOneNumberACell) {
    const test::CsvRows rows = test::readCsvAsSpreadsheet(shippedFile());
    ASSERT_EQ(rows.size(), 4u);  // the headings and three loads
    const std::vector<std::string> headings = {"G/G0", "Pk",   "i0",   "p0_1", "p0_2",
                                               "p0_3", "p0_4", "p0_5", "p0_6"};
    EXPECT_EQ(rows[0], headings);
    for (size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), headings.size()) << "line " << r + 1;
        for (const std::string& cell : rows[r]) {
            EXPECT_TRUE(parseReal(cell)) << "line " << r + 1 << ": «" << cell << "»";
        }
    }
    EXPECT_EQ(rows[1][0], "0,6");
}

}  // namespace
}  // namespace offdesign
