/*
 * Prepares a sweep's modes for display: one function converts a ModeResult to a table's units,
 * another picks and labels the rows, a third finds how many stages the columns must hold. Missing
 * results become NaN, empty texts or empty optionals, so a failed mode still gives a complete row.
 * The caller fixes the stage count, so that the rows of one table are equally wide.
 */
#include "sheets/mode_row.h"

#include <algorithm>
#include <cmath>

#include "calc/result_warnings.h"

namespace offdesign {

ModeRow modeRow(const ModeResult& mode, const ModeResult& base, int stageCount,
                char decimalSeparator) {
    constexpr double kNone = NAN;
    // The values go by position, in the order of ModeRow's fields: three of the mode's own, eight
    // NaN, then the rest. A number moved in the struct has to move here too, for swapped doubles
    // still compile.
    ModeRow row{mode.mode.flowRatio,
                modeSpeed(mode, base),
                modeExitPressure(mode, base),
                kNone,
                kNone,
                kNone,
                kNone,
                kNone,
                kNone,
                kNone,
                kNone,
                {},
                {},
                mode.runs,
                {},
                {},
                {},
                {},
                {}};
    if (mode.exitEnthalpy && mode.cylinder) row.exitEnthalpyKj = *mode.exitEnthalpy;
    if (mode.inlet) {
        // Pa to bar, K to °C, J/kg to kJ/kg: 600000 Pa gives 6 bar, 423.15 K gives 150 °C.
        row.inletPressureBar = mode.inlet->p0 / 1e5;
        row.inletTemperatureC = mode.inlet->T0 - 273.15;
        row.inletEnthalpyKj = mode.inlet->i0torm / 1000;
    }
    if (mode.totals) {
        row.efficiency = mode.totals->internalEfficiency;
        row.powerKw = mode.totals->power / 1000;
        row.usedHeatDropKj = mode.totals->usedHeatDrop / 1000;
        row.isentropicHeatDropKj = mode.totals->isentropicHeatDrop / 1000;
    }
    if (mode.choked) row.choked = chokedRowText(*mode.choked);
    row.chokedRow = mode.choked;
    // A negative count is raised to 0 before it is used as a size; the cast alone would make it
    // huge.
    row.stages.assign(static_cast<size_t>(std::max(stageCount, 0)),
                      {kNone, kNone, kNone, kNone, kNone});
    if (mode.cylinder) {
        for (const ResultWarning& warning : checkResults(*mode.cylinder, decimalSeparator)) {
            row.warnings.push_back(warning.message);
        }
        // Bounded by both lengths: 5 calculated stages in a row of 7 leave the last two NaN, and
        // stages past the row's count are dropped.
        for (size_t k = 0; k < row.stages.size() && k < mode.cylinder->stages.size(); ++k) {
            const StageRecord& r = mode.cylinder->stages[k];
            row.stages[k] = {r.KPDoi, r.KPDol, r.Pi / 1000, r.M1, r.M2};
        }
    }
    row.error = !mode.ran ? std::string(kCancelledModeText) : mode.error.value_or("");
    if (!mode.ran) {
        row.errorKind = ErrorKind::Cancelled;
    } else if (mode.error) {
        row.errorKind = mode.errorKind;
        row.errorStage = mode.errorStage;
    }
    return row;
}

std::vector<ModeTableRow> modeTableRows(const SweepResult& sweep) {
    std::vector<ModeTableRow> rows;
    const auto isBase = [&sweep](const ModeResult& m) { return isBaseMode(m, sweep.base); };
    // Only a mode that ran can stand for the base mode. One that a cancelled sweep left out gets
    // no row, and the base mode would vanish from the table with it.
    const bool baseAmongModes =
        std::any_of(sweep.modes.begin(), sweep.modes.end(),
                    [&](const ModeResult& m) { return m.ran && isBase(m); });
    if (!baseAmongModes) rows.push_back({&sweep.base, "исходный"});
    for (size_t i = 0; i < sweep.modes.size(); ++i) {
        const ModeResult& mode = sweep.modes[i];
        // A mode a cancelled sweep never ran has nothing to show; the others keep their numbers.
        if (!mode.ran) continue;
        const std::string number = std::to_string(i + 1);
        rows.push_back({&mode, isBase(mode) ? number + " (исходный)" : number});
    }
    return rows;
}

// The base mode's own stages are not counted.
int sweepStageCount(const SweepResult& sweep, int fallback) {
    int count = 0;
    for (const ModeResult& mode : sweep.modes) {
        if (mode.cylinder) count = std::max(count, mode.cylinder->stageCount());
    }
    return count > 0 ? count : fallback;
}

}  // namespace offdesign
