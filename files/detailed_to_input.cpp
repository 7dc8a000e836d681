#include "files/detailed_to_input.h"

#include "files/detailed_import.h"
#include "files/input_file_writer.h"
#include "files/read_outcome.h"
#include "input/stage_count.h"

namespace offdesign::files {

ComposedFile convertDetailedToInputFile(std::string_view detailedBytes) {
    const ReadOutcome outcome = readDetailedCalculationFile(detailedBytes);
    if (outcome.error) return {{}, outcome.error};
    InputDataSet data;
    blankStageTable(data);
    applyTo(outcome, data);
    // Without an error the import has checked the count: a whole number of at most
    // kMaxStageCount; a count below 1 writes no stage values, as it read none.
    return composeInputDataFile(data, readStageCount(data.flow.z).stages());
}

}  // namespace offdesign::files
