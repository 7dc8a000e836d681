#pragma once
// What reading a file does to the input sheet, as an ordered list of effects.
//
// The readers never touch the sheet themselves. The session applies the effects in order:
// setting the stage-count field runs its stage-count rule, which resizes and renumbers the
// sheets before any stage cell is written, exactly as if the file had been read into the
// fields line by line. A reading with an error is applied not at all: the error names what
// stopped it, and the document stays as it was.
//
// Applying begins with the stage-table blanking (every stage cell of the
// kBlankedStageColumnCount columns from the last stage on gets " "); the readers assume it and
// write only the cells the file gives.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "input/input_data.h"
#include "input/input_field_id.h"

namespace offdesign::files {

struct FieldAssignment {
    InputField field;
    std::string text;  // UTF-8
    bool operator==(const FieldAssignment&) const = default;
};

struct CellAssignment {
    int stage;         // 1..z of the stage count assigned before it
    int row;           // 1..kStageRowCount
    std::string text;  // UTF-8
    bool operator==(const CellAssignment&) const = default;
};

using Effect = std::variant<FieldAssignment, CellAssignment>;

// What an error refuses: the file (unreadable, not a text), or the stage count it gives.
enum class ReadRefusal { File, StageCountNotAnInteger, StageCountTooLarge };

struct ReadOutcome {
    std::vector<Effect> effects;              // in the order the sheet must take them
    std::optional<std::string> error;         // the message to show after the effects; Russian
    ReadRefusal refusal = ReadRefusal::File;  // of the error, for scripts
};

// A reader's stage count `text`, found on line `line`: its assignment, unless it is a count
// above kMaxStageCount (the sheets are never sized by it), and the error that stops the reading
// when the text is not a whole number or the count too large ("строка 7: ..."). Returns the
// stages whose values the file goes on to give: 0 for a count below 1, or when reading stops.
int readStageCountLine(ReadOutcome& outcome, int line, const std::string& text);

// Applies the effects to a data set (the command-line tool and the tests; the window applies
// them to its fields). The data set's stage columns grow as cells are written, each stage placed
// by the stage count assigned before it; a stage-count assignment only sets the text, as a data
// set has no stage-count rule. Never throws but for
// memory exhaustion.
void applyTo(const ReadOutcome& outcome, InputDataSet& data);

// The stage-table blanking on a data set: " " in rows 1..20 of the kBlankedStageColumnCount
// columns from the last stage on.
void blankStageTable(InputDataSet& data);

}  // namespace offdesign::files
