#include "diagnostics/measurements.h"

#include <array>
#include <charconv>
#include <cmath>

#include "input/number_text.h"
#include "steam/if97_constants.h"

namespace offdesign {
namespace {

// The pressures the water and steam tables cover, bar: a reading beyond them (1e-10 bar, a
// unit slip) would leave the fit nothing to calculate, not a machine without deviations.
constexpr double kLowestPressure = steam::if97::kMinPressure / 1e5;
constexpr double kHighestPressure = steam::if97::kMaxPressure / 1e5;

struct Column {
    MeasuredQuantity quantity;
    int stage = 0;  // the stage of a pressure column
};

constexpr std::array kSingleColumns = {MeasuredQuantity::FlowRatio, MeasuredQuantity::ExitPressure,
                                       MeasuredQuantity::Speed, MeasuredQuantity::InletEnthalpy,
                                       MeasuredQuantity::InletTemperature};

// "p0_12" -> 12; 0 for anything else, a sign included: from_chars would read "p0_-1" as -1.
int stageOfHeading(const std::string& heading, std::string_view prefix) {
    if (!heading.starts_with(prefix) || heading.size() == prefix.size()) return 0;
    const std::string_view digits = std::string_view(heading).substr(prefix.size());
    if (digits.front() < '1' || digits.front() > '9' || digits.size() > 4) return 0;
    int stage = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), stage);
    return error == std::errc() && end == digits.data() + digits.size() ? stage : 0;
}

std::string quotedHeading(const std::string& heading) { return "«" + heading + "»"; }

class TableReader {
  public:
    TableReader(const files::MeasurementTable& table, int stageCount, LoadPlaces places)
        : table_(table), stageCount_(stageCount), places_(places) {}

    MeasurementsRead read() {
        MeasurementsRead out;
        if (!readHeadings(out.error)) return out;
        Measurements measurements;
        measurements.stageCount = stageCount_;
        for (size_t row = 0; row < table_.rows.size(); ++row) {
            LoadMeasurement load;
            if (!readLoad(row, load, out)) return out;
            measurements.loads.push_back(std::move(load));
        }
        if (measurements.loads.empty()) {
            out.error = places_ == LoadPlaces::FileLines
                            ? "в файле нет ни одной нагрузки: после строки заголовков нет строк"
                            : "не задано ни одной нагрузки";
            return out;
        }
        out.measurements = std::move(measurements);
        return out;
    }

  private:
    bool readHeadings(std::optional<std::string>& error) {
        for (size_t i = 0; i < table_.headings.size(); ++i) {
            const std::string& heading = table_.headings[i];
            std::optional<Column> column;
            for (const MeasuredQuantity q : kSingleColumns) {
                if (heading == measurementHeading(q)) column = Column{q};
            }
            for (const MeasuredQuantity q :
                 {MeasuredQuantity::InletPressure, MeasuredQuantity::GapPressure}) {
                const int stage =
                    stageOfHeading(heading, q == MeasuredQuantity::InletPressure ? "p0_" : "p1_");
                if (stage == 0) continue;
                if (stage > stageCount_) {
                    error = "столбец " + quotedHeading(heading) + ": в исходных данных " +
                            std::to_string(stageCount_) + " ступеней, ступени " +
                            std::to_string(stage) + " нет";
                    return false;
                }
                column = Column{q, stage};
            }
            if (!column) {
                error = "столбец " + std::to_string(i + 1) + ": неизвестный заголовок " +
                        quotedHeading(heading) +
                        "; допустимы G/G0, Pk, n, i0, t0, p0_1 … p0_z и p1_1 … p1_z";
                return false;
            }
            for (size_t j = 0; j < i; ++j) {
                if (table_.headings[j] == heading) {
                    error = "столбец " + quotedHeading(heading) + " повторяется";
                    return false;
                }
            }
            columns_.push_back(*column);
        }
        for (const MeasuredQuantity required :
             {MeasuredQuantity::FlowRatio, MeasuredQuantity::ExitPressure}) {
            bool found = false;
            for (const Column& c : columns_) found = found || c.quantity == required;
            if (!found) {
                error = "нет столбца " + quotedHeading(measurementHeading(required));
                return false;
            }
        }
        return true;
    }

