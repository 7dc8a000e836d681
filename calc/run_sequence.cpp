#include "calc/run_sequence.h"

#include "calc/calculation.h"

namespace offdesign {

void RunSequence::beginFrom(const RunStart& start) { last_ = start; }

CylinderRun RunSequence::warmRun(const InputDataSet& data, const RunStart* from) {
    ++runs_;
    RecordCollector collector;
    RunStart reached;
    const CalculationOutcome outcome = runWarmCalculation(data, collector, from, reached, limits_);
    CylinderRun run;
    if (outcome.error) {
        run.error = outcome.error;
        return run;
    }
    run.cylinder = collector.cylinder(data.flow);
    if (!run.cylinder) {
        run.error = "Расчёт не дал ни одной ступени";
        return run;
    }
    last_ = std::move(reached);
    return run;
}

CylinderRun RunSequence::run(const InputDataSet& data) {
    if (method_ == SweepMethod::Exact) {
        ++runs_;
        return runCylinder(data, limits_);
    }
    if (last_.passes.empty()) return warmRun(data, nullptr);
    CylinderRun run = warmRun(data, &last_);
    // A start from a mode far from this one can lead an iteration astray where the method's own
    // guesses would not: a failed run is repeated from those guesses before it counts as failed.
    if (run.error) run = warmRun(data, nullptr);
    return run;
}

}  // namespace offdesign
