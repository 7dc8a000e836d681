/*
 * Gathers what a calculation reports stage by stage into one cylinder in flow order. runCylinder
 * passes a RecordCollector to the calculation as its observer, and cylinderRunOf then turns the
 * outcome into either an error or the collected records.
 */
#include "calc/cylinder_records.h"

#include "calc/calculation_inputs.h"

namespace offdesign {

// With three stages, index 1 gives stages[2].p0 and index 2 gives exitPressure.
double CylinderRecords::stageExitPressure(int index) const {
    const size_t next = static_cast<size_t>(index) + 1;
    return next < stages.size() ? stages[next].p0 : exitPressure;
}

double CylinderRecords::stageExitEnthalpy(int index) const {
    const size_t next = static_cast<size_t>(index) + 1;
    return next < stages.size() ? stages[next].i0 : exitEnthalpy;
}

void RecordCollector::stageCalculated(int stage, int stageCount, const StageRecord& record) {
    // A later pass overwrites the record of an earlier one, and the key makes the order of the
    // reports irrelevant.
    latest_[stage] = record;
    stageCount_ = stageCount;
    if (forward_) forward_->stageCalculated(stage, stageCount, record);
}

std::optional<CylinderRecords> RecordCollector::cylinder(const FlowTexts& flow) const {
    if (stageCount_ < 1) return std::nullopt;
    CylinderRecords cylinder;
    try {
        const FlowData data = readFlowData(flow);
        cylinder.exitPressure = data.p2.value();
        cylinder.exitEnthalpy = data.iexit.value();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    for (int stage = 1; stage <= stageCount_; ++stage) {
        const auto found = latest_.find(stage);
        // A gap in the stages voids the whole cylinder, since each stage's exit is read from its
        // neighbour.
        if (found == latest_.end()) return std::nullopt;
        cylinder.stages.push_back(found->second);
    }
    return cylinder;
}

CylinderRun cylinderRunOf(const CalculationOutcome& outcome, const RecordCollector& collector,
                          const FlowTexts& flow) {
    CylinderRun run;
    // Checked before the collector is asked, because a failed run may still have left records
    // there.
    if (outcome.error) {
        run.error = outcome.error;
        run.errorKind = outcome.errorKind;
        run.errorStage = outcome.errorStage;
        run.beyondLimitLoad = outcome.beyondLimitLoad;
        return run;
    }
    run.cylinder = collector.cylinder(flow);
    // Turning an empty cylinder into an error ensures that a returned run holds one or the other.
    if (!run.cylinder) {
        run.error = "Расчёт не дал ни одной ступени";
        run.errorKind = ErrorKind::InvalidOperation;
    }
    return run;
}

CylinderRun runCylinder(const InputDataSet& input, const IterationLimits& limits) {
    RecordCollector collector;
    const CalculationOutcome outcome = runCalculation(input, collector, limits);
    return cylinderRunOf(outcome, collector, input.flow);
}

}  // namespace offdesign
