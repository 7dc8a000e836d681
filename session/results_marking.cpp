/*
 * Turns the document's results state into marks for painting: a look for every stage column, a
 * notice line and notes on single cells. The looks are set first, because the notice gains a
 * sentence when a column of the stopped run is among them. Only current results go on to the
 * notes, which are built from the last run's result warnings.
 */
#include "session/results_marking.h"

#include <algorithm>

#include "results/result_sheets.h"
#include "results/sheet_numbering.h"
#include "session/results_notice.h"

namespace offdesign {

ResultsMarking resultsMarking(const Document& document) {
    ResultsMarking marking;
    const ResultsState state = document.resultsState();
    marking.notice = resultsNotice(document);
    const int stageCount = sheetStageCount(document.sheets().mainSheet());
    marking.stages.assign(static_cast<size_t>(stageCount), ColumnLook::Plain);
    for (int stage = 1; stage <= stageCount; ++stage) {
        ColumnLook& look = marking.stages[static_cast<size_t>(stage - 1)];
        if (state == ResultsState::Stale) look = ColumnLook::Stale;
        if (state == ResultsState::Failed) {
            look = document.columnPass(stage) > 0 ? ColumnLook::ThisRun : ColumnLook::EarlierRun;
        }
    }
    if (std::find(marking.stages.begin(), marking.stages.end(), ColumnLook::ThisRun) !=
        marking.stages.end()) {
        marking.notice += " Столбцы этого расчёта — на жёлтом фоне.";
    }
    // resultsNotice is empty for current results, so replacing the notice below loses nothing.
    if (state != ResultsState::Current) return marking;
    marking.notice = resultsWarningsNotice(document);
    for (const ResultWarning& warning : document.lastRun()->resultWarnings) {
        for (const std::string& symbol : warning.rows) {
            for (const ResultSheet sheet : {ResultSheet::Main, ResultSheet::Additional}) {
                const int row = resultRowOf(sheet, symbol);
                // Row 0 means this sheet does not have the symbol.
                if (row == 0) continue;
                CellNotes& notes =
                    sheet == ResultSheet::Main ? marking.mainNotes : marking.additionalNotes;
                // The first warning creates an empty note and later ones add lines: two warnings
                // naming the same row of stage 3 give one note of two lines.
                std::string& note = notes[{warning.stage, row}];
                note += (note.empty() ? "" : "\n") + warning.message;
            }
        }
    }
    return marking;
}

}  // namespace offdesign