    std::string place(size_t row, size_t column) const {
        const std::string heading = quotedHeading(table_.headings[column]);
        if (places_ == LoadPlaces::FileLines && row < table_.lines.size()) {
            return "строка " + std::to_string(table_.lines[row]) + ", столбец " + heading;
        }
        return "нагрузка " + std::to_string(row + 1) + ", " + heading;
    }
    std::string rowPlace(size_t row) const {
        if (places_ == LoadPlaces::FileLines && row < table_.lines.size()) {
            return "строка " + std::to_string(table_.lines[row]);
        }
        return "нагрузка " + std::to_string(row + 1);
    }

    bool readLoad(size_t row, LoadMeasurement& load, MeasurementsRead& out) {
        std::optional<std::string>& error = out.error;
        // Where the user is taken to mend it: the cell, or the load's cell of what it lacks.
        const auto at = [&](std::string heading) {
            out.errorLoad = row;
            out.errorHeading = std::move(heading);
        };
        load.inletPressures.assign(static_cast<size_t>(stageCount_), std::nullopt);
        load.gapPressures.assign(static_cast<size_t>(stageCount_), std::nullopt);
        std::optional<double> flowRatio, exitPressure;
        const std::vector<std::string>& texts = table_.rows[row];
        for (size_t c = 0; c < columns_.size(); ++c) {
            const std::string text(trimBlanks(c < texts.size() ? texts[c] : std::string()));
            if (text.empty()) continue;
            const std::optional<double> value = parseReal(text);
            if (!value) {
                error = place(row, c) + ": «" + text + "» — не число";
                at(table_.headings[c]);
                return false;
            }
            const Column& column = columns_[c];
            const bool positive = column.quantity != MeasuredQuantity::InletEnthalpy &&
                                  column.quantity != MeasuredQuantity::InletTemperature;
            if (positive && !(*value > 0)) {
                error = place(row, c) + ": " + text + " — " +
                        (column.quantity == MeasuredQuantity::FlowRatio ||
                                 column.quantity == MeasuredQuantity::Speed
                             ? "значение должно быть больше нуля"
                             : "давление должно быть больше нуля");
                at(table_.headings[c]);
                return false;
            }
            const bool pressure = positive && column.quantity != MeasuredQuantity::FlowRatio &&
                                  column.quantity != MeasuredQuantity::Speed;
            if (pressure && (*value < kLowestPressure || *value > kHighestPressure)) {
                error = place(row, c) + ": " + text +
                        " — давление вне области свойств пара (от 1 Па до 1000 бар)";
                return false;
            }
            switch (column.quantity) {
                case MeasuredQuantity::FlowRatio:
                    flowRatio = value;
                    break;
                case MeasuredQuantity::ExitPressure:
                    exitPressure = value;
                    break;
                case MeasuredQuantity::Speed:
                    load.speed = value;
                    break;
                case MeasuredQuantity::InletEnthalpy:
                    load.inletEnthalpy = value;
                    break;
                case MeasuredQuantity::InletTemperature:
                    if (*value < 0 || *value > 800) {
                        error = place(row, c) + ": " + text +
                                " — температура вне области свойств пара (0…800 °C)";
                        at(table_.headings[c]);
                        return false;
                    }
                    load.inletTemperature = value;
                    break;
                case MeasuredQuantity::InletPressure:
                    load.inletPressures[static_cast<size_t>(column.stage - 1)] = value;
                    break;
                case MeasuredQuantity::GapPressure:
                    load.gapPressures[static_cast<size_t>(column.stage - 1)] = value;
                    break;
            }
        }
        if (!flowRatio || !exitPressure) {
            error = rowPlace(row) + ": не задано " + (!flowRatio ? "G/G0" : "Pk");
            at(measurementHeading(!flowRatio ? MeasuredQuantity::FlowRatio
                                             : MeasuredQuantity::ExitPressure));
            return false;
        }
        load.flowRatio = *flowRatio;
        load.exitPressure = *exitPressure;
        if (load.inletEnthalpy && load.inletTemperature) {
            error = rowPlace(row) + ": заданы и i0, и t0 — оставьте одно из них";
            at(measurementHeading(MeasuredQuantity::InletTemperature));
            return false;
        }
        if (load.inletTemperature && (stageCount_ < 1 || !load.inletPressures[0])) {
            error = rowPlace(row) +
                    ": t0 задана без p0_1 — энтальпия перед ступенью 1 "
                    "определяется по давлению и температуре";
            at(measurementHeading(MeasuredQuantity::InletPressure, 1));
            return false;
        }
        return true;
    }

