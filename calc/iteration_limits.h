#pragma once

namespace offdesign {

// Bounds on the cycles of each iteration: generous, a converging stage needs a handful.
struct IterationLimits {
    int inlet = 100;
    int efficiency = 200;
    int loss = 200;
    int rotor = 200;
    int nozzle = 200;
    // All nozzle cycles of one stage solve, however the iterations above nest: keeps a stage
    // whose outer iterations creep from taking hours. Converging stages need under a thousand.
    long nozzleCyclesPerStage = 20000;
};

}  // namespace offdesign
