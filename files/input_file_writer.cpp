/*
 * Composes the whole file in memory, head lines first and then one line per stage-table row, and
 * hands the bytes to the atomic writer only if composing succeeded.
 */
#include "files/input_file_writer.h"

#include "files/head_lines.h"
#include "files/input_file_format.h"
#include "input/stage_count.h"

namespace offdesign::files {

ComposedFile composeInputDataFile(const InputDataSet& data, int z) {
    if (z > kMaxStageCount) return {{}, stageCountTooLargeToSaveMessage(z)};
    Cp1251LineWriter writer;
    writeHeadLines(data.header, data.flow, InnerSpaces::Refuse, writer);
    for (int row = 1; row <= kStageRowCount; ++row) {
        writer.appendLineNumber(stageRowFileLine(row));
        // Last stage first: with z = 3 the row holds stages 3, 2, 1, which the reader takes from
        // fields 2, 3, 4.
        for (int stage = z; stage >= 1; --stage) {
            appendSpacelessValue(data.stageCell(stage, z, row), stageCellSubject(stage, row),
                                 writer);
            // Written after an empty value too, so that later values keep their field positions.
            writer.appendText(" ");
        }
        writer.appendText(stageRow(row).fileLabel);
        writer.endLine();
    }
    return writer.finish();
}

SaveOutcome saveInputDataFile(const std::filesystem::path& chosen, const InputDataSet& data,
                              int z) {
    SaveOutcome outcome;
    outcome.path = withForcedExtension(chosen, input_file::kExtension);
    ComposedFile file = composeInputDataFile(data, z);
    outcome.error = file.error ? file.error : writeFileAtomically(outcome.path, file.bytes);
    return outcome;
}

}  // namespace offdesign::files
