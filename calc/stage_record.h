#pragma once
// Every quantity of the stage being calculated, in working units (Pa, J/kg, J/(kg K), m3/kg,
// m/s, m, rad, W or dimensionless), under the symbols of the results sheets.
//
// One record serves a whole run: it starts at zero and each stage overwrites what its
// calculation reaches, so a quantity a stage does not compute (the throat state of a row that is
// not choked) keeps the value of the last stage or iteration that computed it.

namespace offdesign {

// The same set of quantities serves the calculation with checked arithmetic (T = Real) and the
// sheets with plain doubles (T = double); the two layouts are identical.
template <typename T>
struct StageQuantities {
    // Exit state of the stage (the march state).
    T p2{}, iexit{};
    T u01{}, v02{};
    T SumdH{};
    // Behind the rotor row.
    T i2{}, v2{}, x2{};
    T w2{}, w2k{};
    T dHp{};
    T i2t{}, s2{}, v2t{}, x2t{}, k2t{};
    T M2{};
    T p2krit{}, i2krit{}, v2krit{}, x2krit{};
    T w2t{};
    T beta2eff{};
    T i1torm{};
    T u2{}, c2{}, alfa2{};
    // Between the rows.
    T c1{}, alfa1eff{}, w1{}, beta1{}, u1{};
    T dHvhod{};
    T dHc{};
    T i1{}, p1{};
    T i1t{}, s1{}, v1t{}, x1t{}, k1t{};
    T M1{};
    T p1krit{}, i1krit{}, v1krit{}, x1krit{};
    T c1t{};
    // Before the stage.
    T i0torm{}, p0torm{}, v0torm{}, x0torm{};
    T h0torm{};
    T ro{};
    T Cfikt{};
    T dHvhs{};  // dHвх.с, energy of the inlet velocity
    T p0est{};
    T nu{};
    // Additional losses.
    T dHvl{}, dHtr{}, dHparc{}, dHdu{}, dHpu{}, dHvs{};
    T KPDol{}, KPDoi{};
    T i0{}, p0{}, v0{}, x0{};
    T h0c{}, h0p{}, h0{};
    T hi{};
    T Pi{};
};

using StageRecord = StageQuantities<double>;

}  // namespace offdesign
