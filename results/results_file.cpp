/*
 * Builds the results report in memory and saves it in one step. The composer writes the head
 * lines, then one line per row of the main sheet, taking cell texts as they stand, and the save
 * function passes the bytes on only if composing gave no error.
 */
#include "results/results_file.h"

#include "files/head_lines.h"
#include "files/stage_count.h"

namespace offdesign {
namespace {

constexpr int kFirstCellLine = 12;  // line kFirstCellLine - 1 + r holds sheet row r

// Names a cell in error messages by stage, not by grid column: with z = 3, column 4 is stage 3 and
// column 6 is stage 1.
std::string resultsCellSubject(int gridColumn, int row, int z) {
    return "Ячейка листа результатов в строке " + std::to_string(row) + " ступени " +
           std::to_string(z + kFirstStageColumn - gridColumn);
}

}  // namespace

files::ComposedFile composeResultsFile(const HeaderTexts& header, const FlowTexts& flow, int z,
                                       const TextGrid& mainSheet) {
    if (z > kMaxStageCount) return {{}, files::stageCountTooLargeToSaveMessage(z)};
    files::Cp1251LineWriter writer;
    files::writeHeadLines(header, flow, files::InnerSpaces::Keep, writer);
    for (int row = 1; row <= kMainSheetRowCount; ++row) {
        // Row 1 gives line number 12 and row 26 gives 37.
        writer.appendLineNumber(kFirstCellLine - 1 + row);
        for (int column = kFirstStageColumn; column < kFirstStageColumn + z; ++column) {
            writer.appendValue(mainSheet.cell(column, row), resultsCellSubject(column, row, z));
            writer.appendText(" ");
        }
        writer.appendText(kResultsLineLabels[static_cast<std::size_t>(row - 1)]);
        writer.endLine();
    }
    return writer.finish();
}

files::SaveOutcome saveResultsFile(const std::filesystem::path& chosen, const HeaderTexts& header,
                                   const FlowTexts& flow, int z, const TextGrid& mainSheet) {
    files::SaveOutcome outcome;
    outcome.path = files::withForcedExtension(chosen, kResultsFileExtension);
    files::ComposedFile file = composeResultsFile(header, flow, z, mainSheet);
    // A composing error skips the write, so the chosen path stays untouched; the outcome still
    // carries the path.
    outcome.error = file.error ? file.error : files::writeFileAtomically(outcome.path, file.bytes);
    return outcome;
}

}  // namespace offdesign
