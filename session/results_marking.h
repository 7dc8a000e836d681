#pragma once
// How the results sheets mark what they show against the input as it stands: the line above
// them, the look of every stage column and the notes of the doubtful cells. The window paints
// them, and so does any other front end.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "session/document.h"

namespace offdesign {

// How a stage column's results look beside the input they belong to.
enum class ColumnLook {
    Plain,       // current, or not results at all
    Stale,       // calculated from another input
    ThisRun,     // written by a run that stopped
    EarlierRun,  // left from a run before the one that stopped
};

// (stage, sheet row) -> what is wrong with the cell, one warning a line.
using CellNotes = std::map<std::pair<int, int>, std::string>;

struct ResultsMarking {
    // The line above both sheets: resultsNotice, and for a stopped run which columns are its
    // own; for current results with warnings, resultsWarningsNotice.
    std::string notice;
    // Element k - 1 for stage k (1 = the first) of the results sheets as they are sized.
    std::vector<ColumnLook> stages;
    // Only current results have doubtful cells: the rows each result warning names.
    CellNotes mainNotes;
    CellNotes additionalNotes;
};

ResultsMarking resultsMarking(const Document& document);

}  // namespace offdesign
