#pragma once
// Every quantity of the stage being calculated, in working units (Pa, J/kg, J/(kg K), m3/kg,
// m/s, m, rad, W or dimensionless), under the symbols of the results sheets.
//
// One record serves a whole run: it starts at zero and each stage overwrites what its
// calculation reaches, so a quantity a stage does not compute (the throat state of a row that is
// not choked) keeps the value of the last stage or iteration that computed it.

namespace offdesign {

struct StageRecord {
    // Exit state of the stage (the march state).
    double p2 = 0, iexit = 0;
    double u01 = 0, v02 = 0;
    double SumdH = 0;
    // Behind the rotor row.
    double i2 = 0, v2 = 0, x2 = 0;
    double w2 = 0, w2k = 0;
    double dHp = 0;
    double i2t = 0, s2 = 0, v2t = 0, x2t = 0, k2t = 0;
    double M2 = 0;
    double p2krit = 0, i2krit = 0, v2krit = 0, x2krit = 0;
    double w2t = 0;
    double beta2eff = 0;
    double i1torm = 0;
    double u2 = 0, c2 = 0, alfa2 = 0;
    // Between the rows.
    double c1 = 0, alfa1eff = 0, w1 = 0, beta1 = 0, u1 = 0;
    double dHvhod = 0;
    double dHc = 0;
    double i1 = 0, p1 = 0;
    double i1t = 0, s1 = 0, v1t = 0, x1t = 0, k1t = 0;
    double M1 = 0;
    double p1krit = 0, i1krit = 0, v1krit = 0, x1krit = 0;
    double c1t = 0;
    // Before the stage.
    double i0torm = 0, p0torm = 0, v0torm = 0, x0torm = 0;
    double h0torm = 0;
    double ro = 0;
    double Cfikt = 0;
    double dHvhs = 0;  // dHвх.с, energy of the inlet velocity
    double p0est = 0;
    double nu = 0;
    // Additional losses.
    double dHvl = 0, dHtr = 0, dHparc = 0, dHdu = 0, dHpu = 0, dHvs = 0;
    double KPDol = 0, KPDoi = 0;
    double i0 = 0, p0 = 0, v0 = 0, x0 = 0;
    double h0c = 0, h0p = 0, h0 = 0;
    double hi = 0;
    double Pi = 0;
};

}  // namespace offdesign
