/*
 * Builds the two results sheets from tables of rows. Each table row carries its caption, unit,
 * number format, conversion and a pointer to the StageRecord member it shows, so the same loops
 * serve both sheets and the table order is the row order on the sheet. makeResultSheet sizes a
 * grid, layoutResultSheet fills its fixed columns, and writeStageColumn adds one stage to both
 * sheets, taking each row through hasValue, shownValue and formatResult.
 */
#include "results/result_sheets.h"

#include <numbers>

#include "results/number_format.h"
#include "results/sheet_numbering.h"

namespace offdesign {

// The position in this table is the sheet row less one, and composeResultsFile picks
// kResultsLineLabels by the same position, so a row moved or inserted here needs the same change
// there. The array length is fixed in the header: one initializer too few still compiles and
// leaves a last row of null pointers. Two angles print under a shorter symbol than their member
// has: alfa1 takes alfa1eff and beta2 takes beta2eff.
const std::array<ResultRow, kMainSheetRowCount> kMainSheetRows = {{
    {"Абсол. скорость входа потока в СР", "c1", 9, "м/с", 6, 5, 3, Scale::None, &StageRecord::c1},
    {"Угол направления c1", "alfa1", 7, "град", 6, 5, 3, Scale::Degrees, &StageRecord::alfa1eff},
    {"Относит. скорость выхода потока из СР", "w1", 9, "м/с", 6, 5, 3, Scale::None,
     &StageRecord::w1},
    {"Угол направления w1", "beta1", 7, "град", 6, 5, 3, Scale::Degrees, &StageRecord::beta1},
    {"Окружная скорость движения потока в СР", "u1", 9, "м/с", 6, 5, 3, Scale::None,
     &StageRecord::u1},
    {"Абсол. скорость входа потока в РР", "c2", 9, "м/с", 6, 5, 3, Scale::None, &StageRecord::c2},
    {"Угол направления с2", "alfa2", 7, "град", 6, 4, 2, Scale::Degrees, &StageRecord::alfa2},
    {"Относит. скорость выхода потока из РР", "w2", 9, "м/с", 6, 5, 3, Scale::None,
     &StageRecord::w2},
    {"Угол направления w2", "beta2", 7, "град", 6, 4, 2, Scale::Degrees, &StageRecord::beta2eff},
    {"Окружная скорость движения потока в РР", "u2", 9, "м/с", 6, 5, 3, Scale::None,
     &StageRecord::u2},
    {"Теплоперепад сопловой решётки", "h0c", 9, "кДж/кг", 4, 5, 2, Scale::Kilo, &StageRecord::h0c},
    {"Теплоперепад рабочей решётки", "h0p", 9, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::h0p},
    {"Теплоперепад ступени", "h0", 9, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::h0},
    {"Потери в сопловой решётке", "dHc", 9, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::dHc},
    {"Потери в рабочей решётке", "dHp", 9, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::dHp},
    {"Энергия входной скорости в ступень", "dHвх.с", 7, "кДж/кг", 4, 5, 3, Scale::Kilo,
     &StageRecord::dHvhs},
    {"Потери от влажности", "dHвл", 8, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::dHvl},
    {"Потери на трение диска о пар", "dHтр", 8, "кДж/кг", 4, 4, 2, Scale::Kilo, &StageRecord::dHtr},
    {"Потери от парциального подвода пара", "dHпарц", 6, "кДж/кг", 4, 4, 2, Scale::Kilo,
     &StageRecord::dHparc},
    {"Потери через диафрагменное уплотнение", "dHду", 7, "кДж/кг", 4, 4, 2, Scale::Kilo,
     &StageRecord::dHdu},
    {"Потери через периферийное уплотнение", "dHпу", 7, "кДж/кг", 4, 4, 2, Scale::Kilo,
     &StageRecord::dHpu},
    {"Потери с выходной скоростью", "dHвс", 7, "кДж/кг", 4, 4, 2, Scale::Kilo, &StageRecord::dHvs},
    {"Внутренний теплоперепад ступени", "hi", 10, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::hi},
    {"Относительный лопаточный КПД", "КПДол", 6, "-", 9, 4, 3, Scale::None, &StageRecord::KPDol},
    {"Внутренний относительный КПД", "КПДoi", 6, "-", 9, 4, 3, Scale::None, &StageRecord::KPDoi},
    {"Мощность ступени", "Pi", 10, "кВт", 7, 5, 3, Scale::Kilo, &StageRecord::Pi},
}};

// Sheet rows 16 to 19 depend on the rotor being choked and rows 32 to 35 on the nozzles. A new
// throat quantity needs such a mark too, or the sheet would show what an earlier stage or
// iteration left in the record. Symbols are not unique: i0торм stands in rows 31 and 36 with the
// same member. Some members are on both sheets, such as dHc, which is called dHсопл here.
const std::array<ResultRow, kAdditionalSheetRowCount> kAdditionalSheetRows = {{
    {"Скорость", "u01", 7, "м/с", 7, 5, 3, Scale::None, &StageRecord::u01},
    {"Удельный объём", "v02", 7, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v02},
    {"Энтальпия", "i2", 8, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::i2},
    {"Удельный объём", "v2", 8, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v2},
    {"Степень сухости", "x2", 8, "-", 9, 5, 3, Scale::None, &StageRecord::x2},
    {"Скорость", "w2k", 7, "м/с", 7, 5, 3, Scale::None, &StageRecord::w2k},
    {"Теплоперепад", "dHp", 7, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::dHp},
    {"Энтальпия", "i2t", 8, "кДж/кг", 4, 5, 3, Scale::Kilo, &StageRecord::i2t},
    {"Энтропия", "s2", 8, "кДж/(кг·К)", 1, 5, 3, Scale::Kilo, &StageRecord::s2},
    {"Удельный объём", "v2t", 8, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v2t},
    {"Степень сухости", "x2t", 8, "-", 9, 5, 2, Scale::None, &StageRecord::x2t},
    {"Коэффициент изоэнтропы", "k2t", 8, "-", 9, 5, 3, Scale::None, &StageRecord::k2t},
    {"Число Маха", "M2", 8, "-", 9, 5, 3, Scale::None, &StageRecord::M2},
    {"Скорость", "w2t", 8, "м/с", 6, 5, 3, Scale::None, &StageRecord::w2t},
    {"Энтальпия", "i1торм", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i1torm},
    {"Давление", "p2крит", 5, "бар", 6, 3, 1, Scale::Bar, &StageRecord::p2krit,
     RowValue::WhenRotorChoked},
    {"Энтальпия", "i2крит", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i2krit,
     RowValue::WhenRotorChoked},
    {"Удельный объём", "v2крит", 5, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v2krit,
     RowValue::WhenRotorChoked},
    {"Степень сухости", "x2крит", 5, "-", 9, 4, 2, Scale::None, &StageRecord::x2krit,
     RowValue::WhenRotorChoked},
    {"Теплоперепад", "dHвход", 4, "кДж/кг", 3, 3, 1, Scale::Kilo, &StageRecord::dHvhod},
    {"Теплоперепад", "dHсопл", 4, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::dHc},
    {"Энтальпия", "i1", 9, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i1},
    {"Давление", "p1", 9, "бар", 6, 5, 3, Scale::Bar, &StageRecord::p1},
    {"Энтальпия", "i1t", 8, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i1t},
    {"Энтропия", "s1", 9, "кДж/(кг·К)", 1, 5, 3, Scale::Kilo, &StageRecord::s1},
    {"Удельный объём", "v1t", 8, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v1t},
    {"Степень сухости", "x1t", 8, "-", 9, 4, 2, Scale::None, &StageRecord::x1t},
    {"Коэффициент изоэнтропы", "k1t", 8, "-", 9, 5, 3, Scale::None, &StageRecord::k1t},
    {"Число Маха", "M1", 9, "-", 9, 5, 3, Scale::None, &StageRecord::M1},
    {"Скорость", "c1t", 8, "м/с", 6, 5, 3, Scale::None, &StageRecord::c1t},
    {"Энтальпия", "i0торм", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i0torm},
    {"Давление", "p1крит", 5, "бар", 6, 5, 3, Scale::Bar, &StageRecord::p1krit,
     RowValue::WhenNozzleChoked},
    {"Энтальпия", "i1крит", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i1krit,
     RowValue::WhenNozzleChoked},
    {"Удельный объём", "v1крит", 5, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v1krit,
     RowValue::WhenNozzleChoked},
    {"Степень сухости", "x1крит", 5, "-", 9, 5, 3, Scale::None, &StageRecord::x1krit,
     RowValue::WhenNozzleChoked},
    {"Энтальпия", "i0торм", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::i0torm},
    {"Теплоперепад", "h0торм", 5, "кДж/кг", 3, 5, 3, Scale::Kilo, &StageRecord::h0torm},
    {"Реактивность ступени", "ro", 9, "-", 9, 4, 3, Scale::None, &StageRecord::ro},
    {"Давление", "p0торм", 5, "бар", 6, 4, 2, Scale::Bar, &StageRecord::p0torm},
    {"Удельный объём", "v0торм", 5, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v0torm},
    {"Степень сухости", "x0торм", 5, "-", 9, 4, 3, Scale::None, &StageRecord::x0torm},
    {"Фиктивная скорость истечения", "Cфикт", 6, "м/с", 6, 5, 3, Scale::None, &StageRecord::Cfikt},
    {"Энтальпия", "i0", 9, "кДж/кг", 3, 5, 2, Scale::Kilo, &StageRecord::i0},
    {"Давление", "p0", 9, "бар", 6, 5, 3, Scale::Bar, &StageRecord::p0},
    {"Удельный объём", "v0", 9, "куб.м./кг", 2, 5, 3, Scale::None, &StageRecord::v0},
    {"Степень сухости", "x0", 9, "-", 9, 5, 3, Scale::None, &StageRecord::x0},
}};

namespace {

// Header texts of columns 0..3, the same on both results sheets.
constexpr const char* kNumberCaption = "N п/п";                               // a Latin N
constexpr const char* kNameCaption = "              Наименование параметра";  // 14 blanks
constexpr const char* kSymbolCaption = "Обозначение";
constexpr const char* kUnitCaption = "Ед. измер.";

// A negative count would become a huge size_t, so the blank counts in the tables must be zero or
// more.
std::string withBlanks(int blanks, const char* text) {
    return std::string(static_cast<size_t>(blanks), ' ') + text;
}

}  // namespace

// The span refers to a table with static storage, so it may be kept after the call.
std::span<const ResultRow> resultRows(ResultSheet sheet) {
    if (sheet == ResultSheet::Main) return kMainSheetRows;
    return kAdditionalSheetRows;
}

// Compares the bytes of the symbol without its leading blanks, so look-alike letters matter: the
// "oi" of КПДoi is Latin, the "ол" of КПДол Cyrillic. The first match wins, so i0торм gives 31 and
// not 36. 0 can mean none because sheet row 0 is the heading.
int resultRowOf(ResultSheet sheet, std::string_view symbol) {
    const auto rows = resultRows(sheet);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].symbol == symbol) return static_cast<int>(i) + 1;
    }
    return 0;
}

