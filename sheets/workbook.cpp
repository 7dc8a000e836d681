/*
 * Keeps three text grids in step with one stage count: the sheets are made with the object, laid
 * out, given their stage columns, and only then filled with stage texts, the order workbookOf
 * follows. The last accepted count text is stored beside the grids and decides whether a new text
 * does any work. Gathering goes the other way and copies the stage table back into an input data
 * set.
 */
#include "sheets/workbook.h"

#include "input/conversion_messages.h"
#include "input/number_text.h"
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

std::optional<std::string> Workbook::applyStageCountText(std::string_view text) {
    // Texts are compared, not numbers, and the member starts as "1", so a first "1" returns here
    // with every sheet untouched.
    if (text == appliedStageCountText_) return std::nullopt;
    const std::optional<long long> count = parseInteger(text);
    if (!count) return notAnIntegerMessage(text, InputField::Z);
    // Both refusals return before the first sheet is resized and before the text is remembered, so
    // the sheets never disagree on their columns and the same bad text gives its message again.
    if (*count > kMaxStageCount) return stageCountTooLargeMessage(text);
    // Below 1 the sheets keep their four fixed columns; the lower bound keeps the narrowing safe.
    const int z = *count < 0 ? 0 : static_cast<int>(*count);
    applyStageCount(input_, z);
    applyStageCount(main_, z);
    applyStageCount(additional_, z);
    appliedStageCountText_ = std::string(text);
    return std::nullopt;
}

void Workbook::writeStageTable(const InputDataSet& input) {
    const int columns = static_cast<int>(input.stageColumns.size());
    // Columns are grid columns, not stage numbers: with the first at 4, a set of three stage
    // columns fills 4, 5 and 6.
    for (int column = kFirstStageColumn; column < kFirstStageColumn + columns; ++column) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            input_.setCell(column, row, input.stageCell(column, row));
        }
    }
}

void Workbook::blankStageTable() {
    for (int column = kFirstStageColumn; column <= kLastBlankedColumn; ++column) {
        for (int row = 1; row <= kStageRowCount; ++row) input_.setCell(column, row, " ");
    }
}

InputDataSet Workbook::gatherInputData(const HeaderTexts& header, const FlowTexts& flow) const {
    InputDataSet data;
    data.header = header;
    data.flow = flow;
    // The last column is inclusive, hence the - 1 here and the + 1 in the resize, which together
    // give kMaxStageCount columns whatever count is applied.
    const int lastColumn = kFirstStageColumn + kMaxStageCount - 1;
    data.stageColumns.resize(static_cast<size_t>(lastColumn - kFirstStageColumn + 1));
    for (int column = kFirstStageColumn; column <= lastColumn; ++column) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            data.setStageCell(column, row, input_.cell(column, row));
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

std::string stageCountTooLargeMessage(std::string_view text) {
    return "Число ступеней '" + std::string(text) + "' больше допустимого: не более " +
           std::to_string(kMaxStageCount);
}

}  // namespace offdesign
