#pragma once
// Whole runs of related data sets one after another: the modes along a characteristic, the
// trials of an ik search. The exact method runs each from the method's fixed guesses; the warm
// method begins each where the last completed run's iterations converged.

#include "calc/cylinder_records.h"
#include "calc/iteration_limits.h"
#include "calc/stage_start.h"
#include "input/input_data.h"

namespace offdesign {

// How a sweep calculates its modes.
enum class SweepMethod {
    // Every run begins from the last completed run of its sequence (runWarmCalculation): a mode
    // lies within the iterations' tolerances of the exact run of the same data set.
    Warm,
    // Every run is runCalculation: a mode equals a single run of its data set bit for bit.
    Exact,
};

class RunSequence {
  public:
    RunSequence(SweepMethod method, const IterationLimits& limits)
        : method_(method), limits_(limits) {}

    // The starts an exact run reached (the base mode's, say), for the first warm run to begin
    // from.
    void beginFrom(const RunStart& start);

    // Runs the data set. A warm run that completes becomes the start of the next; one that fails
    // is run once more from the method's guesses (two runs), and if that fails too, leaves the
    // start as it was.
    CylinderRun run(const InputDataSet& data);

    // Where the iterations of the last run that completed converged, an exact run's included.
    const RunStart& lastStart() const { return last_; }
    SweepMethod method() const { return method_; }
    int runs() const { return runs_; }  // whole runs so far

  private:
    CylinderRun once(const InputDataSet& data, const RunStart* from);

    SweepMethod method_;
    IterationLimits limits_;
    RunStart last_;  // empty until a run completed or beginFrom
    int runs_ = 0;
};

}  // namespace offdesign
