// Imports arbitrary bytes as a detailed-calculation file; what imports without an error must
// convert to an input data file that opens to the same texts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/detailed_import.h"
#include "files/detailed_to_input.h"
#include "files/input_file_reader.h"
#include "fuzz/fuzz_check.h"
#include "input/stage_count.h"
#include "input/stage_row.h"

// Takes the same bytes along two paths: the import's effects applied directly to a data set, and
// the conversion to an input file that is then read back. The two resulting sets must agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::ReadOutcome outcome = files::readDetailedCalculationFile(bytes);
    fuzz::checkEffects(outcome);
    for (const files::Effect& effect : outcome.effects) {
        if (const auto* cell = std::get_if<files::CellAssignment>(&effect)) {
            // The final comparison skips these three rows, so a value imported into one of them
            // would go unnoticed without this check.
            fuzz::require(cell->row != static_cast<int>(StageRow::Fpu) &&
                              cell->row != static_cast<int>(StageRow::dk) &&
                              cell->row != static_cast<int>(StageRow::e),
                          "the import leaves Fpu, dk and e alone");
        } else {
            const InputField field = std::get<files::FieldAssignment>(effect).field;
            fuzz::require(field != InputField::N && field != InputField::FlowRatio,
                          "the import leaves n and G/G0 alone");
        }
    }

    InputDataSet imported;
    // Both sets are prepared by the same call, so cells that no effect assigns start out equal on
    // the two sides.
    files::blankStageTable(imported);
    files::applyTo(outcome, imported);
    const files::ComposedFile converted = files::convertDetailedToInputFile(bytes);
    // Holds in one direction only: a conversion may also refuse bytes that were imported without
    // an error, and the run then ends below with nothing to compare.
    fuzz::require(converted.error.has_value() || !outcome.error,
                  "a failed import converts to nothing");
    if (converted.error) return 0;

    InputDataSet reopened;
    files::blankStageTable(reopened);
    const files::ReadOutcome again = files::readInputDataFile(converted.bytes);
    fuzz::require(!again.error, "a converted file opens without an error");
    files::applyTo(again, reopened);
    // The count comes from the imported text and sets how many stages are compared. Only text that
    // is not a whole number is ruled out here; other problems with the count pass.
    const StageCount z = readStageCount(imported.flow.z);
    fuzz::require(z.problem != StageCount::Problem::NotAnInteger,
                  "an imported stage count is a whole number");
    // The flow's n and G/G0 are compared too, although the import never assigns them: writing and
    // reopening must leave them as they are in a fresh data set.
    fuzz::requireSameSet(imported, reopened, z.stages(), true);
    return 0;
}
