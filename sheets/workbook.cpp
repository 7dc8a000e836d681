/*
 * Keeps three text grids, the input sheet and two result sheets, and moves the stage table between
 * the input grid and an InputDataSet. A new stage count reshapes the input grid, and the result
 * grids too while resultsFollowCount_ is set. layOutResults clears that flag, so later edits of
 * the count leave the laid-out results alone. Cells are reached either by stage, within a count,
 * or by stored column, whatever the count.
 */
#include "sheets/workbook.h"

#include "input/conversion_messages.h"
#include "input/stage_count.h"
#include "results/result_sheets.h"
#include "results/sheet_numbering.h"
#include "sheets/input_sheet_layout.h"

namespace offdesign {

Workbook::Workbook()
    : input_(makeInputSheet()),
      main_(makeResultSheet(ResultSheet::Main)),
      additional_(makeResultSheet(ResultSheet::Additional)) {}

void Workbook::formShow() {
    layoutInputSheet(input_);
    layoutResultSheet(main_, ResultSheet::Main);
    layoutResultSheet(additional_, ResultSheet::Additional);
}

// Returns a message when the text is refused, and nothing when it is applied or equals the last
// applied text. A refused text changes no grid and is not remembered, so passing it again gives
// the message again.
std::optional<std::string> Workbook::applyStageCountText(std::string_view text) {
    if (text == appliedStageCountText_) return std::nullopt;
    const StageCount count = readStageCount(text);
    if (count.problem == StageCount::Problem::NotAnInteger) {
        return notAnIntegerMessage(text, InputField::Z);
    }
    if (count.problem == StageCount::Problem::TooLarge) return stageCountTooLargeMessage(text);
    // Below 1 the sheets keep their four fixed columns.
    const int z = count.stages();
    applyStageCount(input_, z);
    if (resultsFollowCount_) {
        applyStageCount(main_, z);
        applyStageCount(additional_, z);
    }
    appliedStageCountText_ = std::string(text);
    return std::nullopt;
}

void Workbook::layOutResults(int z) {
    for (TextGrid* sheet : {&main_, &additional_}) {
        // Going from results laid out for 5 stages to 7, say, blanks all kMaxStageCount stage
        // columns first, so no text of the old layout is left among the new; row 0 is spared. With
        // an equal count the cells stay.
        if (!resultsFollowCount_ && sheetStageCount(*sheet) != z) {
            for (int column = kFirstStageColumn; column < kFirstStageColumn + kMaxStageCount;
                 ++column) {
                for (int row = 1; row < sheet->rowCount(); ++row) sheet->setCell(column, row, "");
            }
        }
        applyStageCount(*sheet, z);
    }
    resultsFollowCount_ = false;
}

namespace {

bool insideStageTable(int stage, int stageCount, int row) {
    return stage >= 1 && stage <= stageCount && row >= 1 && row <= kStageRowCount;
}

// Returned by reference for cells outside the table, so it has to outlive the call.
const std::string kNoText;

}  // namespace

const std::string& Workbook::stageCell(int stage, int row) const {
    if (!insideStageTable(stage, stageCount(), row)) return kNoText;
    return input_.cell(gridColumnOfStage(input_, stage), row);
}

bool Workbook::setStageCell(int stage, int row, std::string text) {
    if (!insideStageTable(stage, stageCount(), row)) return false;
    input_.setCell(gridColumnOfStage(input_, stage), row, std::move(text));
    return true;
}

// The count comes from the caller, since the results may be laid out for another count than the
// input sheet has now.
const std::string& Workbook::resultCell(ResultSheet sheet, int stage, int stageCount,
                                        int row) const {
    if (stage < 1 || stage > stageCount) return kNoText;
    const TextGrid& grid = sheet == ResultSheet::Main ? main_ : additional_;
    return grid.cell(gridColumnOfStage(stage, stageCount), row);
}

const std::string& Workbook::storedCell(int column, int row) const {
    return input_.cell(kFirstStageColumn + column, row);
}

std::string Workbook::replaceStoredCell(int column, int row, std::string text) {
    return input_.replaceCell(kFirstStageColumn + column, row, std::move(text));
}

bool Workbook::writeStageTable(const InputDataSet& input) {
    bool changed = false;
    const int columns = static_cast<int>(input.stageColumns.size());
    for (int index = 0; index < columns; ++index) {
        const StageColumnTexts& texts = input.stageColumns[static_cast<size_t>(index)];
        for (int row = 1; row <= kStageRowCount; ++row) {
            const std::string& text = texts[static_cast<size_t>(row - 1)];
            // Equal texts are skipped so that the return value tells whether a cell really
            // changed.
            if (input_.cell(kFirstStageColumn + index, row) == text) continue;
            input_.setCell(kFirstStageColumn + index, row, text);
            changed = true;
        }
    }
    return changed;
}

void Workbook::blankStageTable() {
    for (int column = kFirstStageColumn; column <= kLastBlankedColumn; ++column) {
        // A space is not an empty text: writeStageTable putting "" here later counts it as a
        // change.
        for (int row = 1; row <= kStageRowCount; ++row) input_.setCell(column, row, " ");
    }
}

InputDataSet Workbook::gatherInputData(const HeaderTexts& header, const FlowTexts& flow) const {
    InputDataSet data;
    data.header = header;
    data.flow = flow;
    // Every column is gathered whatever the current count, so texts stored past the last stage are
    // kept.
    data.stageColumns.resize(kMaxStageCount);
    for (int index = 0; index < kMaxStageCount; ++index) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            data.stageColumns[static_cast<size_t>(index)][static_cast<size_t>(row - 1)] =
                input_.cell(kFirstStageColumn + index, row);
        }
    }
    return data;
}

Workbook workbookOf(const InputDataSet& input) {
    Workbook workbook;
    workbook.formShow();
    workbook.applyStageCountText(input.flow.z);
    workbook.writeStageTable(input);
    return workbook;
}

}  // namespace offdesign
