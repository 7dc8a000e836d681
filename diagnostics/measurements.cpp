/*
 * Turns a table of texts into checked loads, turns loads back into such a table, and groups loads
 * into tests by date. Reading resolves the headings to quantities and stages first, because the
 * cells of each row are interpreted through them; then each row becomes one load and its date is
 * compared with the load before it. The first fault ends the reading with a message, and a fault
 * in a row also names the load and the heading to mend. Single readings are reached by quantity
 * and stage through one shared lookup, used for both getting and setting.
 */
#include "diagnostics/measurements.h"

#include <algorithm>
#include <cmath>

#include "input/number_text.h"
#include "steam/if97_constants.h"
#include "xlsx/cell_reference.h"

namespace offdesign {
namespace {

// The pressures the water and steam tables cover, bar: a reading beyond them (1e-10 bar, a
// unit slip) would leave the fit nothing to calculate, not a machine without deviations.
constexpr double kLowestPressure = steam::if97::kMinPressure / 1e5;
// The division by 1e5 takes Pa to bar, the unit of the readings. The refusal text in readLoad()
// spells these limits out as 1 Pa and 1000 bar, so the two must change together.
constexpr double kHighestPressure = steam::if97::kMaxPressure / 1e5;

std::string quotedHeading(const std::string& heading) { return "«" + heading + "»"; }

// Where a load keeps the reading: LoadMeasurement or const LoadMeasurement.
template <typename Load>
auto readingPlace(Load& load, MeasuredQuantity quantity, int stage) -> decltype(&load.speed) {
    // Stages count from 1 and the lists from 0, so stage 3 is element 2. A stage outside the list
    // gives null instead of an invalid address. The return type follows the constness of the load:
    // a const load yields a pointer to const.
    const auto ofStage = [&](auto& list) -> decltype(&load.speed) {
        return stage >= 1 && static_cast<size_t>(stage) <= list.size()
                   ? &list[static_cast<size_t>(stage - 1)]
                   : nullptr;
    };
    switch (quantity) {
        case MeasuredQuantity::Speed:
            return &load.speed;
        case MeasuredQuantity::InletEnthalpy:
            return &load.inletEnthalpy;
        case MeasuredQuantity::ExitTemperature:
            return &load.exitTemperature;
        case MeasuredQuantity::InletPressure:
            return ofStage(load.inletPressures);
        case MeasuredQuantity::InletTemperature:
            return ofStage(load.inletTemperatures);
        case MeasuredQuantity::GapPressure:
            return ofStage(load.gapPressures);
        // G/G0 and Pk are handled by reading() and setReading() themselves, and a date is not a
        // number, so none of the three has a place to point to.
        case MeasuredQuantity::Date:
        case MeasuredQuantity::FlowRatio:
        case MeasuredQuantity::ExitPressure:
            return nullptr;
    }
    return nullptr;
}

bool isTemperature(MeasuredQuantity q) {
    return q == MeasuredQuantity::InletTemperature || q == MeasuredQuantity::ExitTemperature;
}

// A text that holds a field separator of another kind than the table's was split wrongly.
std::string separatorHint(const std::string& text, char fieldSeparator) {
    // With tabs as the table's separator, a field such as "0,9;0,04" still holds a semicolon and
    // gets the hint. The table's own separator is skipped.
    for (const char other : {';', '\t'}) {
        if (other != fieldSeparator && text.find(other) != std::string::npos) {
            return " — похоже, поля в этой строке разделены иначе, чем в строке заголовков";
        }
    }
    return {};
}

// Reads one table once: columns_ is filled by appending, and columns_[c] must describe column c of
// the table. The table is held by reference and has to outlive the reader.
class TableReader {
  public:
    TableReader(const files::MeasurementTable& table, int stageCount, LoadPlaces places)
        : table_(table), stageCount_(stageCount), places_(places) {}

