/*
 * Sums the stage powers and relates the heat drop used to the isentropic one, leaving with a
 * message at the first value that cannot be used.
 */
#include "calc/cylinder_totals.h"

#include <cmath>

#include "steam/water_steam.h"

namespace offdesign {

CylinderTotalsOutcome cylinderTotals(const CylinderRecords& cylinder) {
    CylinderTotalsOutcome outcome;
    if (cylinder.stages.empty()) {
        outcome.error = "Нет ни одной рассчитанной ступени";
        return outcome;
    }
    CylinderTotals totals;
    for (const StageRecord& stage : cylinder.stages) totals.power += stage.Pi;

    const StageRecord& first = cylinder.stages.front();
    const double isentropicExit = steam::wspHPS(cylinder.exitPressure, first.s1);
    if (!std::isfinite(isentropicExit)) {
        outcome.error = "Изоэнтропийное состояние за цилиндром вне области свойств пара";
        return outcome;
    }
    totals.usedHeatDrop = first.i0torm - cylinder.exitEnthalpy;
    totals.isentropicHeatDrop = first.i0torm - isentropicExit;
    // Written as a negation so that NaN is refused too. The test must precede the division: drops
    // of 1000 and 1250 J/kg give an efficiency of 0.8, but a zero drop would give none.
    if (!(totals.isentropicHeatDrop > 0)) {
        outcome.error = "Располагаемый теплоперепад цилиндра не положителен";
        return outcome;
    }
    totals.internalEfficiency = totals.usedHeatDrop / totals.isentropicHeatDrop;
    // Finite stage powers can still overflow in the sum, and a NaN in one record spreads to the
    // total.
    if (!std::isfinite(totals.power) || !std::isfinite(totals.internalEfficiency)) {
        outcome.error = "Итоги цилиндра не являются конечными числами";
        return outcome;
    }
    outcome.totals = totals;
    return outcome;
}

}  // namespace offdesign
