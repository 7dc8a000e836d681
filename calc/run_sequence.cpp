#include "calc/run_sequence.h"

#include "calc/calculation.h"

namespace offdesign {

void RunSequence::beginFrom(const RunStart& start) { last_ = start; }

CylinderRun RunSequence::run(const InputDataSet& data) {
    ++runs_;
    if (method_ == SweepMethod::Exact) return runCylinder(data, limits_);
    RecordCollector collector;
    RunStart reached;
    const CalculationOutcome outcome = runWarmCalculation(
        data, collector, last_.passes.empty() ? nullptr : &last_, reached, limits_);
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

}  // namespace offdesign
