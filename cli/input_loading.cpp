/*
 * Builds the input data set a command works on, from a built-in example or from a file. A file's
 * bytes are read whole, parsed and applied to a data set whose stage table was blanked first. Read
 * and parse failures are printed here, and the caller just gets nothing.
 */
#include "cli/input_loading.h"

#include <cstdio>

#include "files/input_file_reader.h"
#include "files/read_outcome.h"
#include "files/text_file_io.h"
#include "input/input_field.h"
#include "sheets/examples.h"

namespace offdesign::cli {

std::optional<InputDataSet> loadInputFile(const std::string& name) {
    const files::FileContent content = files::readWholeFile(name);
    if (content.error) {
        std::fprintf(stderr, "%s\n", content.error->c_str());
        return std::nullopt;
    }
    InputDataSet data;
    // Has to come before applyTo: blanking afterwards would wipe the stage values taken from the
    // file.
    files::blankStageTable(data);
    const files::ReadOutcome outcome = files::readInputDataFile(content.bytes);
    files::applyTo(outcome, data);
    if (outcome.error) {
        std::fprintf(stderr, "%s\n", outcome.error->c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<InputDataSet> loadInput(const std::optional<std::string>& file, int example,
                                      char decimalSeparator) {
    // An example takes precedence if a file is given as well; inputChosen is the check that
    // rejects such a pair.
    if (example != 0) {
        // As a freshly started window shows the example: the header fields' start texts with
        // the example's turbine type.
        InputDataSet data = exampleInputData(example, decimalSeparator);
        for (const InputField field :
             {InputField::Project, InputField::WorkKind, InputField::Developer}) {
            data.text(field) = inputField(field).textAtStart;
        }
        return data;
    }
    // With neither source the result is empty and no message is printed.
    if (!file) return std::nullopt;
    return loadInputFile(*file);
}

}  // namespace offdesign::cli