// A throat row follows the Mach number of its own blade row, M1 for the nozzles and M2 for the
// rotor, so one stage can show one throat state and not the other. A NaN Mach number compares
// false and counts as not choked.
bool hasValue(const ResultRow& row, const StageRecord& record) {
    // The calculation chokes a row whose Mach number exceeds 1; exactly sonic is not choked.
    switch (row.value) {
        case RowValue::Always:
            return true;
        case RowValue::WhenNozzleChoked:
            return record.M1 > 1;
        case RowValue::WhenRotorChoked:
            return record.M2 > 1;
    }
    return true;
}

double shownValue(const ResultRow& row, const StageRecord& record) {
    const double value = record.*row.quantity;
    switch (row.scale) {
        case Scale::None:
            return value;
        case Scale::Degrees:
            return value * 180 / std::numbers::pi;
        case Scale::Kilo:
            return value / 1000;
        case Scale::Bar:
            return value / 100000;
    }
    return value;
}

// The check comes first so that a leftover throat value is not formatted as if it were a result. A
// p1 of 3456789 Pa, with precision 5 and a decimal comma, reads 34,568.
std::string resultText(const ResultRow& row, const StageRecord& record, char decimalSeparator) {
    if (!hasValue(row, record)) return kNoValueText;
    return formatResult(shownValue(row, record), row.precision, row.exponentDigits,
                        decimalSeparator);
}

