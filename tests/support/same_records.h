#pragma once
// Whether two cylinders' records are the same to the last bit, and a mode of a sweep as a data
// set of its own, for tests that compare runs.

#include <cstring>

#include "calc/cylinder_records.h"
#include "input/number_text.h"
#include "sweep/sweep.h"

namespace offdesign {

inline bool sameRecords(const CylinderRecords& a, const CylinderRecords& b) {
    if (a.stages.size() != b.stages.size()) return false;
    for (size_t k = 0; k < a.stages.size(); ++k) {
        if (std::memcmp(&a.stages[k], &b.stages[k], sizeof(StageRecord)) != 0) return false;
    }
    return a.exitPressure == b.exitPressure && a.exitEnthalpy == b.exitEnthalpy;
}

// The data set of a mode of a sweep with the ik the mode ran with, as a single calculation of it
// would be given.
inline InputDataSet singleRunInput(const InputDataSet& input, const ModeResult& mode) {
    InputDataSet single = inputForMode(input, mode.mode);
    single.flow.ik = numberText(*mode.exitEnthalpy, 17);
    return single;
}

}  // namespace offdesign