    // The measurements are handed over at the very end, so a result with an error never carries
    // the loads read before the fault.
    MeasurementsRead read() {
        MeasurementsRead out;
        if (!readHeadings(out.error)) return out;
        Measurements measurements;
        measurements.stageCount = stageCount_;
        for (size_t row = 0; row < table_.rows.size(); ++row) {
            LoadMeasurement load;
            if (!readLoad(row, load, out)) return out;
            // Comparing neighbours is enough for the whole table: with a date column each accepted
            // row has a date, and if no load is earlier than the one before it, the entire
            // sequence is in order.
            if (!measurements.loads.empty() &&
                !inOrder(row, measurements.loads.back(), load, out)) {
                return out;
            }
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
            const std::optional<HeadingMeaning> meaning = headingMeaning(heading);
            if (!meaning) {
                error = headingPlace(i) + ": неизвестный заголовок " + quotedHeading(heading) +
                        "; допустимы " + allowedHeadingsText();
                // A separator or a space left inside a heading suggests that the heading line was
                // split by the wrong character, as with "G/G0 Pk" taken as one field. Cells of a
                // workbook are not split, so the advice is left out for them.
                if (!table_.sheetCells && heading.find_first_of(" ;,\t") != std::string::npos) {
                    error = *error +
                            " (поля строки заголовков разделяются знаком «;», «,» или "
                            "табуляцией)";
                }
                return false;
            }
            // With five stages "p0_7" is refused here, since its readings would have no place in
            // the load's lists.
            if (meaning->stage > stageCount_) {
                error = namedHeadingPlace(i) + ": в исходных данных " +
                        std::to_string(stageCount_) + " ступеней, ступени " +
                        std::to_string(meaning->stage) + " нет";
                return false;
            }
            // At this point columns_ holds the meanings of the headings before i, so j indexes
            // both lists. Meanings are compared rather than texts, which catches "t0" beside
            // "t0_1" as well as a plain repetition.
            for (size_t j = 0; j < i; ++j) {
                if (columns_[j].quantity != meaning->quantity ||
                    columns_[j].stage != meaning->stage) {
                    continue;
                }
                const std::string cells = table_.sheetCells
                                              ? "ячейки " + cellOf(j, table_.headingLine) + " и " +
                                                    cellOf(i, table_.headingLine) + ": "
                                              : std::string();
                // Equal texts are reported as a repeated heading; different texts with one meaning
                // are both quoted, so that the user sees which two columns clash.
                error = table_.headings[j] == heading
                            ? (table_.sheetCells ? cells + "заголовок " + quotedHeading(heading)
                                                 : "столбец " + quotedHeading(heading)) +
                                  " повторяется"
                            : cells + (table_.sheetCells ? "" : "столбцы ") +
                                  quotedHeading(table_.headings[j]) + " и " +
                                  quotedHeading(heading) + " — одна и та же величина";
                return false;
            }
            columns_.push_back(*meaning);
        }
        // The required rows are not stage quantities, hence stage 0 in the lookup. A required
        // column may still have blank cells; readLoad() checks those row by row.
        for (const MeasuredQuantityRow& row : measuredQuantities()) {
            if (!row.required) continue;
            if (!column(row.quantity, 0)) {
                error = "нет столбца " + quotedHeading(std::string(row.heading));
                return false;
            }
        }
        return true;
    }

    // The index found is unique, because readHeadings() refuses two columns of one meaning.
    // Quantities without a stage are looked up with stage 0.
    std::optional<size_t> column(MeasuredQuantity quantity, int stage) const {
        for (size_t c = 0; c < columns_.size(); ++c) {
            if (columns_[c].quantity == quantity && columns_[c].stage == stage) return c;
        }
        return std::nullopt;
    }

    // A workbook's cell as Excel names it: "B3" for the table's column 1 in the sheet's row 3.
    static std::string cellOf(size_t column, int line) {
        return xlsx::cellName(static_cast<int>(column) + 1, line);
    }
    // "столбец 3", or the heading's cell "ячейка C1".
    std::string headingPlace(size_t column) const {
        return table_.sheetCells ? "ячейка " + cellOf(column, table_.headingLine)
                                 : "столбец " + std::to_string(column + 1);
    }
    // "столбец «p0_7»", or "ячейка C1 («p0_7»)".
    std::string namedHeadingPlace(size_t column) const {
        const std::string heading = quotedHeading(table_.headings[column]);
        return table_.sheetCells ? headingPlace(column) + " (" + heading + ")"
                                 : "столбец " + heading;
    }

