/*
 * Composes the results report in memory, then saves it. The figures are copied from the main sheet
 * as texts, so the file repeats what the sheet shows. saveResultsFile writes to disk only when
 * composing gave no error.
 */
#include "results/results_file.h"

#include "files/head_lines.h"
#include "input/stage_count.h"
#include "results/sheet_numbering.h"

namespace offdesign {
namespace {

constexpr int kFirstCellLine = 12;  // line kFirstCellLine - 1 + r holds sheet row r

std::string resultsCellSubject(int stage, int row) {
    return "Ячейка листа результатов в строке " + std::to_string(row) + " ступени " +
           std::to_string(stage);
}

}  // namespace

files::ComposedFile composeResultsFile(const HeaderTexts& header, const FlowTexts& flow, int z,
                                       const TextGrid& mainSheet) {
    if (z > kMaxStageCount) return {{}, stageCountTooLargeToSaveMessage(z)};
    files::Cp1251LineWriter writer;
    files::writeHeadLines(header, flow, files::InnerSpaces::Keep, writer);
    for (int row = 1; row <= kMainSheetRowCount; ++row) {
        writer.appendLineNumber(kFirstCellLine - 1 + row);
        // Stages run downwards: with z = 3 the line holds stages 3, 2 and 1, and with z = 0 just
        // its number and label.
        for (int stage = z; stage >= 1; --stage) {
            writer.appendValue(mainSheet.cell(gridColumnOfStage(stage, z), row),
                               resultsCellSubject(stage, row));
            writer.appendText(" ");
        }
        writer.appendText(kResultsLineLabels[static_cast<std::size_t>(row - 1)]);
        writer.endLine();
    }
    // The loop tests for no failure; an error met by the writer comes out here.
    return writer.finish();
}

files::SaveOutcome saveResultsFile(const std::filesystem::path& chosen, const HeaderTexts& header,
                                   const FlowTexts& flow, int z, const TextGrid& mainSheet) {
    files::SaveOutcome outcome;
    // Set before composing, so the caller has the final path even when an error is returned.
    outcome.path = files::withForcedExtension(chosen, kResultsFileExtension);
    files::ComposedFile file = composeResultsFile(header, flow, z, mainSheet);
    outcome.error = file.error ? file.error : files::writeFileAtomically(outcome.path, file.bytes);
    return outcome;
}

}  // namespace offdesign
