/*
 * Turns a broken expectation into an abort with a message on stderr. checkEffects tests what a
 * reader returned, before or without applying it to a data set, and requireSameSet compares two
 * data sets text by text. Both go through require, so the first mismatch ends the process.
 */
#pragma once
// Invariants that every fuzz target checks; a broken one aborts, which libFuzzer reports.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/cp1251.h"
#include "files/read_outcome.h"
#include "input/input_data.h"
#include "input/stage_row.h"

namespace offdesign::fuzz {

// Unlike assert, this still checks when NDEBUG is defined.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

// Every effect stays inside the sheet, and every text came from cp1251, so it goes back.
inline void checkEffects(const files::ReadOutcome& outcome) {
    // The 11 matches the texts outside the stage table that requireSameSet compares: four of the
    // header and seven of the flow.
    require(outcome.effects.size() <= 11 + static_cast<std::size_t>(kStageRowCount) *
                                               static_cast<std::size_t>(kMaxStageCount),
            "no more effects than a full sheet");
    // Runs whether or not the outcome has an error, so effects gathered before a failure must keep
    // the same rules.
    for (const files::Effect& effect : outcome.effects) {
        const std::string* text = nullptr;
        if (const auto* cell = std::get_if<files::CellAssignment>(&effect)) {
            require(cell->stage >= 1 && cell->stage <= kMaxStageCount,
                    "cell inside the stage columns");
            require(cell->row >= 1 && cell->row <= kStageRowCount, "cell row inside the table");
            text = &cell->text;
        } else {
            text = &std::get<files::FieldAssignment>(effect).text;
        }
        // Encoding fails on a character that cp1251 lacks, so this catches a reader that lets one
        // in.
        require(!files::encodeCp1251(*text).failure, "a text read goes back into cp1251");
        require(text->find('\0') == std::string::npos, "no text read holds a NUL byte");
    }
    if (outcome.error) require(!outcome.error->empty(), "an error has a message");
}

// Compares the texts exactly, so "1.0" and "1" differ. Cells are compared for stages 1 to z only;
// with z = 0 just the header and flow texts count. Set skipImportBlankRows when one set comes from
// the detailed import, which assigns no text to the rows Fpu, dk and e.
inline void requireSameSet(const InputDataSet& a, const InputDataSet& b, int z,
                           bool skipImportBlankRows) {
    require(a.header.project == b.header.project && a.header.workKind == b.header.workKind &&
                a.header.developer == b.header.developer &&
                a.header.turbineType == b.header.turbineType,
            "header texts survive a save and an open");
    require(a.flow.pk == b.flow.pk && a.flow.n0 == b.flow.n0 && a.flow.z == b.flow.z &&
                a.flow.ik == b.flow.ik && a.flow.n == b.flow.n && a.flow.sumdH0 == b.flow.sumdH0 &&
                a.flow.flowRatio == b.flow.flowRatio,
            "flow texts survive a save and an open");
    for (int stage = 1; stage <= z; ++stage) {
        for (int row = 1; row <= kStageRowCount; ++row) {
            if (skipImportBlankRows &&
                (row == static_cast<int>(StageRow::Fpu) || row == static_cast<int>(StageRow::dk) ||
                 row == static_cast<int>(StageRow::e))) {
                continue;
            }
            require(a.stageCell(stage, z, row) == b.stageCell(stage, z, row),
                    "stage cells survive a save and an open");
        }
    }
}

}  // namespace offdesign::fuzz
