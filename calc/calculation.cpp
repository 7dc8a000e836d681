#include "calc/calculation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation_inputs.h"
#include "calc/solver_step.h"
#include "calc/stage_solver.h"
#include "calc/steam_properties.h"
#include "steam/bit_cast.h"

namespace offdesign {

static_assert(sizeof(WorkingRecord) == sizeof(StageRecord),
              "the working record and the sheets' record must share one layout");

namespace {

// What a run keeps of its iterations and where it begins them.
struct Starts {
    RunStart* reached = nullptr;     // filled pass by pass when given
    const RunStart* from = nullptr;  // an earlier run's passes to begin from
    bool startFromKept = false;      // false: the method's fixed guesses
};

// The stage starts pass `pass` begins from. From an earlier run that holds the pass, its own
// values moved by what this run's previous pass changed against that run's previous pass: the
// passes differ in the inlet energy they assume, the runs in their mode or ik, and the two
// differences add up. Without one, where this run's previous pass ended.
void beginPass(std::vector<StageStart>& live, const RunStart* from, int pass) {
    const auto p = static_cast<size_t>(pass - 1);
    if (!from || from->passes.size() <= p) return;
    const std::vector<StageStart>& there = from->passes[p];
    if (p == 0 || live.size() != there.size()) {
        live = there;
        return;
    }
    const std::vector<StageStart>& thereBefore = from->passes[p - 1];
    auto moved = [](std::optional<Real>& here, const std::optional<Real>& thereNow,
                    const std::optional<Real>& thereThen) {
        if (here && thereNow && thereThen) {
            here = *thereNow + (*here - *thereThen);
        } else {
            here = thereNow;
        }
    };
    for (size_t j = 0; j < live.size(); ++j) {
        StageStart& s = live[j];
        const StageStart& a = there[j];
        const StageStart& b = thereBefore[j];
        moved(s.KPDol, a.KPDol, b.KPDol);
        moved(s.SumdH, a.SumdH, b.SumdH);
        moved(s.w2, a.w2, b.w2);
    }
}

CalculationOutcome march(const InputDataSet& input, CalculationObserver& observer,
                         const IterationLimits& limits, const Starts& starts) {
    CalculationOutcome outcome;
    SteamProperties steam;
    // The record and the exit-velocity store start at zero and live for this run only.
    WorkingRecord record;
    std::vector<ExitVelocity> exitVelocities;
    StageSolver solver(record, exitVelocities, steam, limits);
    SumdH0Reading sumdH0(input.flow);
    // The texts do not change during a run, so every pass after the first reads what the first
    // read: a bad text has ended the run in the first pass, where it is met.
    std::optional<FlowData> flowRead;
    // Per stage from the last, as the first pass read them.
    std::vector<StageData> stagesRead;
    std::vector<StageStart> live;  // live[k] for stage k + 1, while starts are kept
    const bool keep = starts.reached || starts.startFromKept;
    if (starts.reached) starts.reached->passes.clear();
    int stageNumber = 0;  // the stage being calculated, 0 between stages
    int pass = 0;
    // Why five passes: a stage's inlet velocity energy dHвх.с is the axial exit energy of the
    // stage before it, which the march (against the steam) reaches only after this stage. The
    // first pass assumes 100 m/s at every stage's inlet (none at the first stage's) and each
    // later pass takes the exit velocities the pass before left; five passes settle the heat
    // drops to well within the iterations' own tolerances.
    try {
        for (pass = 1; pass <= kPassCount; ++pass) {
            if (!flowRead) flowRead = readFlowData(input.flow);
            const FlowData& flow = *flowRead;
            // Entries for stages 0 to z: the one before the first stage included.
            const size_t storeSize = static_cast<size_t>(flow.z) + 1;
            if (exitVelocities.size() < storeSize) exitVelocities.resize(storeSize);
            if (keep) {
                if (starts.startFromKept) beginPass(live, starts.from, pass);
                live.resize(static_cast<size_t>(flow.z));
            }

            // Every pass marches from the cylinder's exit state. The last stage's first
            // estimates are the method's: a blade efficiency of 0.8, typical of a stage near its
            // design, and an inlet energy of 1000 J/kg (some 45 m/s); each stage further up
            // starts from the values the stage behind it ended with, which lie close.
            record.p2 = flow.p2;
            record.iexit = flow.iexit;
            record.KPDol = Real(0.8);
            record.dHvhs = Real(1000);
            for (int k = flow.z; k >= 1; --k) {
                stageNumber = k;
                const auto read = static_cast<size_t>(flow.z - k);
                if (stagesRead.size() == read) stagesRead.push_back(readStage(input, k, flow.z));
                const StageData& stage = stagesRead[read];
                StageStart* kept = keep ? &live[static_cast<size_t>(k - 1)] : nullptr;
                solver.solve({stage, flow, sumdH0, k, pass, kept, starts.startFromKept});
                record.p2 = record.p0;
                record.iexit = record.i0;
                stageNumber = 0;
                observer.stageCalculated(k, flow.z, steam::bitCast<StageRecord>(record));
            }
            outcome.passesCompleted = pass;
            if (starts.reached) starts.reached->passes.push_back(live);
        }
    } catch (const InputFault& fault) {
        outcome.error = fault.message();
        outcome.errorKind = fault.kind();
        outcome.badText = fault.place();
    } catch (const ArithmeticFault& fault) {
        const std::optional<int> stage =
            stageNumber != 0 ? std::optional(stageNumber) : std::nullopt;
        const SolverStep step = stageNumber != 0 ? solver.step() : SolverStep::None;
        outcome.error = arithmeticFaultMessage(fault, step, stage, pass);
        if (stage && isBeyondLimitLoad(fault, step)) {
            outcome.beyondLimitLoad = LimitLoad{*stage, step == SolverStep::RotorDeflection, 0};
        }
        switch (floatingPointClass(fault.kind())) {
            case FloatingPointClass::InvalidOperation:
                outcome.errorKind = ErrorKind::InvalidOperation;
                break;
            case FloatingPointClass::DivisionByZero:
                outcome.errorKind = ErrorKind::DivisionByZero;
                break;
            case FloatingPointClass::Overflow:
                outcome.errorKind = ErrorKind::Overflow;
                break;
        }
    } catch (const IterationFault& fault) {
        outcome.error = fault.what();
        outcome.errorKind = ErrorKind::NotConverged;
    }
    if (outcome.error && stageNumber != 0) {
        outcome.errorStage = stageNumber;
        outcome.errorPass = pass;
    }
    outcome.propertyCalls = steam.calls();
    return outcome;
}

}  // namespace

CalculationOutcome runCalculation(const InputDataSet& input, CalculationObserver& observer,
                                  const IterationLimits& limits, RunStart* reached) {
    return march(input, observer, limits, {reached, nullptr, false});
}

CalculationOutcome runWarmCalculation(const InputDataSet& input, CalculationObserver& observer,
                                      const RunStart* from, RunStart& reached,
                                      const IterationLimits& limits) {
    return march(input, observer, limits, {&reached, from, true});
}

}  // namespace offdesign
