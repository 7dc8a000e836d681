#pragma once
// "Рассчитать": the calculation of the document's input, each converged stage written into both
// results sheets as the run reports it.

#include "session/command_outcome.h"
#include "session/document.h"

namespace offdesign {

// Runs the calculation on the input as it stands. The warnings of its input come with the
// outcome, done or failed; those of its results when it completed. A failed run keeps what it wrote
// (and the columns it did not reach keep what an earlier run wrote); the document marks the results
// as failed, and the outcome names the text that did not convert, or the stage and pass the run
// stopped in; after input warnings its message ends with them as the likely cause.
CommandOutcome calculate(Document& document);

// For a run that failed after warnings of its input: the sentence that names them as the likely
// cause (the run's own message names where the arithmetic gave up, which is seldom where the
// impossible value was typed); empty without warnings.
std::string likelyCauseOfFailure(const std::vector<InputWarning>& warnings);

}  // namespace offdesign
