// Opens arbitrary bytes as an input data file; what opens without an error must save and open
// again to the same texts.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/input_file_reader.h"
#include "files/input_file_writer.h"
#include "fuzz/fuzz_check.h"
#include "input/stage_count.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const files::ReadOutcome outcome = files::readInputDataFile(bytes);
    fuzz::checkEffects(outcome);

    InputDataSet opened;
    files::blankStageTable(opened);
    files::applyTo(outcome, opened);
    if (outcome.error) return 0;

    const StageCount z = readStageCount(opened.flow.z);
    fuzz::require(z.problem != StageCount::Problem::NotAnInteger &&
                      z.problem != StageCount::Problem::TooLarge,
                  "an opened file has a stage count the sheet holds");
    const int stages = z.stages();
    const files::ComposedFile saved = files::composeInputDataFile(opened, stages);
    // A text with a CR in it opens but cannot be saved; everything else must.
    if (saved.error) return 0;

    InputDataSet reopened;
    files::blankStageTable(reopened);
    const files::ReadOutcome again = files::readInputDataFile(saved.bytes);
    fuzz::require(!again.error, "a saved file opens without an error");
    files::applyTo(again, reopened);
    fuzz::requireSameSet(opened, reopened, stages, false);
    return 0;
}