    // Loads from a file are named by the file's own cell or line, others by their number counted
    // from 1, so row 0 becomes load 1. The number also serves when the table gives no line for the
    // row.
    std::string place(size_t row, size_t column) const {
        const std::string heading = quotedHeading(table_.headings[column]);
        if (places_ == LoadPlaces::FileLines && row < table_.lines.size() && table_.sheetCells) {
            return "ячейка " + cellOf(column, table_.lines[row]) + " (" + heading + ")";
        }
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
    // The heading the table gives a stage's quantity ("t0" or "t0_1").
    std::string headingOf(MeasuredQuantity quantity, int stage) const {
        // A message quotes the heading as the user wrote it; the standard one is used for a column
        // the table lacks.
        const std::optional<size_t> c = column(quantity, stage);
        return c ? table_.headings[*c] : measurementHeading(quantity, stage);
    }

    // Checks each cell on its own first, then what the cells of the row require of each other. A
    // false return has set the error, the load's index and the heading where the user is to mend
    // it.
    bool readLoad(size_t row, LoadMeasurement& load, MeasurementsRead& out) {
        std::optional<std::string>& error = out.error;
        // Where the user is taken to mend it: the cell, or the load's cell of what it lacks.
        const auto at = [&](std::string heading) {
            out.errorLoad = row;
            out.errorHeading = std::move(heading);
        };
        // A negative stage count would become a huge size_t and an impossible allocation, so it is
        // taken as zero.
        const size_t stages = static_cast<size_t>(std::max(stageCount_, 0));
        // The lists get their full length before any cell is read: setReading() ignores a stage
        // beyond the list, so the readings would otherwise be lost without a message.
        load.inletPressures.assign(stages, std::nullopt);
        load.inletTemperatures.assign(stages, std::nullopt);
        load.gapPressures.assign(stages, std::nullopt);
        std::optional<double> flowRatio, exitPressure;
        bool onlyTheDate = true;
        const std::vector<std::string>& texts = table_.rows[row];
        for (size_t c = 0; c < columns_.size(); ++c) {
            // A row shorter than the headings is read as if its missing cells were blank, and a
            // blank cell means that the quantity was not measured.
            const std::string text(trimBlanks(c < texts.size() ? texts[c] : std::string()));
            if (text.empty()) continue;
            const HeadingMeaning& column = columns_[c];
            // The date is parsed by its own rules and leaves the loop before the numeric checks;
            // it does not clear onlyTheDate.
            if (column.quantity == MeasuredQuantity::Date) {
                const TestDateRead date = parseTestDate(text);
                if (!date.date) {
                    error = place(row, c) + ": " + *date.error;
                    at(table_.headings[c]);
                    return false;
                }
                load.date = date.date;
                continue;
            }
            onlyTheDate = false;
            const std::optional<double> value = parseReal(text);
            if (!value) {
                error = place(row, c) + ": «" + text + "» — не число" +
                        (table_.sheetCells ? std::string() : separatorHint(text, table_.separator));
                at(table_.headings[c]);
                return false;
            }
            // These readings are exempt from the test for a positive value: 0 °C is a valid
            // temperature, and temperatures have a range check of their own further down.
            const bool signed_ = column.quantity == MeasuredQuantity::InletEnthalpy ||
                                 isTemperature(column.quantity);
            // Written as a negation so that NaN is refused too; a test for "<= 0" would let it
            // pass.
            if (!signed_ && !(*value > 0)) {
                error = place(row, c) + ": " + text + " — " +
                        (column.quantity == MeasuredQuantity::FlowRatio ||
                                 column.quantity == MeasuredQuantity::Speed
                             ? "значение должно быть больше нуля"
                             : "давление должно быть больше нуля");
                at(table_.headings[c]);
                return false;
            }
            // What remains is Pk, p0_k and p1_k, since the date has already left the loop.
            const bool pressure = !signed_ && column.quantity != MeasuredQuantity::FlowRatio &&
                                  column.quantity != MeasuredQuantity::Speed;
            // The limits themselves are accepted, as are 0 and 800 °C in the temperature check.
            if (pressure && (*value < kLowestPressure || *value > kHighestPressure)) {
                error = place(row, c) + ": " + text +
                        " — давление вне области свойств пара (от 1 Па до 1000 бар)";
                at(table_.headings[c]);
                return false;
            }
            if (isTemperature(column.quantity) && (*value < 0 || *value > 800)) {
                error = place(row, c) + ": " + text +
                        " — температура вне области свойств пара (0…800 °C)";
                at(table_.headings[c]);
                return false;
            }
            // G/G0 and Pk wait in local optionals, where a missing value can still be told from a
            // given one; they go into the load once both are known to be there.
            if (column.quantity == MeasuredQuantity::FlowRatio) {
                flowRatio = value;
            } else if (column.quantity == MeasuredQuantity::ExitPressure) {
                exitPressure = value;
            } else {
                setReading(load, column.quantity, column.stage, *value);
            }
        }
        // Comes before the check for G/G0 and Pk, which would also refuse such a row but say
        // merely that G/G0 is missing.
        if (onlyTheDate && load.date) {
            error = rowPlace(row) + ": испытание " + testDateText(*load.date) +
                    " без нагрузки — в строке только дата";
            at(measurementHeading(MeasuredQuantity::FlowRatio));
            return false;
        }
        // One undated load among dated ones would escape the order check and be split off by
        // testsOf() as a test of its own, so a date column makes the date obligatory in each row.
        if (column(MeasuredQuantity::Date, 0) && !load.date) {
            error = rowPlace(row) +
                    ": не задана дата — в файле со столбцом «Дата» она нужна в "
                    "каждой строке";
            at(measurementHeading(MeasuredQuantity::Date));
            return false;
        }
        // When both are missing, G/G0 is reported first and Pk at the next reading.
        if (!flowRatio || !exitPressure) {
            error = rowPlace(row) + ": не задано " + (!flowRatio ? "G/G0" : "Pk");
            at(measurementHeading(!flowRatio ? MeasuredQuantity::FlowRatio
                                             : MeasuredQuantity::ExitPressure));
            return false;
        }
        load.flowRatio = *flowRatio;
        load.exitPressure = *exitPressure;
        // Both would define the enthalpy before stage 1: i0 directly, t0_1 together with p0_1. The
        // test of the stage count protects the access to element 0.
        if (load.inletEnthalpy && stages > 0 && load.inletTemperatures[0]) {
            error = rowPlace(row) + ": заданы и i0, и " +
                    headingOf(MeasuredQuantity::InletTemperature, 1) + " — оставьте одно из них";
            at(headingOf(MeasuredQuantity::InletTemperature, 1));
            return false;
        }
        // tk needs no such check, because its pressure Pk is required in each row.
        for (int k = 1; k <= stageCount_; ++k) {
            const size_t i = static_cast<size_t>(k - 1);
            if (load.inletTemperatures[i] && !load.inletPressures[i]) {
                const std::string t = headingOf(MeasuredQuantity::InletTemperature, k);
                const std::string p = measurementHeading(MeasuredQuantity::InletPressure, k);
                error = rowPlace(row) + ": " + t + " задана без " + p + " — энтальпия перед " +
                        "ступенью " + std::to_string(k) + " определяется по давлению и температуре";
                // The place to mend is the empty pressure cell, not the temperature that was
                // given.
                at(p);
                return false;
            }
        }
        return true;
    }

    // A test's loads are next to each other and the tests in the order of their dates.
    bool inOrder(size_t row, const LoadMeasurement& previous, const LoadMeasurement& load,
                 MeasurementsRead& out) const {
        if (!previous.date || !load.date) return true;
        // Whole days are compared, so the time of day does not matter: a load at 14:00 followed by
        // one at 10:00 of the same date is in order.
        if (std::floor(load.date->dayNumber()) >= std::floor(previous.date->dayNumber())) {
            return true;
        }
        out.errorLoad = row;
        out.errorHeading = measurementHeading(MeasuredQuantity::Date);
        // The date column is sure to exist, since a load gets its date from nowhere else. There is
        // a previous load, so row is at least 1; rows and loads correspond one to one, which makes
        // row - 1 the previous load's index and row its number counted from 1. For row 3 the
        // message names load 4 and compares it with load 3.
        out.error = place(row, *column(MeasuredQuantity::Date, 0)) + ": " +
                    testDateText(*load.date) + " раньше " + testDateText(*previous.date) + " в " +
                    (places_ == LoadPlaces::FileLines && row < table_.lines.size()
                         ? "строке " + std::to_string(table_.lines[row - 1])
                         : "нагрузке " + std::to_string(row)) +
                    " — испытания должны идти по порядку дат, нагрузки одного испытания подряд";
        return false;
    }

    const files::MeasurementTable& table_;
    int stageCount_;
    LoadPlaces places_;
    std::vector<HeadingMeaning> columns_;
};

}  // namespace

// Empty for a quantity not measured, for a stage outside the load's lists and for the date, which
// has no numeric value.
std::optional<double> reading(const LoadMeasurement& load, MeasuredQuantity quantity, int stage) {
    if (quantity == MeasuredQuantity::FlowRatio) return load.flowRatio;
    if (quantity == MeasuredQuantity::ExitPressure) return load.exitPressure;
    const std::optional<double>* place = readingPlace(load, quantity, stage);
    return place ? *place : std::nullopt;
}

// Stores the value unchecked, the limits being applied in readLoad(). A stage outside the lists,
// or the date, changes nothing and is not reported.
void setReading(LoadMeasurement& load, MeasuredQuantity quantity, int stage, double value) {
    if (quantity == MeasuredQuantity::FlowRatio) load.flowRatio = value;
    if (quantity == MeasuredQuantity::ExitPressure) load.exitPressure = value;
    if (std::optional<double>* place = readingPlace(load, quantity, stage)) *place = value;
}

// Groups neighbouring loads without sorting, so it relies on the order that the reader enforces.
// Loads dated A, A, B give a test of two loads starting at index 0 and one of a single load
// starting at 2. If no load has a date, they form one test together; no loads give no tests.
std::vector<TestLoads> testsOf(const Measurements& measurements) {
    std::vector<TestLoads> tests;
    for (size_t l = 0; l < measurements.loads.size(); ++l) {
        const std::optional<TestDate>& date = measurements.loads[l].date;
        // A load joins the last test when both lack a date or both fall on the same day. The test
        // keeps the date of its first load.
        const bool sameTest =
            !tests.empty() && ((!date && !tests.back().date) ||
                               (date && tests.back().date && date->sameDay(*tests.back().date)));
        if (sameTest) {
            ++tests.back().count;
        } else {
            tests.push_back({date, l, 1});
        }
    }
    return tests;
}

// Copies the test's loads under the same stage count. The range must lie within these
// measurements, so the test has to come from testsOf() on the same, unchanged loads.
Measurements testMeasurements(const Measurements& measurements, const TestLoads& test) {
    Measurements out;
    out.stageCount = measurements.stageCount;
    const auto first = measurements.loads.begin() + static_cast<std::ptrdiff_t>(test.first);
    out.loads.assign(first, first + static_cast<std::ptrdiff_t>(test.count));
    return out;
}

MeasurementsRead measurementsOf(const files::MeasurementTable& table, int stageCount,
                                LoadPlaces places) {
    // A new reader for each table, because the columns of an earlier one would stay in it.
    return TableReader(table, stageCount, places).read();
}

// The reverse of measurementsOf(): it writes the headings that headingMeaning() recognises, with
// columns in the order of the quantity table and one row per load.
files::MeasurementTable measurementTable(const Measurements& measurements, char decimalSeparator) {
    files::MeasurementTable table;
    table.rows.resize(measurements.loads.size());
    // Adds a heading and one cell to each row at once, blank cells included, so that the cell
    // index stays equal to the heading index. The callable is used before addColumn returns, so it
    // may capture the loop's variables by reference.
    const auto addColumn = [&](const std::string& heading, auto text) {
        table.headings.push_back(heading);
        for (size_t l = 0; l < measurements.loads.size(); ++l) {
            table.rows[l].push_back(text(measurements.loads[l]));
        }
    };
    for (const MeasuredQuantityRow& row : measuredQuantities()) {
        const int stages = row.perStage ? measurements.stageCount : 1;
        for (int k = 1; k <= stages; ++k) {
            const int stage = row.perStage ? k : 0;
            const std::string heading = measurementHeading(row.quantity, stage);
            // The date is written apart, as reading() has no value for it. The column is omitted
            // when no load has a date, because its mere presence would make the reader demand one
            // in each row.
            if (row.quantity == MeasuredQuantity::Date) {
                const bool any = std::any_of(measurements.loads.begin(), measurements.loads.end(),
                                             [](const LoadMeasurement& l) { return l.date; });
                if (any) {
                    addColumn(heading, [](const LoadMeasurement& l) {
                        return l.date ? testDateText(*l.date) : std::string();
                    });
                }
                continue;
            }
            // The optional is tested for presence, not for its value, so a column whose one
            // reading is 0 °C is still written. G/G0 and Pk are written even for a table without
            // loads, since the reader requires their columns.
            const bool any =
                row.required || std::any_of(measurements.loads.begin(), measurements.loads.end(),
                                            [&](const LoadMeasurement& l) {
                                                return reading(l, row.quantity, stage);
                                            });
            if (!any) continue;
            addColumn(heading, [&](const LoadMeasurement& l) {
                const std::optional<double> value = reading(l, row.quantity, stage);
                // Does not use the display digits of measurementValueText(), whose two decimals or
                // five significant digits would round the readings.
                return value ? exactNumberText(*value, decimalSeparator) : std::string();
            });
        }
    }
    return table;
}

}  // namespace offdesign
