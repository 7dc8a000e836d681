#pragma once
// Where a stage's iterations begin when they do not begin from the method's fixed guesses: the
// values the same stage converged to in an earlier solve (the pass before, or the same
// pass of a neighbouring mode or of an earlier trial of an ik search).

#include <optional>
#include <vector>

#include "calc/checked_real.h"

namespace offdesign {

// The converged value of each iteration of one stage that can begin from one (the inlet
// iteration begins from a value known in advance, the nozzle iteration always from the method's
// start). An empty value is one no solve has reached yet; that iteration then begins from the
// method's own guess.
struct StageStart {
    std::optional<Real> KPDol;  // the efficiency iteration's blade efficiency КПДол
    std::optional<Real> SumdH;  // the loss iteration's sum of additional losses, J/kg
    std::optional<Real> w2;     // the rotor iteration's relative exit velocity, m/s
};

// The stage starts of a whole run: passes[p][k] is the state stage k + 1 converged to at the end
// of pass p + 1. Empty before any run completed.
struct RunStart {
    std::vector<std::vector<StageStart>> passes;
};

}  // namespace offdesign
