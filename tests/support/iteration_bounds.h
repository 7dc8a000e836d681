#pragma once
// Each iteration of the stage solver held to one cycle, with the words its message names it by:
// the tests of the exact and the warm run take the same cases.

#include "calc/iteration_limits.h"

namespace offdesign::test {

struct IterationBoundCase {
    void (*tighten)(IterationLimits&);
    const char* iteration;
};

inline const IterationBoundCase kIterationBoundCases[] = {
    {[](IterationLimits& l) { l.nozzle = 1; }, "итерация по теплоперепаду h0торм"},
    {[](IterationLimits& l) { l.rotor = 1; }, "итерация по скорости w2"},
    {[](IterationLimits& l) { l.loss = 1; }, "итерация по сумме дополнительных потерь"},
    {[](IterationLimits& l) { l.efficiency = 1; }, "итерация по лопаточному КПД"},
    {[](IterationLimits& l) { l.nozzleCyclesPerStage = 10; }, "ступени в целом"},
};

}  // namespace offdesign::test
