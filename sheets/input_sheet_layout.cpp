#include "sheets/input_sheet_layout.h"

#include <string>

namespace offdesign {

namespace {

constexpr const char* kNumberCaption = "N п/п";  // a Latin N
constexpr int kNameCaptionBlanks = 27;
constexpr const char* kNameCaption = "Наименование параметра";
constexpr const char* kSymbolCaption = "Обозначение";
constexpr const char* kUnitCaption = "Ед. измер.";

std::string withBlanks(int blanks, const char* text) {
    return std::string(static_cast<size_t>(blanks), ' ') + text;
}

}  // namespace

// Name, symbol, blanks before the symbol, unit, blanks before the unit; row 1 first.
const std::array<InputSheetRow, kStageRowCount> kInputSheetRows = {{
    {"Расход в номинальном режиме", "G0", 9, "кг/с", 6},                         // 1
    {"Коэф.скорости сопловой решётки", "Fi01", 8, "-", 9},                       // 2
    {"Коэф.скорости рабочей решётки", "Psi0", 8, "-", 9},                        // 3
    {"Коэф.расхода сопловой решётки", "Myu01", 7, "-", 9},                       // 4
    {"Коэф.расхода рабочей решётки", "Myu02", 7, "-", 9},                        // 5
    {"Абсол. скорость выхода потока из сопловой решётки", "c01", 8, "м/с", 7},   // 6
    {"Относит. скорость выхода потока из рабочей решетки", "w02", 8, "м/с", 7},  // 7
    {"Эквивалентная площадь диафрагменных уплотнений", "Fdu", 8, "кв.м", 6},     // 8
    {"Эквивалентная площадь надбандажного зазора", "Fpu", 8, "кв.м", 6},         // 9
    {"Корневой диаметр ступени", "dk", 9, "м", 8},                               // 10
    {"Средний диаметр сопловой лопатки", "d1", 9, "м", 8},                       // 11
    {"Средний диаметр рабочей лопатки", "d2", 9, "м", 8},                        // 12
    {"Выходная площадь сопловой решетки", "F1", 9, "кв.м", 6},                   // 13
    {"Выходная площадь рабочей решетки", "F2", 9, "кв.м", 6},                    // 14
    {"Парциальность ступени", "e", 10, "-", 9},                                  // 15
    {"Ширина первого ряда рабочих лопаток", "B2", 9, "мм", 7},                   // 16
    {"Высота первого ряда рабочих лопаток", "l2", 9, "мм", 7},                   // 17
    {"Выходной угол сопловой решетки", "alfa1", 7, "град", 6},                   // 18
    {"Выходной угол рабочей решетки", "beta2", 7, "град", 6},                    // 19
    {"Зазор между диафрагмой и диском", "s", 10, "мм", 7},                       // 20
}};

TextGrid makeInputSheet() {
    TextGrid sheet(kInputSheetRowCount, kFirstStageColumn + 1, kStageColumnWidth);
    sheet.setDefaultRowHeight(kInputSheetRowHeight);
    sheet.setRowHeight(kInputSheetTallRow, kInputSheetTallRowHeight);
    return sheet;
}

std::string inputSheetSymbol(int row) {
    if (row < 1 || row > kStageRowCount) return {};
    const InputSheetRow& r = kInputSheetRows[static_cast<size_t>(row - 1)];
    return withBlanks(r.symbolBlanks, r.symbol);
}

std::string inputSheetUnit(int row) {
    if (row < 1 || row > kStageRowCount) return {};
    const InputSheetRow& r = kInputSheetRows[static_cast<size_t>(row - 1)];
    return withBlanks(r.unitBlanks, r.unit);
}

void layoutInputSheet(TextGrid& sheet) {
    for (int column = 0; column < kFirstStageColumn; ++column) {
        sheet.setColumnWidth(column, kInputSheetFixedWidths[static_cast<size_t>(column)]);
    }
    sheet.setCell(0, 0, kNumberCaption);
    sheet.setCell(1, 0, withBlanks(kNameCaptionBlanks, kNameCaption));
    sheet.setCell(2, 0, kSymbolCaption);
    sheet.setCell(3, 0, kUnitCaption);
    for (int row = 1; row <= kStageRowCount; ++row) {
        sheet.setCell(1, row, kInputSheetRows[static_cast<size_t>(row - 1)].name);
        sheet.setCell(2, row, inputSheetSymbol(row));
        sheet.setCell(3, row, inputSheetUnit(row));
    }
    numberSheet(sheet);
}

}  // namespace offdesign
