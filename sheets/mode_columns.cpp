/*
 * Turns a sweep's modes into the headings and cells of one table, driven by two constant column
 * lists. The heading builder and the cell builder walk those lists in the same order, which alone
 * keeps a value under its own heading, for neither checks the other. modeTable joins them: it
 * takes the rows to show from modeTableRows, converts each mode to a ModeRow and fills a TextGrid
 * with the heading in row 0. How a number is written is left to the caller's function, which gets
 * the value and the column's digits.
 */
#include "sheets/mode_columns.h"

#include <array>

namespace offdesign {
namespace {

using Kind = ModeColumn::Kind;

// The order here is the order of the columns. A Number entry needs its member pointer, since
// modeTableCells dereferences it without a test; the other kinds leave it null. Entries that give
// no digits take the default of 6.
constexpr std::array kColumns = {
    ModeColumn{Kind::Label, "Режим", "", ""},
    ModeColumn{Kind::Number, "G/G0", "", "flow_ratio", &ModeRow::flowRatio},
    ModeColumn{Kind::Number, "n", "1/с", "speed", &ModeRow::speed},
    ModeColumn{Kind::Number, "Pk", "бар", "exit_pressure_bar", &ModeRow::exitPressureBar},
    ModeColumn{Kind::Number, "ik", "кДж/кг", "exit_enthalpy_kj", &ModeRow::exitEnthalpyKj, 7},
    ModeColumn{Kind::Number, "p0", "бар", "inlet_pressure_bar", &ModeRow::inletPressureBar},
    ModeColumn{Kind::Number, "t0", "°C", "inlet_temperature_c", &ModeRow::inletTemperatureC, 5},
    ModeColumn{Kind::Number, "i0торм", "кДж/кг", "inlet_enthalpy_kj", &ModeRow::inletEnthalpyKj, 7},
    ModeColumn{Kind::Number, "Pi цилиндра", "кВт", "power_kw", &ModeRow::powerKw},
    ModeColumn{Kind::Number, "КПДoi цилиндра", "", "internal_efficiency", &ModeRow::efficiency, 5},
    ModeColumn{Kind::Number, "Hi цилиндра", "кДж/кг", "used_heat_drop_kj",
               &ModeRow::usedHeatDropKj},
    ModeColumn{Kind::Number, "H0 цилиндра", "кДж/кг", "isentropic_heat_drop_kj",
               &ModeRow::isentropicHeatDropKj},
    ModeColumn{Kind::Choked, "Запирание", "", "choked"},
    ModeColumn{Kind::ChokedRow, "", "", "choked_row"},
    ModeColumn{Kind::Runs, "", "", "runs"},
    ModeColumn{Kind::Stages, "", "", "stages"},
    ModeColumn{Kind::Warnings, "Предупреждения", "", "warnings"},
    ModeColumn{Kind::Error, "Ошибка", "", "error"},
    ModeColumn{Kind::ErrorKind, "", "", "error_kind"},
    ModeColumn{Kind::ErrorStage, "", "", "error_stage"},
};

// Repeated as a block for each stage: one more entry here widens a table of 3 stages by 3 columns.
constexpr std::array kStageColumns = {
    ModeStageColumn{"КПДoi", "", "kpdoi", &ModeRow::Stage::KPDoi, 5},
    ModeStageColumn{"КПДол", "", "kpdol", &ModeRow::Stage::KPDol, 5},
    ModeStageColumn{"Pi", "кВт", "pi_kw", &ModeRow::Stage::piKw, 5},
    ModeStageColumn{"M1", "", "m1", &ModeRow::Stage::M1, 5},
    ModeStageColumn{"M2", "", "m2", &ModeRow::Stage::M2, 5},
};

std::string withUnit(std::string heading, std::string_view unit) {
    if (!unit.empty()) heading.append(", ").append(unit);
    return heading;
}

// Whether the tables (not only JSON) show the column.
bool inTables(const ModeColumn& column) {
    // These are the four kinds for which modeTableCells adds no cell. A kind left out in one place
    // and not in the other would shift the later cells against their headings.
    return column.kind != Kind::Runs && column.kind != Kind::ChokedRow &&
           column.kind != Kind::ErrorKind && column.kind != Kind::ErrorStage;
}

}  // namespace

// The spans view arrays of static storage, so they stay valid for the whole run of the program.
std::span<const ModeColumn> modeColumns() { return kColumns; }
std::span<const ModeStageColumn> modeStageColumns() { return kStageColumns; }

// Found by comparing member pointers. A pointer that no Number column holds gives the first entry,
// the Label column, and no error.
const ModeColumn& modeColumn(double ModeRow::*number) {
    for (const ModeColumn& column : kColumns) {
        if (column.kind == Kind::Number && column.number == number) return column;
    }
    return kColumns.front();
}

std::string modeColumnHeading(const ModeColumn& column) {
    return withUnit(std::string(column.name), column.unit);
}

std::string modeStageColumnHeading(const ModeStageColumn& column, int stage) {
    return withUnit(std::string(column.name) + " ст. " + std::to_string(stage), column.unit);
}

// With the lists above a table has 15 columns and 5 more for each stage, so 3 stages make 30.
std::vector<std::string> modeTableHeadings(int stageCount) {
    std::vector<std::string> headings;
    for (const ModeColumn& column : kColumns) {
        if (!inTables(column)) continue;
        if (column.kind != Kind::Stages) {
            headings.push_back(modeColumnHeading(column));
            continue;
        }
        // The five columns of stage 1 come first, then those of stage 2; the cells nest their
        // loops the same way.
        for (int k = 1; k <= stageCount; ++k) {
            for (const ModeStageColumn& stageColumn : kStageColumns) {
                headings.push_back(modeStageColumnHeading(stageColumn, k));
            }
        }
    }
    return headings;
}

// The stage cells follow row.stages, so the row must have been made with the stage count that
// modeTableHeadings was given.
std::vector<std::string> modeTableCells(const ModeRow& row, std::string_view label,
                                        const ModeNumberText& number) {
    std::vector<std::string> cells;
    for (const ModeColumn& column : kColumns) {
        switch (column.kind) {
            case Kind::Label:
                cells.emplace_back(label);
                break;
            case Kind::Number:
                cells.push_back(number(row.*column.number, column.digits));
                break;
            case Kind::Choked:
                cells.push_back(row.choked);
                break;
            case Kind::ChokedRow:
            case Kind::Runs:
            case Kind::ErrorKind:
            case Kind::ErrorStage:
                break;
            case Kind::Stages:
                for (const ModeRow::Stage& stage : row.stages) {
                    for (const ModeStageColumn& stageColumn : kStageColumns) {
                        cells.push_back(number(stage.*stageColumn.number, stageColumn.digits));
                    }
                }
                break;
            case Kind::Warnings: {
                std::string warnings;
                for (const std::string& warning : row.warnings) {
                    // The separator goes before a warning once there is text: warnings a and b
                    // give "a; b", and none gives an empty cell, which still has to be added to
                    // hold the column's place.
                    warnings += (warnings.empty() ? "" : "; ") + warning;
                }
                cells.push_back(std::move(warnings));
                break;
            }
            case Kind::Error:
                cells.push_back(row.error);
                break;
        }
    }
    return cells;
}

// The separator reaches only the warnings' texts; the table's figures are written by `number`, so
// the caller has to make the two agree.
TextGrid modeTable(const SweepResult& sweep, int stageCount, char decimalSeparator,
                   const ModeNumberText& number) {
    const std::vector<std::string> heading = modeTableHeadings(stageCount);
    // The rows hold pointers into `sweep`, not copies of its modes.
    const std::vector<ModeTableRow> rows = modeTableRows(sweep);
    TextGrid table(static_cast<int>(rows.size()) + 1, static_cast<int>(heading.size()));
    const auto setRow = [&table](int row, const std::vector<std::string>& cells) {
        for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
    };
    setRow(0, heading);
    for (size_t i = 0; i < rows.size(); ++i) {
        setRow(static_cast<int>(i) + 1,
               modeTableCells(modeRow(*rows[i].mode, sweep.base, stageCount, decimalSeparator),
                              rows[i].label, number));
    }
    return table;
}

}  // namespace offdesign
