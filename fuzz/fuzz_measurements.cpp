// Reads arbitrary bytes as a measurement file. What reads into a table must give loads or a
// message naming the place; loads must be what the fit may take (fuzz/measurement_checks.h); and
// the table written back must read again to the same loads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/measurement_checks.h"

using offdesign::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    if (size < 1) return 0;
    // The first byte chooses the cylinder's stage count, as the input data set would give it.
    const int stageCount = 1 + data[0] % 12;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const files::MeasurementTableRead read = files::readMeasurementTable(bytes);
    require(read.table.has_value() != read.error.has_value(), "a table or an error, not both");
    if (!read.table) return 0;
    require(read.table->rows.size() <= files::kMaxMeasuredLoads, "no more loads than the limit");
    for (const auto& row : read.table->rows) {
        require(row.size() == read.table->headings.size(), "every row as wide as the headings");
    }

    const MeasurementsRead loads = measurementsOf(*read.table, stageCount, LoadPlaces::FileLines);
    require(loads.measurements.has_value() != loads.error.has_value(),
            "loads or a message, not both");
    if (!loads.measurements) {
        require(!loads.error->empty(), "a refusal says why");
        return 0;
    }
    const Measurements& m = *loads.measurements;
    fuzz::requireLoadsTheFitMayTake(m, stageCount);
    for (const char decimalSeparator : {',', '.'}) {
        const files::MeasurementTableRead again = files::readMeasurementTable(
            files::measurementTableText(measurementTable(m, decimalSeparator)));
        require(again.table.has_value(), "the written table reads again");
        const MeasurementsRead reread =
            measurementsOf(*again.table, stageCount, LoadPlaces::FileLines);
        require(reread.measurements.has_value(), "the written loads read again");
        fuzz::requireSameLoads(m, *reread.measurements);
    }
    return 0;
}
