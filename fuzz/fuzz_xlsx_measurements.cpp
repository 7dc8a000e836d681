// Reads arbitrary bytes as a workbook of measurements: as the archive itself, or (to reach the
// XML readers past the archive's checksums) as the parts of a workbook that the target zips
// itself. What reads into a table must give loads or a message; loads must be what the fit may
// take (fuzz/measurement_checks.h); and the table saved as the program saves measurements (CSV)
// reads again to the same loads. Every cost of reading is bounded by the reader's limits, which
// libFuzzer's time and memory limits hold it to.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/measurement_checks.h"
#include "tests/support/zip_builder.h"
#include "xlsx/measurement_workbook.h"

namespace {

using offdesign::fuzz::require;

// The parts between the separators "\x00\x00": the sheet's cells, the shared strings, the
// styles, the workbook's properties.
std::vector<std::string> partsOf(std::string_view bytes) {
    std::vector<std::string> parts;
    while (parts.size() < 3) {
        const std::size_t end = bytes.find(std::string_view("\0\0", 2));
        if (end == std::string_view::npos) break;
        parts.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    parts.emplace_back(bytes);
    parts.resize(4);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    if (size < 1) return 0;
    // The first byte: the cylinder's stage count, the decimal separator of the numbers' texts,
    // and whether the rest is the archive or its parts.
    const int stageCount = 1 + (data[0] & 0x0F) % 12;
    const char separator = (data[0] & 0x40) != 0 ? '.' : ',';
    const bool archive = (data[0] & 0x80) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes;
    if (archive) {
        bytes = rest;
    } else {
        std::vector<std::string> parts = partsOf(rest);
        std::vector<test::ZipEntry> entries =
            test::workbookEntries(parts[0], parts[1], parts[2], parts[3]);
        for (test::ZipEntry& entry : entries) entry.stored = true;
        bytes = test::zipArchive(entries);
        if (bytes.empty()) return 0;
    }

    const files::MeasurementTableRead read = xlsx::measurementTableOfWorkbook(bytes, separator);
    require(read.table.has_value() != read.error.has_value(), "a table or an error, not both");
    if (!read.table) {
        require(!read.error->empty(), "a refusal says why");
        return 0;
    }
    const files::MeasurementTable& table = *read.table;
    require(table.sheetCells && !table.headings.empty(), "a workbook's table has its headings");
    require(table.headings.size() <= files::kMaxMeasurementColumns, "no more columns than allowed");
    require(table.rows.size() <= files::kMaxMeasuredLoads, "no more loads than allowed");
    require(table.lines.size() == table.rows.size(), "every row has its sheet row");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        require(table.rows[r].size() == table.headings.size(), "every row as wide as the headings");
        require(table.lines[r] > (r == 0 ? table.headingLine : table.lines[r - 1]),
                "rows below the headings, in the sheet's order");
    }

    const MeasurementsRead loads = measurementsOf(table, stageCount, LoadPlaces::FileLines);
    require(loads.measurements.has_value() != loads.error.has_value(),
            "loads or a message, not both");
    if (!loads.measurements) {
        require(!loads.error->empty(), "a refusal says why");
        return 0;
    }
    fuzz::requireLoadsTheFitMayTake(*loads.measurements, stageCount);

    // Saved as the program saves measurements, the texts read again to the same loads.
    const files::MeasurementTableRead again =
        files::readMeasurementTable(files::measurementTableText(table));
    require(again.table.has_value(), "the saved table reads again");
    const MeasurementsRead reread = measurementsOf(*again.table, stageCount, LoadPlaces::FileLines);
    require(reread.measurements.has_value(), "the saved loads read again");
    fuzz::requireSameLoads(*loads.measurements, *reread.measurements);
    return 0;
}
