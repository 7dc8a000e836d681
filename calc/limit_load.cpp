/*
 * Finds the blade rows whose axial exit velocity has reached the speed of sound and words the
 * finding. limitLoads goes through the stages from the first on, nozzle row before rotor, and asks
 * axialExitMach only about choked rows; limitLoadText phrases one result.
 */
#include "calc/limit_load.h"

#include <cmath>

#include "calc/cylinder_records.h"

namespace offdesign {

double axialExitMach(const CylinderRecords& cylinder, int index, bool rotor) {
    const StageRecord& r = cylinder.stages[static_cast<size_t>(index)];
    if (rotor) {
        // The pressure behind the rotor comes from the cylinder, unlike p1, which the stage's
        // record holds.
        const double p2 = cylinder.stageExitPressure(index);
        return r.w2t * std::sin(r.beta2eff) / std::sqrt(r.k2t * p2 * r.v2t);
    }
    return r.c1t * std::sin(r.alfa1eff) / std::sqrt(r.k1t * r.p1 * r.v1t);
}

std::vector<LimitLoad> limitLoads(const CylinderRecords& cylinder) {
    std::vector<LimitLoad> limits;
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        // Only a choked row expands in its oblique cut; the calculation chokes above M = 1.
        for (const bool rotor : {false, true}) {
            // Negated so that a NaN Mach number is skipped too.
            if (!((rotor ? r.M2 : r.M1) > 1)) continue;
            const double mach = axialExitMach(cylinder, k, rotor);
            if (mach >= 1) limits.push_back({k + 1, rotor, mach});
        }
    }
    return limits;
}

std::string limitLoadText(const LimitLoad& limit, bool sentence) {
    return (sentence ? "Ступень " : "ступень ") + std::to_string(limit.stage) +
           " за предельным режимом: расширение в косом срезе " +
           (limit.rotor ? "рабочей" : "сопловой") + " решётки исчерпано";
}

}  // namespace offdesign
