#pragma once
// What the stage solver is computing at a moment: the quantity a floating-point fault is told
// against, and what the user may do about a fault there.

#include <optional>
#include <string>

#include "calc/checked_real.h"

namespace offdesign {

enum class SolverStep {
    None,                   // between stages: reading the data
    ExitState,              // the stage's exit state (v02)
    StateBehindRotor,       // i2, v2, x2
    RotorLoss,              // dHp
    RotorExitState,         // the isentropic end of the rotor row: s2, v2t, x2t, k2t
    RotorMach,              // M2
    RotorThroat,            // the throat of a choked rotor row
    RotorDeflection,        // the deflection in a choked rotor row's oblique cut
    RotorVelocity,          // w2t and the stagnation state before the rotor row
    ExitTriangle,           // c2, alfa2
    RelativeInlet,          // w1
    IncidenceLoss,          // dHвход
    GapState,               // p1, i1
    NozzleExitState,        // the isentropic end of the nozzle row: s1, v1t, x1t, k1t
    NozzleMach,             // M1
    NozzleThroat,           // the throat of a choked nozzle row
    NozzleDeflection,       // the deflection in a choked nozzle row's oblique cut
    NozzleVelocity,         // c1t and the stagnation state before the stage
    InletTriangle,          // beta1
    StagnationState,        // p0торм, v0торм, x0торм
    FictitiousVelocity,     // Cфикт
    InletPressureEstimate,  // p0est
    MoistureLoss,           // dHвл
    DiscFriction,           // dHтр
    PartialAdmission,       // dHпарц
    SealLeakage,            // dHду
    TipLeakage,             // dHпу
    ExitLoss,               // dHвс
    Efficiency,             // КПДол, КПДoi, ro
    InletState,             // dHвх.с, p0, i0, v0, x0
    HeatDropsAndPower,      // h0, h0c, hi, Pi
};

// The message of a fault at `step`: "Ступень 6, проход 1: корень из отрицательного числа при
// расчёте фиктивной скорости Cфикт." with a hint where one is known. `stage` is empty for a
// fault outside a stage (while the flow data were converted).
std::string arithmeticFaultMessage(const ArithmeticFault& fault, SolverStep step,
                                   std::optional<int> stage, int pass);

// The same fault at a choked row's deflection in its oblique cut is the row beyond its limit
// load: the expansion the oblique cut can take is exhausted.
bool isBeyondLimitLoad(const ArithmeticFault& fault, SolverStep step);

}  // namespace offdesign
