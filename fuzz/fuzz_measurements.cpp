// Reads arbitrary bytes as a measurement file. What reads into a table must give loads or a
// message naming the place; loads must be what the fit may take (every number finite, every
// pressure, flow and speed above zero, temperatures within the steam tables, dates that exist
// and never go back, each test at least one load); and the table written back must read again
// to the same loads.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "diagnostics/measurements.h"
#include "files/measurement_file.h"
#include "fuzz/fuzz_check.h"

namespace {

using offdesign::fuzz::require;

void requirePositive(const std::optional<double>& value, const char* what) {
    if (value) require(std::isfinite(*value) && *value > 0, what);
}

void requireSameLoads(const offdesign::Measurements& a, const offdesign::Measurements& b) {
    require(a.loads.size() == b.loads.size(), "the rewritten file has the same loads");
    for (std::size_t l = 0; l < a.loads.size(); ++l) {
        const offdesign::LoadMeasurement& x = a.loads[l];
        const offdesign::LoadMeasurement& y = b.loads[l];
        require(x.flowRatio == y.flowRatio && x.exitPressure == y.exitPressure &&
                    x.speed == y.speed && x.inletEnthalpy == y.inletEnthalpy &&
                    x.exitTemperature == y.exitTemperature &&
                    x.inletTemperatures == y.inletTemperatures &&
                    x.inletPressures == y.inletPressures && x.gapPressures == y.gapPressures,
                "the rewritten file reads to the same numbers");
        require(x.date.has_value() == y.date.has_value() &&
                    (!x.date || (x.date->sameDay(*y.date) && x.date->minutes == y.date->minutes)),
                "the rewritten file reads to the same dates");
    }
}

void requireTemperature(const std::optional<double>& value) {
    if (value) require(*value >= 0 && *value <= 800, "a temperature within 0…800 °C");
}

void requireTests(const offdesign::Measurements& m) {
    const std::vector<offdesign::TestLoads> tests = offdesign::testsOf(m);
    std::size_t loads = 0;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        require(tests[t].count >= 1 && tests[t].first == loads, "tests cover the loads in turn");
        loads += tests[t].count;
        if (t > 0 && tests[t].date) {
            require(tests[t].date->dayNumber() > tests[t - 1].date->dayNumber(),
                    "tests in the order of their dates");
        }
    }
    require(loads == m.loads.size(), "every load in a test");
    for (const offdesign::LoadMeasurement& load : m.loads) {
        require(load.date.has_value() == m.loads.front().date.has_value(),
                "dates in every row or in none");
        if (load.date) {
            const offdesign::TestDateRead again =
                offdesign::parseTestDate(offdesign::testDateText(*load.date));
            require(again.date.has_value(), "a date read is a date that exists");
        }
    }
}

}  // namespace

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
    require(m.stageCount == stageCount && !m.loads.empty(), "loads of the cylinder's stages");
    for (const LoadMeasurement& load : m.loads) {
        requirePositive(load.flowRatio, "G/G0 above zero");
        requirePositive(load.exitPressure, "Pk above zero");
        requirePositive(load.speed, "n above zero");
        require(load.inletPressures.size() == static_cast<std::size_t>(stageCount) &&
                    load.gapPressures.size() == static_cast<std::size_t>(stageCount),
                "a pressure place for every stage");
        for (const auto& p : load.inletPressures) requirePositive(p, "p0 above zero");
        for (const auto& p : load.gapPressures) requirePositive(p, "p1 above zero");
        if (load.inletEnthalpy) require(std::isfinite(*load.inletEnthalpy), "i0 finite");
        requireTemperature(load.exitTemperature);
        for (const auto& t : load.inletTemperatures) requireTemperature(t);
        require(!(load.inletEnthalpy && load.inletTemperatures[0]), "not both i0 and t0");
        for (std::size_t k = 0; k < load.inletTemperatures.size(); ++k) {
            require(!load.inletTemperatures[k] || load.inletPressures[k], "t0_k with its p0_k");
        }
    }

    requireTests(m);
    for (const char decimalSeparator : {',', '.'}) {
        const files::MeasurementTableRead again = files::readMeasurementTable(
            files::measurementTableText(measurementTable(m, decimalSeparator)));
        require(again.table.has_value(), "the written table reads again");
        const MeasurementsRead reread =
            measurementsOf(*again.table, stageCount, LoadPlaces::FileLines);
        require(reread.measurements.has_value(), "the written loads read again");
        requireSameLoads(m, *reread.measurements);
    }
    return 0;
}
