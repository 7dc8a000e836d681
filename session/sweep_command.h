#pragma once
// "Характеристики...": the document's input calculated at many operating modes. The sweep runs
// apart from the document (the window runs it on a thread of its own while the document stays
// with the window): a job takes a copy of the input, runs, and its result is then handed back.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "session/command_outcome.h"
#include "session/document.h"
#include "sweep/sweep.h"

namespace offdesign {

struct SweepJob {
    InputDataSet input;  // the document's input when the job was made
    std::uint64_t inputRevision = 0;
    std::vector<OperatingMode> modes;
    HeldState held = HeldState::Inlet;
    // Warm-started runs along each curve, or every mode by the exact method (each mode then
    // equals a single run of its data set).
    SweepMethod method = SweepMethod::Warm;
    char decimalSeparator = '.';  // of the numbers in the messages: the document's
    // The plainly impossible values of every mode's data set, each once (see sweepWarnings).
    std::vector<std::string> warnings;
};

// A range of a mode quantity as the characteristics' dialog takes it: from, to, step.
struct ModeRange {
    double from = 0, to = 0, step = 0;
};

struct SweepModesMade {
    std::vector<OperatingMode> modes;
    std::optional<std::string> refusal;  // "G/G0: Шаг диапазона не может быть нулевым"
};

// Every G/G0 of `flow` at every n of `speed` and Pk of `exitPressure` (the data set's own n and
// Pk where a range is not given), in sweepModes's order. Refused: a range that rangeValues
// refuses, named by its quantity, or more than kMaxSweepModes modes in all.
SweepModesMade sweepModesOf(const ModeRange& flow, const std::optional<ModeRange>& speed,
                            const std::optional<ModeRange>& exitPressure);

SweepJob sweepJob(const Document& document, std::vector<OperatingMode> modes, HeldState held,
                  SweepMethod method = SweepMethod::Warm);

// Runs the job's modes: `threadCount` 0 takes the machine's hardware threads; setting `cancel`
// stops the sweep from starting further modes. Touches no document.
SweepResult runSweepJob(const SweepJob& job, unsigned threadCount, const std::atomic<bool>& cancel,
                        const SweepProgress& progress = {});

// The job's modes one at a time on the caller's thread (sweep/sweep.h SweepSteps), the
// same result as runSweepJob; the steps keep their own copy of the job's input and modes.
SweepSteps sweepSteps(const SweepJob& job, const SweepProgress& progress = {});

// Keeps the result in the document with its charts. Done, with a remark when the sweep was
// cancelled ("Не рассчитано режимов: 12 из 100"); the job's input may since have changed, and
// the document then shows the sweep as stale.
CommandOutcome acceptSweep(Document& document, const SweepJob& job, SweepResult result);

// The warnings of every mode's data set, each once, in the order they first appear: the modes
// differ only in G/G0, n and Pk, so the stage table is checked once and each mode's flow data
// apart (a negative flow of a range is named as the mode's text gives it).
std::vector<std::string> sweepWarnings(const InputDataSet& input,
                                       const std::vector<OperatingMode>& modes,
                                       char decimalSeparator = '.');

}  // namespace offdesign
