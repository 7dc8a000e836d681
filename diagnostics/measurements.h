#pragma once
// What was measured on the machine at each load, for the flow-path diagnostics. The columns a
// table may hold are those of diagnostics/measured_quantities.h: G/G0 and Pk (required), the
// date, n, i0, tk, and per stage p0_k, t0_k, p1_k. Stage 1 is the first stage of the cylinder,
// as the messages count.

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/measured_quantities.h"
#include "diagnostics/test_date.h"
#include "files/measurement_file.h"

namespace offdesign {

struct LoadMeasurement {
    std::optional<TestDate> date;           // of the test; empty in a table without dates
    double flowRatio = 0;                   // G/G0
    double exitPressure = 0;                // Pk, bar
    std::optional<double> speed;            // n, 1/s; the input's n when empty
    std::optional<double> inletEnthalpy;    // i0, the stagnation enthalpy before stage 1, kJ/kg
    std::optional<double> exitTemperature;  // tk after the last stage, °C
    // Per stage, [k - 1] for stage k, empty where not measured.
    std::vector<std::optional<double>> inletPressures;     // p0_k before stage k, bar
    std::vector<std::optional<double>> inletTemperatures;  // t0_k before stage k, °C (with p0_k)
    std::vector<std::optional<double>> gapPressures;       // p1_k between its rows, bar
};

// The reading of a quantity that is a number (not the date); empty when not measured.
std::optional<double> reading(const LoadMeasurement& load, MeasuredQuantity quantity,
                              int stage = 0);
void setReading(LoadMeasurement& load, MeasuredQuantity quantity, int stage, double value);

struct Measurements {
    int stageCount = 0;  // the size of every load's per-stage lists: the input's z
    std::vector<LoadMeasurement> loads;
};

// The loads of one test: those of one day, next to each other in the table.
struct TestLoads {
    std::optional<TestDate> date;  // of its first load; empty in a table without dates
    size_t first = 0, count = 0;   // into Measurements::loads
};

// The tests in the table's order (which is the dates' order); a table without dates is one test.
std::vector<TestLoads> testsOf(const Measurements& measurements);
// The measurements of one test alone.
Measurements testMeasurements(const Measurements& measurements, const TestLoads& test);

// How the messages name a load: by the file's line, or as "нагрузка N" of the window's grid.
enum class LoadPlaces { FileLines, LoadNumbers };

struct MeasurementsRead {
    std::optional<Measurements> measurements;
    // Russian, naming the line (or load) and the column: "строка 3, столбец «p0_2»: «абв» — не
    // число".
    std::optional<std::string> error;
    // The cell to mend, when the error lies in one load: the load (0: the first) and the heading
    // of the cell that does not read, or of the quantity the load lacks.
    std::optional<size_t> errorLoad;
    std::optional<std::string> errorHeading;
};

// The loads of the table for a cylinder of `stageCount` stages. Refused: an unknown, repeated or
// missing required heading (t0 and t0_1 are one), a stage beyond stageCount, a text that is not a
// number (or a date), G/G0, n or a pressure not above zero, a pressure outside the steam tables'
// 1 Pa…1000 bar, a temperature outside 0…800 °C, t0_k
// without p0_k in its row, i0 and t0_1 both in a row, a table without loads; in a table with
// dates, a row without one, a row with nothing but its date (a test without a load), a date
// earlier than the row's above (the tests in the order of their dates, each test's loads next to
// each other).
MeasurementsRead measurementsOf(const files::MeasurementTable& table, int stageCount,
                                LoadPlaces places);

// The table of the measurements as it is written to a file: the required columns, then those
// that hold a value at some load, in the order of measuredQuantities(); numbers in their shortest
// exact form with `decimalSeparator`.
files::MeasurementTable measurementTable(const Measurements& measurements, char decimalSeparator);

}  // namespace offdesign