// The extra row is the heading, which makes 27 rows for the main sheet and 47 for the additional
// one. The constructor takes rows before columns, while setCell takes the column first.
TextGrid makeResultSheet(ResultSheet sheet) {
    return TextGrid(static_cast<int>(resultRows(sheet).size()) + 1, kFirstStageColumn + 1);
}

// Expects a grid with the heading and one row for each table row, as makeResultSheet gives. The
// loop fills columns 1 to 3 only; column 0 gets just its caption before numberSheet is called.
void layoutResultSheet(TextGrid& grid, ResultSheet sheet) {
    grid.setColumnWidth(0, 35);
    grid.setColumnWidth(1, 225);
    grid.setColumnWidth(2, sheet == ResultSheet::Main ? 75 : 70);
    grid.setColumnWidth(3, 65);
    grid.setCell(0, 0, kNumberCaption);
    grid.setCell(1, 0, kNameCaption);
    grid.setCell(2, 0, kSymbolCaption);
    grid.setCell(3, 0, kUnitCaption);
    const auto rows = resultRows(sheet);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        grid.setCell(1, r, rows[i].name);
        // The blanks become part of the cell text: dHвх.с is stored with seven in front. Look a
        // row up with resultRowOf rather than by comparing cells with the bare symbol.
        grid.setCell(2, r, withBlanks(rows[i].symbolBlanks, rows[i].symbol));
        grid.setCell(3, r, withBlanks(rows[i].unitBlanks, rows[i].unit));
    }
    numberSheet(grid);
}

