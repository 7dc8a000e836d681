/*
 * Creates the stage table's grid and fills its fixed left columns. makeInputSheet sets the size
 * and row heights; layoutInputSheet later writes widths, heading and captions into rows 0 to 20,
 * so it needs a grid of at least that size.
 */
#include "sheets/input_sheet_layout.h"

#include <string>

namespace offdesign {

namespace {

constexpr const char* kNumberCaption = "N п/п";  // a Latin N
constexpr int kNameCaptionBlanks = 27;
constexpr const char* kNameCaption = "Наименование параметра";
constexpr const char* kSymbolCaption = "Обозначение";
constexpr const char* kUnitCaption = "Ед. измер.";

// The count must not be negative: the cast to size_t would turn -1 into an enormous length.
std::string withBlanks(int blanks, std::string_view text) {
    return std::string(static_cast<size_t>(blanks), ' ').append(text);
}

}  // namespace

TextGrid makeInputSheet() {
    TextGrid sheet(kInputSheetRowCount, kFirstStageColumn + 1, kStageColumnWidth);
    sheet.setDefaultRowHeight(kInputSheetRowHeight);
    sheet.setRowHeight(kInputSheetTallRow, kInputSheetTallRowHeight);
    return sheet;
}

std::string inputSheetSymbol(int row) {
    // Tested before stageRow is called, so that the heading row 0 and rows past 20 never reach it.
    if (row < 1 || row > kStageRowCount) return {};
    const StageRowInfo& r = stageRow(row);
    return withBlanks(r.symbolBlanks, r.symbol);
}

std::string inputSheetUnit(int row) {
    if (row < 1 || row > kStageRowCount) return {};
    const StageRowInfo& r = stageRow(row);
    return withBlanks(r.unitBlanks, r.unit);
}

void layoutInputSheet(TextGrid& sheet) {
    // Sets the widths of columns 0 to 3 only; the stage columns from 4 on keep the default width
    // given in makeInputSheet.
    for (int column = 0; column < kFirstStageColumn; ++column) {
        sheet.setColumnWidth(column, kInputSheetFixedWidths[static_cast<size_t>(column)]);
    }
    sheet.setCell(0, 0, kNumberCaption);
    sheet.setCell(1, 0, withBlanks(kNameCaptionBlanks, kNameCaption));
    sheet.setCell(2, 0, kSymbolCaption);
    sheet.setCell(3, 0, kUnitCaption);
    for (int row = 1; row <= kStageRowCount; ++row) {
        sheet.setCell(1, row, std::string(stageRow(row).name));
        sheet.setCell(2, row, inputSheetSymbol(row));
        sheet.setCell(3, row, inputSheetUnit(row));
    }
    numberSheet(sheet);
}

}  // namespace offdesign
