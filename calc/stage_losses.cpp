// Additional losses of a stage, its efficiencies, heat drops and power.

#include "calc/numeric_helpers.h"
#include "calc/stage_solver.h"

namespace offdesign {

void StageSolver::additionalLosses(Real eta) {
    const StageData& d = context_->stage;
    const Real h0torm = r_.h0torm;
    const Real speedRatio = r_.u1 / r_.Cfikt;

    r_.p0est = steam_.pressure_hs(r_.i0torm - r_.dHvhs, r_.s1);

    const Real z = Real(context_->flow.z);
    r_.dHvl = ((Real(0.8) + Real(0.035) * z * (Real(0.5) - Real(0.094) * ln(r_.p0est))) *
                   (Real(1) - r_.x0torm) +
               Real(0.35) * (r_.x0torm - r_.x2)) *
              speedRatio * Real(2) * h0torm;

    r_.nu = steam_.kinematicViscosity_ph(r_.p1, r_.i1);
    const Real reynolds = Real(kPi) * context_->flow.n * d.dk * d.dk / (Real(2) * r_.nu);
    r_.dHtr = Real(0.025) * h0torm * PowerOf(Real(2) * d.s / d.dk, Real(0.1)) /
              PowerOf(reynolds, Real(0.2)) * (d.dk * d.dk / d.F1) * PowerOf(speedRatio, Real(3));

    if (d.e == Real(1)) {
        r_.dHparc = Real(0);
    } else {
        // A ventilation term and a segment term; the segment term's factor 2 is part of the
        // method.
        r_.dHparc = h0torm * ((Real(0.065) / sin(r_.alfa1eff)) * (Real(0.55) - Real(0.5) * d.e) /
                                  d.e * PowerOf(speedRatio, Real(3)) +
                              Real(0.25) * d.B2 * d.l2 / d.F1 * speedRatio * Real(2) * eta);
    }

    r_.dHdu = h0torm * d.Fdu / (d.Myu01 * d.F1) * eta;

    const Real diameterRatio = d.d2 / d.l2;
    const Real R = diameterRatio / (diameterRatio + Real(1));
    r_.dHpu = h0torm * (d.Fpu / d.F1) *
              sqrt((Real(1) - R * R * (Real(1) - r_.ro)) / (Real(1) - r_.ro)) * eta;

    // The last stage loses its whole exit energy; the axial part of an inner stage's exit
    // velocity serves the stage behind it as inlet energy.
    const Real exitEnergy = r_.c2 * r_.c2 / Real(2);
    if (context_->gridColumn == kFirstStageColumn) {
        r_.dHvs = exitEnergy;
    } else {
        const Real sinAlfa2 = sin(r_.alfa2);
        r_.dHvs = exitEnergy * (Real(1) - sinAlfa2 * sinAlfa2);
    }

    r_.SumdH = r_.dHvl + r_.dHtr + r_.dHparc + r_.dHdu + r_.dHpu + r_.dHvs;
}

void StageSolver::bladeEfficiency() {
    r_.h0p = r_.i1t - r_.i2t + r_.dHc;
    r_.KPDol = (r_.h0torm - r_.dHc - r_.dHp - r_.dHvs) / r_.h0torm;
}

void StageSolver::internalEfficiency() {
    r_.KPDoi = (r_.h0torm - r_.dHc - r_.dHp - r_.SumdH) / r_.h0torm;
}

void StageSolver::heatDropsAndPower() {
    r_.h0 = r_.h0torm - r_.dHvhs;
    r_.h0c = r_.i0 - r_.i1t;
    r_.hi = r_.i0 - r_.iexit;
    r_.Pi = r_.hi * G_;
}

}  // namespace offdesign
