#pragma once
// The three sheets of the window as text stores, and the operations every command shares on
// them: the layout on show, the stage-count rule, the stage-table blanking and gathering the
// input data set. The window shows these stores; nothing here knows about windows.

#include <optional>
#include <string>
#include <string_view>

#include "input/input_data.h"
#include "results/result_sheets.h"
#include "results/sheet_numbering.h"
#include "results/text_grid.h"

namespace offdesign {

inline constexpr int kMainSheetGridRows = 27;        // heading + 26 results
inline constexpr int kAdditionalSheetGridRows = 47;  // heading + 46 results

class Workbook {
  public:
    // All three sheets with 5 columns (one stage column) and no texts; the stage count text
    // is "1", the text the stage-count field holds at start.
    Workbook();

    TextGrid& inputSheet() { return input_; }  // the stage table
    const TextGrid& inputSheet() const { return input_; }
    TextGrid& mainSheet() { return main_; }
    const TextGrid& mainSheet() const { return main_; }
    TextGrid& additionalSheet() { return additional_; }
    const TextGrid& additionalSheet() const { return additional_; }

    // The layout when the window is shown: captions, widths and numbering of all three sheets.
    void formShow();

    // The stage-count rule for a new text of the stage-count field. The text is converted to a
    // whole number z and the sheets get z + 4 columns with the stage headings z ... 1; a z below
    // 1 leaves the four fixed columns and no stage column. The results sheets follow only until
    // a run has written them: from then on they keep the columns and numbers of the run (see
    // layOutResults), so that a column never shows one stage's results under another's number.
    // Returns the message to show when the text is refused, and then no sheet changes: a text
    // that is not a whole number ("'x' is not a valid integer value") or a count above
    // kMaxStageCount (a count that large would size the sheets beyond what they can hold).
    // The same text as the last applied one runs nothing, so the headings are not rewritten.
    std::optional<std::string> applyStageCountText(std::string_view text);
    const std::string& appliedStageCountText() const { return appliedStageCountText_; }

    // The results sheets laid out for a run of z stages, which follow the stage count no more.
    // Columns left from a run of another stage count are emptied: under the new numbering they
    // would stand for other stages.
    void layOutResults(int z);

    // The stage count the sheets show (0: no stage column).
    int stageCount() const { return sheetStageCount(input_); }
    // The text of row 1..kStageRowCount of stage 1..stageCount() in the stage table; an empty
    // text for any other place.
    const std::string& stageCell(int stage, int row) const;
    // Sets it; false (and nothing set) for a place the stage table does not show.
    bool setStageCell(int stage, int row, std::string text);
    // The text of row 1.. of stage 1..stageCount of a results sheet, placed as a run of
    // `stageCount` stages writes it.
    const std::string& resultCell(ResultSheet sheet, int stage, int stageCount, int row) const;

    // A cell of the stage table by its column from the last stage on (InputDataSet::stageColumns
    // index: 0 is the last stage), shown or not; rows 1 to kStageRowCount.
    const std::string& storedCell(int column, int row) const;
    // Sets it and gives back the text it held.
    std::string replaceStoredCell(int column, int row, std::string text);

    // Writes the set's stage cells into the stage table: every stage column the set holds, shown
    // or not, rows 1 to kStageRowCount. The stage count and the other cells are not touched.
    // Returns whether a cell changed.
    bool writeStageTable(const InputDataSet& input);

    // Writes " " into every cell of the stage table's grid columns kFirstStageColumn to
    // kLastBlankedColumn, rows 1 to kStageRowCount, whatever the column count is.
    void blankStageTable();

    // The input data set of the given header and flow texts and of every stage column the stage
    // table can hold (kMaxStageCount from the last stage on), shown or not.
    InputDataSet gatherInputData(const HeaderTexts& header, const FlowTexts& flow) const;

  private:
    TextGrid input_;
    TextGrid main_;
    TextGrid additional_;
    std::string appliedStageCountText_ = "1";
    bool resultsFollowCount_ = true;
};

// The workbook laid out as when the window is shown, with the set's stage count applied (a count
// the sheets refuse leaves one stage column) and its stage cells written.
Workbook workbookOf(const InputDataSet& input);

}  // namespace offdesign
