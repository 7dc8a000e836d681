#pragma once
// The off-design calculation of a cylinder: five passes from the last stage to the first.

#include <cstdint>
#include <optional>
#include <string>

#include "calc/iteration_limits.h"
#include "calc/stage_record.h"
#include "input/input_data.h"

namespace offdesign {

// Told of every stage as soon as it has converged, in every pass; the window and the
// command-line tool write the results sheets from it.
class CalculationObserver {
  public:
    virtual ~CalculationObserver() = default;
    // gridColumn is 4 for the last stage of the cylinder; stageCount is z of the current pass.
    virtual void stageCalculated(int gridColumn, int stageCount, const StageRecord& record) = 0;
};

struct CalculationOutcome {
    // Empty when all five passes ran; otherwise the message that ended the run ("'x' is not a
    // valid floating point value", "Invalid floating point operation", an iteration that did not
    // converge...). The stages reported before the failure stay valid.
    std::optional<std::string> error;
    // The text whose conversion ended the run, when one did.
    std::optional<TextPlace> badText;
    // The stage column (4 for the last stage) and the pass (1..5) being calculated when the run
    // ended; empty when it completed or ended before a stage was begun (a bad flow-data text).
    std::optional<int> errorGridColumn;
    std::optional<int> errorPass;
    int passesCompleted = 0;
    std::uint64_t propertyCalls = 0;  // calls of the seven property operations
};

inline constexpr int kPassCount = 5;

// Runs the calculation on the texts of the input data set, reading them in the order and at the
// moments the interactive program does, so that a bad text is reported after the stages in the
// columns to its left have been reported. A stage count above kMaxStageCount is refused before
// anything is calculated; a count below 1 calculates nothing (the flow data are still read).
// Reaching a bound of `limits` ends the run with a message that names the stage, the pass and
// the iteration.
CalculationOutcome runCalculation(const InputDataSet& input, CalculationObserver& observer,
                                  const IterationLimits& limits = {});

}  // namespace offdesign
