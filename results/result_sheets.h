#pragma once
// The main (26 rows) and additional (46 rows) results sheets: their captions, their number
// formats and the output step that writes one stage column from the stage working record.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calc/stage_record.h"
#include "results/text_grid.h"

namespace offdesign {

enum class Scale { None, Degrees, Kilo, Bar };  // rad -> deg, J -> kJ and W -> kW, Pa -> bar

// When a row has a value: the throat (critical) state of a row exists only while that row is
// choked; the record keeps whatever an earlier stage or iteration left there otherwise.
enum class RowValue { Always, WhenNozzleChoked, WhenRotorChoked };

struct ResultRow {
    const char* name;
    const char* symbol;
    int symbolBlanks;  // blanks stored before the symbol
    const char* unit;
    int unitBlanks;      // blanks stored before the unit
    int precision;       // P of the result number format
    int exponentDigits;  // D
    Scale scale;
    double StageRecord::*quantity;
    RowValue value = RowValue::Always;
};

inline constexpr int kMainSheetRowCount = 26;
inline constexpr int kAdditionalSheetRowCount = 46;

extern const std::array<ResultRow, kMainSheetRowCount> kMainSheetRows;
extern const std::array<ResultRow, kAdditionalSheetRowCount> kAdditionalSheetRows;

enum class ResultSheet { Main, Additional };

std::span<const ResultRow> resultRows(ResultSheet sheet);

// The sheet row (1 = the first after the heading) of the row whose symbol is `symbol`; 0 for
// none.
int resultRowOf(ResultSheet sheet, std::string_view symbol);

// Whether the row has a value for the record (a throat state only while its row is choked).
bool hasValue(const ResultRow& row, const StageRecord& record);

// The row's quantity in the unit the sheet shows.
double shownValue(const ResultRow& row, const StageRecord& record);

// The text the sheets show for a row without a value.
inline constexpr const char* kNoValueText = "—";

// The cell text of a row for a record: kNoValueText when it has no value.
std::string resultText(const ResultRow& row, const StageRecord& record, char decimalSeparator);

// An empty sheet of the right size: header row, one stage column.
TextGrid makeResultSheet(ResultSheet sheet);

// Lays the sheet out when the window is shown: column widths, header row, names, symbols and
// units with their leading blanks, then the sheet numbering.
void layoutResultSheet(TextGrid& grid, ResultSheet sheet);

// The output step for stage `stage` of `stageCount`: both sheets get z + 4 columns, the stage's
// column of each is blanked and then written row by row.
void writeStageColumn(TextGrid& mainSheet, TextGrid& additionalSheet, int stage, int stageCount,
                      const StageRecord& record, char decimalSeparator);

}  // namespace offdesign
