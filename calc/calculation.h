#pragma once
// The off-design calculation of a cylinder: five passes from the last stage to the first.

#include <cstdint>
#include <optional>
#include <string>

#include "calc/error_kind.h"
#include "calc/iteration_limits.h"
#include "calc/limit_load.h"
#include "calc/stage_record.h"
#include "calc/stage_start.h"
#include "input/input_data.h"

namespace offdesign {

// Told of every stage as soon as it has converged, in every pass; the window and the
// command-line tool write the results sheets from it.
class CalculationObserver {
  public:
    virtual ~CalculationObserver() = default;
    // stage is 1 for the first stage of the cylinder and stageCount for the last, where every
    // pass begins; stageCount is z of the current pass.
    virtual void stageCalculated(int stage, int stageCount, const StageRecord& record) = 0;
};

struct CalculationOutcome {
    // Empty when all five passes ran; otherwise the Russian message that ended the run, saying
    // where: the text that is not a number and its field or cell, or the stage, the pass, what
    // the arithmetic met and the quantity it was computing, or the iteration that did not
    // converge. The stages reported before the failure stay valid.
    std::optional<std::string> error;
    std::optional<ErrorKind> errorKind;  // set with error
    // Set when the run ended at a choked row's oblique cut, whose expansion was exhausted: the
    // row is beyond its limit load (a message of its own, and a mark on the characteristics).
    std::optional<LimitLoad> beyondLimitLoad;
    // The text whose conversion ended the run, when one did.
    std::optional<TextPlace> badText;
    // The stage (1 = the first of the cylinder) and the pass (1..5) being calculated when the
    // run ended; empty when it completed or ended before a stage was begun (a bad flow-data
    // text).
    std::optional<int> errorStage;
    std::optional<int> errorPass;
    int passesCompleted = 0;
    std::uint64_t propertyCalls = 0;  // calls of the seven property operations
};

inline constexpr int kPassCount = 5;

// Runs the calculation on the texts of the input data set, reading them in the order and at the
// moments the interactive program does, so that a bad text is reported after the stages behind it
// (the last stage's side) have been reported. A stage count that is no count of stages (not a
// whole number, below 1, above kMaxStageCount) is refused before anything is calculated, once the
// flow data are read: a run that calculates no stage is no result.
// Reaching a bound of `limits` ends the run with a message that names the stage, the pass and
// the iteration.
//
// The method exactly: every iteration begins from the method's fixed guesses. When `reached` is
// given it receives, pass by pass, where each stage's iterations converged, which changes
// nothing of the run; a warm run can begin from it.
CalculationOutcome runCalculation(const InputDataSet& input, CalculationObserver& observer,
                                  const IterationLimits& limits = {}, RunStart* reached = nullptr);

// The same march, stage solver, tolerances and bounds, but the efficiency, loss and rotor
// iterations begin where the same stage's iteration last converged instead of at the
// method's fixed guesses: within a pass, at the value of its previous solve; at the start of a
// pass, at the value the pass before reached, or, when `from` holds that pass (the run of a
// neighbouring mode, an earlier trial of an ik search), at that run's value moved by what the
// pass before changed here against there. The inlet iteration begins at the inlet velocity
// energy the pass will take; the nozzle iteration at the method's own start, the only one that
// stops it where the method stops it. Results lie within the iterations' tolerances of the exact
// run's, not on them: over G/G0 0.2 to 1.19 of both examples every shown quantity within 3.2e-5
// (tests/sweep/sweep_warm_test.cpp says against what). `reached` receives this run's starts,
// complete only when the run completed. Reading, reporting and faults are those of runCalculation.
CalculationOutcome runWarmCalculation(const InputDataSet& input, CalculationObserver& observer,
                                      const RunStart* from, RunStart& reached,
                                      const IterationLimits& limits = {});

}  // namespace offdesign