namespace {

// Formats the values at once, so the cells hold texts and a later change to the record or to the
// separator does not reach them until the column is written again.
void writeColumn(TextGrid& grid, ResultSheet sheet, int column, const StageRecord& record,
                 char decimalSeparator) {
    const auto rows = resultRows(sheet);
    // Rows the sheet has beyond its results are blanked; the others are written over at once.
    for (int r = static_cast<int>(rows.size()) + 1; r < grid.rowCount(); ++r) {
        grid.setCell(column, r, " ");
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        grid.setCell(column, static_cast<int>(i) + 1,
                     resultText(rows[i], record, decimalSeparator));
    }
}

}  // namespace

// Call it while the record still holds this stage: the record is reused from stage to stage, and
// both columns are made from its values at this moment.
void writeStageColumn(TextGrid& mainSheet, TextGrid& additionalSheet, int stage, int stageCount,
                      const StageRecord& record, char decimalSeparator) {
    // Both grids get their size before a cell is written, because a new sheet has a single stage
    // column.
    mainSheet.setColumnCount(stageCount + kFirstStageColumn);
    additionalSheet.setColumnCount(stageCount + kFirstStageColumn);
    // The position is worked out from the count as well as the stage, so calls for one calculation
    // must pass the same stageCount. composeResultsFile finds the cells again through the same
    // function and needs that count too.
    const int column = gridColumnOfStage(stage, stageCount);
    writeColumn(mainSheet, ResultSheet::Main, column, record, decimalSeparator);
    writeColumn(additionalSheet, ResultSheet::Additional, column, record, decimalSeparator);
}

}  // namespace offdesign
