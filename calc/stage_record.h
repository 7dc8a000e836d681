#pragma once
// Every quantity of the stage being calculated, in working units, under the symbols of the
// results sheets: pressures in Pa, enthalpies and heat drops in J/kg, entropies in J/(kg K),
// specific volumes in m3/kg, velocities in m/s, angles in rad (from the plane of rotation),
// power in W; dryness, Mach numbers, isentropic exponents and efficiencies are plain numbers.
//
// One record serves a whole run: it starts at zero and each stage overwrites what its
// calculation reaches, so a quantity a stage does not compute (the throat state of a row that is
// not choked) keeps the value of the last stage or iteration that computed it.
//
// The stage is calculated against the steam: from its exit state (p2, iexit) through the rotor
// row (the state 2 behind it), the gap between the rows (state 1) and the nozzle row, to the
// state before it (state 0). A suffix "t" marks the isentropic (theoretical) end of a row's
// expansion, "torm" a stagnation state, "krit" the critical state in a choked row's throat.

namespace offdesign {

// The same set of quantities serves the calculation with checked arithmetic (T = Real) and the
// sheets with plain doubles (T = double); the two layouts are identical.
template <typename T>
struct StageQuantities {
    // Exit state of the stage: the march state, which every stage passes on to the one before it.
    T p2{}, iexit{};
    T u01{};    // peripheral speed at the nozzle blades' mean diameter at the nominal speed n0
    T v02{};    // specific volume at the exit state, which scales the nominal w02 to this mode
    T SumdH{};  // the sum of the additional losses dHвл ... dHвс, found by the loss iteration
    // Behind the rotor row. The additional losses turn back into heat there, so the rotor row
    // ends SumdH below the exit enthalpy: i2 = iexit - SumdH.
    T i2{}, v2{}, x2{};     // enthalpy, specific volume, dryness
    T w2{};                 // relative velocity leaving the rotor row
    T w2k{};                // w2 of the rotor iteration's cycle before, for its convergence
    T dHp{};                // loss in the rotor row, from its velocity coefficient Psi0
    T i2t{};                // isentropic end of the rotor row's expansion, at p2
    T s2{};                 // its entropy: the rotor row expands along s2
    T v2t{}, x2t{}, k2t{};  // specific volume, dryness and isentropic exponent there
    T M2{};                 // Mach number of the relative flow leaving the rotor row
    T p2krit{}, i2krit{}, v2krit{}, x2krit{};  // throat state of a choked rotor row
    T w2t{};                                   // theoretical relative exit velocity
    T beta2eff{};     // relative exit angle: beta2, or deflected in the oblique cut when choked
    T i1torm{};       // stagnation enthalpy before the rotor row in the rotor's frame
    T u2{};           // peripheral speed at the rotor blades' mean diameter
    T c2{}, alfa2{};  // absolute velocity leaving the stage and its angle
    // Between the rows.
    T c1{};                 // absolute velocity leaving the nozzle row
    T alfa1eff{};           // its angle: alfa1, or deflected in the oblique cut when choked
    T w1{}, beta1{};        // relative velocity entering the rotor row and its angle
    T u1{};                 // peripheral speed at the nozzle blades' mean diameter at the speed n
    T dHvhod{};             // incidence loss at the rotor's entry, from u1/c1 off its nominal value
    T dHc{};                // loss in the nozzle row, from its velocity coefficient Fi01
    T i1{}, p1{};           // static state in the gap between the rows
    T i1t{};                // isentropic end of the nozzle row's expansion, at p1
    T s1{};                 // its entropy: the nozzle row, and the stage's inlet state, lie on s1
    T v1t{}, x1t{}, k1t{};  // specific volume, dryness and isentropic exponent there
    T M1{};                 // Mach number of the flow leaving the nozzle row
    T p1krit{}, i1krit{}, v1krit{}, x1krit{};  // throat state of a choked nozzle row
    T c1t{};                                   // theoretical velocity leaving the nozzle row
    // Before the stage.
    T i0torm{}, p0torm{}, v0torm{}, x0torm{};  // stagnation state
    T h0torm{};  // heat drop available from the stagnation state: i0торм - i2t + dHc
    T ro{};      // degree of reaction: the rotor row's share of h0торм
    T Cfikt{};   // fictitious velocity sqrt(2 h0торм), the base of the speed ratio u1/Cфикт
    T dHvhs{};  // dHвх.с, energy of the inlet velocity (the axial exit energy of the stage before)
    T p0est{};  // inlet pressure estimated from dHвх.с in force, for the moisture loss
    T nu{};     // kinematic viscosity in the gap between the rows, m2/s
    // Additional losses: moisture, disc friction, partial admission, diaphragm seal leakage, tip
    // leakage and exit velocity.
    T dHvl{}, dHtr{}, dHparc{}, dHdu{}, dHpu{}, dHvs{};
    T KPDol{};  // blade efficiency: h0торм less the row and exit losses, over h0торм
    T KPDoi{};  // internal efficiency: h0торм less every loss, over h0торм
    T i0{}, p0{}, v0{}, x0{};  // static state before the stage
    T h0c{}, h0p{};            // heat drops of the nozzle row (from i0 to i1t) and of the rotor row
    T h0{};  // heat drop of the stage from the static inlet state: h0торм - dHвх.с
    T hi{};  // internal heat drop of the stage: i0 - iexit
    T Pi{};  // internal power: hi times the stage's flow
};

using StageRecord = StageQuantities<double>;

}  // namespace offdesign
