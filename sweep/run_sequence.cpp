#include "sweep/run_sequence.h"

#include "calc/calculation.h"

namespace offdesign {

void RunSequence::beginFrom(const RunStart& start) { last_ = start; }

CylinderRun RunSequence::once(const InputDataSet& data, const RunStart* from) {
    ++runs_;
    RecordCollector collector;
    RunStart reached;
    const CalculationOutcome outcome =
        method_ == SweepMethod::Exact ? runCalculation(data, collector, limits_, &reached)
                                      : runWarmCalculation(data, collector, from, reached, limits_);
    CylinderRun run = cylinderRunOf(outcome, collector, data.flow);
    if (run.cylinder) last_ = std::move(reached);
    return run;
}

CylinderRun RunSequence::run(const InputDataSet& data) {
    if (method_ == SweepMethod::Exact || last_.passes.empty()) return once(data, nullptr);
    CylinderRun run = once(data, &last_);
    // A start from a mode far from this one can lead an iteration astray where the method's own
    // guesses would not: a failed run is repeated from those guesses before it counts as failed.
    if (run.error) run = once(data, nullptr);
    return run;
}

}  // namespace offdesign
