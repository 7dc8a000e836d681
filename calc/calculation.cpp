#include "calc/calculation.h"

#include <bit>
#include <string>
#include <vector>

#include "calc/calculation_inputs.h"
#include "calc/stage_solver.h"
#include "calc/steam_properties.h"

namespace offdesign {

static_assert(sizeof(WorkingRecord) == sizeof(StageRecord),
              "the working record and the sheets' record must share one layout");

namespace {

std::string tooManyStagesMessage(int z) {
    return "Число ступеней z=" + std::to_string(z) + " больше допустимого (" +
           std::to_string(kMaxStageCount) + ")";
}

}  // namespace

CalculationOutcome runCalculation(const InputDataSet& input, CalculationObserver& observer,
                                  const IterationLimits& limits) {
    CalculationOutcome outcome;
    SteamProperties steam;
    // The record and the exit-velocity store start at zero and live for this run only.
    WorkingRecord record;
    std::vector<ExitVelocity> exitVelocities;
    StageSolver solver(record, exitVelocities, steam, limits);
    int gridColumn = 0;  // the stage column being calculated, 0 between stages
    int pass = 0;
    try {
        for (pass = 1; pass <= kPassCount; ++pass) {
            const FlowData flow = readFlowData(input.flow);
            if (flow.z > kMaxStageCount) throw InputFault(tooManyStagesMessage(flow.z));
            // Entries up to column z + 4, the one beyond the first stage included.
            const size_t storeSize =
                static_cast<size_t>(std::max(flow.z, 0)) + kFirstStageColumn + 1;
            if (exitVelocities.size() < storeSize) exitVelocities.resize(storeSize);

            record.p2 = flow.p2;
            record.iexit = flow.iexit;
            record.KPDol = Real(0.8);
            record.dHvhs = Real(1000);
            for (int j = kFirstStageColumn; j <= flow.z + kFirstStageColumn - 1; ++j) {
                gridColumn = j;
                const StageData stage = readStageColumn(input, j);
                solver.solve({stage, flow, input.flow, j, pass});
                record.p2 = record.p0;
                record.iexit = record.i0;
                gridColumn = 0;
                observer.stageCalculated(j, flow.z, std::bit_cast<StageRecord>(record));
            }
            outcome.passesCompleted = pass;
        }
    } catch (const InputFault& fault) {
        outcome.error = fault.message();
        outcome.badText = fault.place();
    } catch (const ArithmeticFault& fault) {
        outcome.error = fault.what();
    } catch (const IterationFault& fault) {
        outcome.error = fault.what();
    }
    if (outcome.error && gridColumn != 0) {
        outcome.errorGridColumn = gridColumn;
        outcome.errorPass = pass;
    }
    outcome.propertyCalls = steam.calls();
    return outcome;
}

}  // namespace offdesign
