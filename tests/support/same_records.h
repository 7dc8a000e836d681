#pragma once
// Whether two cylinders' records are the same to the last bit, for tests that compare runs.

#include <cstring>

#include "calc/cylinder_records.h"

namespace offdesign {

inline bool sameRecords(const CylinderRecords& a, const CylinderRecords& b) {
    if (a.stages.size() != b.stages.size()) return false;
    for (size_t k = 0; k < a.stages.size(); ++k) {
        if (std::memcmp(&a.stages[k], &b.stages[k], sizeof(StageRecord)) != 0) return false;
    }
    return a.exitPressure == b.exitPressure && a.exitEnthalpy == b.exitEnthalpy;
}

}  // namespace offdesign
