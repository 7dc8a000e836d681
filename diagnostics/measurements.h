#pragma once
// What was measured on the machine at each load, for the flow-path diagnostics, and its columns:
// G/G0 and Pk (required), n, i0 or t0, p0_1 … p0_z (before each stage), p1_1 … p1_z (between
// the rows of each stage). Stage 1 is the first stage of the cylinder, as the messages count.

#include <optional>
#include <string>
#include <vector>

#include "files/measurement_file.h"

namespace offdesign {

struct LoadMeasurement {
    double flowRatio = 0;                    // G/G0
    double exitPressure = 0;                 // Pk, bar
    std::optional<double> speed;             // n, 1/s; the input's n when empty
    std::optional<double> inletEnthalpy;     // i0, the stagnation enthalpy before stage 1, kJ/kg
    std::optional<double> inletTemperature;  // t0 before stage 1, °C (with p0_1)
    // Pressures in bar, [k - 1] for stage k, empty where not measured.
    std::vector<std::optional<double>> inletPressures;  // p0_k, before stage k
    std::vector<std::optional<double>> gapPressures;    // p1_k, between its nozzle and rotor rows
};

struct Measurements {
    int stageCount = 0;  // the size of every load's pressure lists: the input's z
    std::vector<LoadMeasurement> loads;
};

// The quantities a load's column may hold.
enum class MeasuredQuantity {
    FlowRatio,
    ExitPressure,
    Speed,
    InletEnthalpy,
    InletTemperature,
    InletPressure,
    GapPressure
};

// The column's heading: "G/G0", "Pk", "n", "i0", "t0", "p0_3", "p1_3".
std::string measurementHeading(MeasuredQuantity quantity, int stage = 0);
// Its unit as the window and the messages write it: "бар", "1/с", "кДж/кг", "°C", "" for G/G0.
std::string measurementUnit(MeasuredQuantity quantity);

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
// missing required heading, a stage beyond stageCount, a text that is not a number, G/G0, n or a
// pressure not above zero, a pressure outside the steam tables' 1 Pa…1000 bar, t0 outside
// 0…800 °C or without p0_1 in its row, i0 and t0 both in a row, a table without loads.
MeasurementsRead measurementsOf(const files::MeasurementTable& table, int stageCount,
                                LoadPlaces places);

// The table of the measurements as it is written to a file: the required columns, then those
// that hold a value at some load; numbers in their shortest exact form with `decimalSeparator`.
files::MeasurementTable measurementTable(const Measurements& measurements, char decimalSeparator);

}  // namespace offdesign
