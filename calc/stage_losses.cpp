// Additional losses of a stage, its efficiencies, heat drops and power.
//
// Besides the losses in its two rows (dHc, dHp), a stage loses heat drop to the moisture of the
// steam, to the friction of its disc, to partial admission, to the leakage through the diaphragm
// seal and over the rotor blade tips, and to the velocity it leaves with. Each model is a share
// of the heat drop from the stagnation state h0торм; three of them scale with the speed ratio
// u1/Cфикт, which measures how far the stage runs from its best loading.

#include "calc/numeric_helpers.h"
#include "calc/stage_solver.h"

namespace offdesign {

void StageSolver::additionalLosses(Real eta) {
    const StageData& d = context_->stage;
    const Real h0torm = r_.h0torm;
    const Real speedRatio = r_.u1 / r_.Cfikt;

    // The static inlet pressure the moisture loss needs, from the inlet energy in force.
    step_ = SolverStep::InletPressureEstimate;
    r_.p0est = steam_.wspPHS(r_.i0torm - r_.dHvhs, r_.s1);

    // Moisture loss: the wetness already in the steam before the stage, (1 - x0торм), weighted by
    // 0.8 + 0.035 z (0.5 - 0.094 ln p0) (more for a long cylinder and a low pressure, p0 in Pa),
    // plus 0.35 of the wetness that forms in the stage, x0торм - x2; the sum scales with the
    // speed ratio, twice over h0торм. z is the cylinder's stage count, the same for every stage.
    step_ = SolverStep::MoistureLoss;
    const Real z = Real(context_->flow.z);
    r_.dHvl = ((Real(0.8) + Real(0.035) * z * (Real(0.5) - Real(0.094) * ln(r_.p0est))) *
                   (Real(1) - r_.x0torm) +
               Real(0.35) * (r_.x0torm - r_.x2)) *
              speedRatio * Real(2) * h0torm;

    // Disc friction: the disc of root diameter dk turns in steam between the diaphragm and the
    // next disc; its friction coefficient 0.025 grows with the axial gap as (2 s/dk)^0.1 and falls
    // with the disc's Reynolds number pi n dk^2 / (2 nu) as Re^-0.2. Related to the stage's flow
    // through dk^2/F1, and to the heat drop through the cube of the speed ratio.
    step_ = SolverStep::DiscFriction;
    r_.nu = steam_.wspKINVISPH(r_.p1, r_.i1);
    const Real reynolds = Real(kPi) * context_->flow.n * d.dk * d.dk / (Real(2) * r_.nu);
    r_.dHtr = Real(0.025) * h0torm * powerOf(Real(2) * d.s / d.dk, Real(0.1)) /
              powerOf(reynolds, Real(0.2)) * (d.dk * d.dk / d.F1) * powerOf(speedRatio, Real(3));

    // Partial admission: none for a stage admitted all round (e exactly 1). Otherwise the
    // ventilation of the blades passing the idle arc, 0.065/sin(alfa1) (0.55 - 0.5 e)/e times the
    // cube of the speed ratio, and the loss at the ends of the admitted arc (the segment term),
    // 0.25 B2 l2 / F1 times the speed ratio and the blade efficiency.
    step_ = SolverStep::PartialAdmission;
    if (d.e == Real(1)) {
        r_.dHparc = Real(0);
    } else {
        // The segment term's factor 2 is part of the method.
        r_.dHparc = h0torm * ((Real(0.065) / sin(r_.alfa1eff)) * (Real(0.55) - Real(0.5) * d.e) /
                                  d.e * powerOf(speedRatio, Real(3)) +
                              Real(0.25) * d.B2 * d.l2 / d.F1 * speedRatio * Real(2) * eta);
    }

    // Leakage through the diaphragm seal: the steam that passes the seal's equivalent area Fdu
    // instead of the nozzles' Myu01 F1 does no work in the stage.
    step_ = SolverStep::SealLeakage;
    r_.dHdu = h0torm * d.Fdu / (d.Myu01 * d.F1) * eta;

    // Leakage over the rotor blade tips through the equivalent clearance Fpu, driven by the
    // reaction at the tips, 1 - R^2 (1 - ro), where R = d2 / (d2 + l2) is the ratio of the mean
    // diameter to the tip diameter (radial equilibrium of a free-vortex stage).
    step_ = SolverStep::TipLeakage;
    const Real diameterRatio = d.d2 / d.l2;
    const Real R = diameterRatio / (diameterRatio + Real(1));
    r_.dHpu = h0torm * (d.Fpu / d.F1) *
              sqrt((Real(1) - R * R * (Real(1) - r_.ro)) / (Real(1) - r_.ro)) * eta;

    // The last stage loses its whole exit energy; the axial part of an inner stage's exit
    // velocity serves the stage behind it as inlet energy.
    step_ = SolverStep::ExitLoss;
    const Real exitEnergy = r_.c2 * r_.c2 / Real(2);
    if (context_->stageNumber == context_->flow.z) {
        r_.dHvs = exitEnergy;
    } else {
        const Real sinAlfa2 = sin(r_.alfa2);
        r_.dHvs = exitEnergy * (Real(1) - sinAlfa2 * sinAlfa2);
    }

    r_.SumdH = r_.dHvl + r_.dHtr + r_.dHparc + r_.dHdu + r_.dHpu + r_.dHvs;
}

// The blade efficiency counts the row losses and the exit loss; the internal efficiency every
// loss. Both are ratios to h0торм, the heat drop from the stagnation state, not to h0.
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
