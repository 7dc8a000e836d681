#pragma once
// The stage records of a whole cylinder after a run, in the order of the flow, and the exit
// state of each stage: what the diagrams and the characteristics read.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/limit_load.h"
#include "calc/stage_record.h"
#include "input/input_data.h"

namespace offdesign {

struct CylinderRecords {
    // stages[0] is the first stage of the cylinder (stage 1), back() the last (stage z); each is
    // the record the last pass reported, unchanged.
    std::vector<StageRecord> stages;
    // The cylinder's exit state from the flow data: Pk x 100000 Pa and ik x 1000 J/kg, the
    // values every pass starts its march from.
    double exitPressure = 0;
    double exitEnthalpy = 0;

    int stageCount() const { return static_cast<int>(stages.size()); }
    // Exit state (p2, iexit) of stage `index` (0 = first stage) as the calculation used it. The
    // records reach the observer with p2 and iexit already moved on to the stage's inlet, so the
    // exit of a stage is the static inlet state (p0, i0) of the stage behind it, and for the last
    // stage the cylinder's exit state. Pa and J/kg.
    double stageExitPressure(int index) const;
    double stageExitEnthalpy(int index) const;
};

// Keeps the latest record of every stage while a run reports its stages, and passes every
// report on to `forward` (the sheets' writer, say) when one is given; `forward` must outlive it.
class RecordCollector final : public CalculationObserver {
  public:
    explicit RecordCollector(CalculationObserver* forward = nullptr) : forward_(forward) {}

    void stageCalculated(int stage, int stageCount, const StageRecord& record) override;

    // The cylinder after a run that completed all its passes: the records of stages 1 to z and
    // the exit state read from `flow` the way the calculation reads it.
    // Empty when the run reported no stage or a column is missing, or when the flow texts do not
    // convert (a run that completed has converted them already).
    std::optional<CylinderRecords> cylinder(const FlowTexts& flow) const;

  private:
    CalculationObserver* forward_;
    std::map<int, StageRecord> latest_;  // stage -> record of its latest calculation
    int stageCount_ = 0;
};

// Runs the calculation and collects the cylinder. `error` is the run's message when it failed;
// then `cylinder` is empty, since the records of a broken run mix two passes.
struct CylinderRun {
    std::optional<CylinderRecords> cylinder;
    std::optional<std::string> error;
    std::optional<ErrorKind> errorKind;  // set with error
    std::optional<int> errorStage;  // the stage (1 = the first) being calculated when it failed
    std::optional<LimitLoad> beyondLimitLoad;  // when the run failed beyond a row's limit load
};
CylinderRun runCylinder(const InputDataSet& input, const IterationLimits& limits = {});
// The run a calculation that reported to `collector` ended in: its failure, or the cylinder
// collected (a failure too when the records do not make one).
CylinderRun cylinderRunOf(const CalculationOutcome& outcome, const RecordCollector& collector,
                          const FlowTexts& flow);

}  // namespace offdesign
