/*
 * Carries a sweep from the typed ranges to the document. sweepModesOf expands the ranges into
 * modes, sweepJob freezes those modes with a copy of the input and its revision, and runSweepJob
 * or sweepSteps calculates from the job alone, without touching the document. acceptSweep then
 * stores the result under the job's revision, so a sweep whose input has since changed can be told
 * from a current one.
 */
#include "session/sweep_command.h"

#include <algorithm>

#include "calc/input_warnings.h"
#include "input/number_text.h"

namespace offdesign {

SweepJob sweepJob(const Document& document, std::vector<OperatingMode> modes, HeldState held,
                  SweepMethod method) {
    SweepJob job;
    job.method = method;
    job.input = document.input();
    job.inputRevision = document.inputRevision();
    job.held = held;
    job.decimalSeparator = document.decimalSeparator();
    // Must come before the next line, which moves the modes away.
    job.warnings = sweepWarnings(job.input, modes, job.decimalSeparator);
    job.modes = std::move(modes);
    return job;
}

SweepModesMade sweepModesOf(const ModeRange& flow, const std::optional<ModeRange>& speed,
                            const std::optional<ModeRange>& exitPressure) {
    SweepModesMade made;
    std::vector<double> values[3];
    const struct {
        const char* name;
        // The order here must match the arguments of sweepModes below, as values[i] is filled by
        // position. Only flow is required; a missing range leaves its list empty and does not
        // change the count.
        const std::optional<ModeRange> range;
    } ranges[] = {{"G/G0", flow}, {"n", speed}, {"Pk", exitPressure}};
    // The product is kept as a double so that large ranges cannot wrap an integer, and it is
    // checked before the combinations are built: 50 flow ratios and 20 speeds make 1000 modes.
    double count = 1;
    for (size_t i = 0; i < std::size(ranges); ++i) {
        if (!ranges[i].range) continue;
        const ModeRange& range = *ranges[i].range;
        RangeValues rangeMade = rangeValues(range.from, range.to, range.step);
        if (rangeMade.error) {
            made.refusal = std::string(ranges[i].name) + ": " + *rangeMade.error;
            return made;
        }
        values[i] = std::move(rangeMade.values);
        count *= static_cast<double>(values[i].size());
    }
    if (count > static_cast<double>(kMaxSweepModes)) {
        made.refusal = "Режимы: больше " + std::to_string(kMaxSweepModes) + " режимов";
        return made;
    }
    made.modes = sweepModes(values[0], values[1], values[2]);
    return made;
}

namespace {

SweepOptions sweepOptions(const SweepJob& job, unsigned threadCount,
                          const SweepProgress& progress) {
    SweepOptions options;
    options.threads = threadCount;
    options.held = job.held;
    options.method = job.method;
    options.progress = progress;
    options.decimalSeparator = job.decimalSeparator;
    return options;
}

}  // namespace

SweepResult runSweepJob(const SweepJob& job, unsigned threadCount, const std::atomic<bool>& cancel,
                        const SweepProgress& progress) {
    return runSweep(job.input, job.modes, cancel, sweepOptions(job, threadCount, progress));
}

SweepSteps sweepSteps(const SweepJob& job, const SweepProgress& progress) {
    // One thread and no cancel flag, unlike runSweepJob; the other options are the same because
    // both go through sweepOptions.
    return SweepSteps(job.input, job.modes, sweepOptions(job, 1, progress));
}

CommandOutcome acceptSweep(Document& document, const SweepJob& job, SweepResult result) {
    CommandOutcome outcome;
    // A failed base mode sets the status, but the sweep is still stored below, replacing the
    // previous one.
    if (result.baseFailure) {
        outcome.status = CommandOutcome::Status::Failed;
        outcome.message = *result.baseFailure;
    }
    const auto notRun = std::count_if(result.modes.begin(), result.modes.end(),
                                      [](const ModeResult& m) { return !m.ran; });
    // The status is left as it was, so an incomplete sweep is accepted with a message, such as "3
    // из 10". A base failure keeps its own message instead.
    if (notRun > 0 && !result.baseFailure) {
        outcome.message = "Не рассчитано режимов: " + std::to_string(notRun) + " из " +
                          std::to_string(result.modes.size()) + " (расчёт отменён)";
    }
    LastSweep sweep;
    sweep.input = job.input;
    sweep.inputRevision = job.inputRevision;
    // The charts, like the count above, read the result and so must be made before it is moved.
    // They use the document's separator as it is now, not the job's.
    sweep.charts = sweepCharts(result, document.decimalSeparator());
    sweep.result = std::move(result);
    document.setSweep(std::move(sweep));
    return outcome;
}

std::vector<std::string> sweepWarnings(const InputDataSet& input,
                                       const std::vector<OperatingMode>& modes,
                                       char decimalSeparator) {
    std::vector<std::string> messages;
    const auto add = [&](const InputWarning& warning) {
        // Modes often repeat the same warning, so one with identical text is added once.
        if (std::find(messages.begin(), messages.end(), warning.message) == messages.end())
            messages.push_back(warning.message);
    };
    // Holds the flow texts alone, everything else being default, so the check run for each mode
    // does not go over the stage table again.
    InputDataSet flowOnly;
    flowOnly.flow = input.flow;
    // A mode's G/G0, n or Pk as the window writes a number, so that a step's rounding shows as
    // the value typed.
    for (const OperatingMode& mode : modes) {
        flowOnly.flow.flowRatio = generalNumberText(mode.flowRatio, decimalSeparator);
        if (mode.speed) flowOnly.flow.n = generalNumberText(*mode.speed, decimalSeparator);
        if (mode.exitPressure)
            flowOnly.flow.pk = generalNumberText(*mode.exitPressure, decimalSeparator);
        for (const InputWarning& warning : checkInputData(flowOnly, decimalSeparator)) add(warning);
    }
    for (const InputWarning& warning : checkInputData(input, decimalSeparator)) {
        // Warnings tied to a field are dropped here, since the flow fields were checked above with
        // the modes' values in place of the typed ones.
        if (!warning.place.field) add(warning);
    }
    return messages;
}

}  // namespace offdesign
