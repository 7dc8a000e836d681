#include "files/detailed_to_input.h"

#include "files/detailed_import.h"
#include "files/input_file_writer.h"
#include "files/read_outcome.h"
#include "input/number_text.h"

namespace offdesign::files {

ComposedFile convertDetailedToInputFile(std::string_view detailedBytes) {
    const ReadOutcome outcome = readDetailedCalculationFile(detailedBytes);
    if (outcome.error) return {{}, outcome.error};
    InputDataSet data;
    blankStageTable(data);
    applyTo(outcome, data);
    // Without an error the import has checked the count: a whole number of at most
    // kMaxStageCount.
    const long long z = parseInteger(data.flow.z).value_or(0);
    return composeInputDataFile(data, static_cast<int>(z < 0 ? 0 : z));
}

}  // namespace offdesign::files