    const files::MeasurementTable& table_;
    int stageCount_;
    LoadPlaces places_;
    std::vector<Column> columns_;
};

}  // namespace

std::string measurementHeading(MeasuredQuantity quantity, int stage) {
    switch (quantity) {
        case MeasuredQuantity::FlowRatio:
            return "G/G0";
        case MeasuredQuantity::ExitPressure:
            return "Pk";
        case MeasuredQuantity::Speed:
            return "n";
        case MeasuredQuantity::InletEnthalpy:
            return "i0";
        case MeasuredQuantity::InletTemperature:
            return "t0";
        case MeasuredQuantity::InletPressure:
            return "p0_" + std::to_string(stage);
        case MeasuredQuantity::GapPressure:
            return "p1_" + std::to_string(stage);
    }
    return {};
}

std::string measurementUnit(MeasuredQuantity quantity) {
    switch (quantity) {
        case MeasuredQuantity::FlowRatio:
            return "";
        case MeasuredQuantity::Speed:
            return "1/с";
        case MeasuredQuantity::InletEnthalpy:
            return "кДж/кг";
        case MeasuredQuantity::InletTemperature:
            return "°C";
        case MeasuredQuantity::ExitPressure:
        case MeasuredQuantity::InletPressure:
        case MeasuredQuantity::GapPressure:
            return "бар";
    }
    return {};
}

MeasurementsRead measurementsOf(const files::MeasurementTable& table, int stageCount,
                                LoadPlaces places) {
    return TableReader(table, stageCount, places).read();
}

files::MeasurementTable measurementTable(const Measurements& measurements, char decimalSeparator) {
    using Getter = std::optional<double> (*)(const LoadMeasurement&, size_t);
    struct Source {
        MeasuredQuantity quantity;
        int stage;
        Getter get;
    };
    std::vector<Source> sources = {
        {MeasuredQuantity::FlowRatio, 0,
         [](const LoadMeasurement& l, size_t) -> std::optional<double> { return l.flowRatio; }},
        {MeasuredQuantity::ExitPressure, 0,
         [](const LoadMeasurement& l, size_t) -> std::optional<double> { return l.exitPressure; }},
        {MeasuredQuantity::Speed, 0, [](const LoadMeasurement& l, size_t) { return l.speed; }},
        {MeasuredQuantity::InletEnthalpy, 0,
         [](const LoadMeasurement& l, size_t) { return l.inletEnthalpy; }},
        {MeasuredQuantity::InletTemperature, 0,
         [](const LoadMeasurement& l, size_t) { return l.inletTemperature; }},
    };
    for (int k = 1; k <= measurements.stageCount; ++k) {
        sources.push_back(
            {MeasuredQuantity::InletPressure, k, [](const LoadMeasurement& l, size_t i) {
                 return i < l.inletPressures.size() ? l.inletPressures[i] : std::nullopt;
             }});
    }
    for (int k = 1; k <= measurements.stageCount; ++k) {
        sources.push_back(
            {MeasuredQuantity::GapPressure, k, [](const LoadMeasurement& l, size_t i) {
                 return i < l.gapPressures.size() ? l.gapPressures[i] : std::nullopt;
             }});
    }
    files::MeasurementTable table;
    table.rows.resize(measurements.loads.size());
    for (const Source& source : sources) {
        const size_t index = static_cast<size_t>(std::max(source.stage - 1, 0));
        bool any = source.quantity == MeasuredQuantity::FlowRatio ||
                   source.quantity == MeasuredQuantity::ExitPressure;
        for (const LoadMeasurement& load : measurements.loads) {
            any = any || source.get(load, index).has_value();
        }
        if (!any) continue;
        table.headings.push_back(measurementHeading(source.quantity, source.stage));
        for (size_t l = 0; l < measurements.loads.size(); ++l) {
            const std::optional<double> value = source.get(measurements.loads[l], index);
            table.rows[l].push_back(value ? exactNumberText(*value, decimalSeparator)
                                          : std::string());
        }
    }
    return table;
}

}  // namespace offdesign
