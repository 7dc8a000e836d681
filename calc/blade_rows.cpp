// The rotor and nozzle rows: velocities, row losses, isentropic and throat states, and the
// stagnation states, found from the flow through the exit areas.

#include "calc/numeric_helpers.h"
#include "calc/stage_solver.h"

namespace offdesign {

void StageSolver::rotorIteration() {
    const StageData& d = context_->stage;
    const Real p2 = r_.p2;
    r_.w2 = d.w02 * context_->flow.flowRatio * r_.v2 / r_.v02;
    for (int cycle = 1;; ++cycle) {
        if (cycle > limits_.rotor) {
            notConverged("по скорости w2 (рабочая решётка)", limits_.rotor);
        }
        r_.w2k = r_.w2;
        r_.dHp = (Real(1) / (d.Psi0 * d.Psi0) - Real(1)) * r_.w2k * r_.w2k / Real(2);
        r_.i2t = r_.i2 - r_.dHp;
        r_.s2 = steam_.entropy_ph(p2, r_.i2t);
        r_.v2t = steam_.volume_ph(p2, r_.i2t);
        r_.x2t = steam_.dryness_ph(p2, r_.i2t);
        r_.k2t = steam_.isentropicExponent_ph(p2, r_.i2t);

        const Real k = r_.k2t;
        r_.M2 = G_ / (d.Myu02 * d.F2 * sqrt(k * p2 / r_.v2t));
        if (r_.M2 > Real(1)) {
            r_.p2krit = p2 * PowerOf(r_.M2, Real(2) * k / (k + Real(1)));
            r_.i2krit = steam_.enthalpy_ps(r_.p2krit, r_.s2);
            r_.v2krit = steam_.volume_ph(r_.p2krit, r_.i2krit);
            r_.x2krit = steam_.dryness_ph(r_.p2krit, r_.i2krit);
            r_.i1torm = r_.i2krit + k * r_.p2krit * r_.v2krit / Real(2);
            r_.w2t = sqrt(Real(2) * (r_.i1torm - r_.i2t));
            // Deflection in the oblique cut of a choked row.
            r_.beta2eff = ArcSin(sqrt(k * r_.p2krit * r_.v2krit) * sin(d.beta2) * r_.v2t /
                                 (r_.v2krit * r_.w2t));
        } else {
            r_.w2t = G_ * r_.v2t / (d.Myu02 * d.F2);
            r_.beta2eff = d.beta2;
            r_.i1torm = r_.i2t + r_.w2t * r_.w2t / Real(2);
        }

        nozzleIteration();

        r_.ro = (r_.i1t - r_.i2t + r_.dHc) / r_.h0torm;
        r_.w2 = d.Psi0 * r_.w2t;
        if (abs(r_.w2k - r_.w2) < Real(0.001)) return;
    }
}

void StageSolver::nozzleIteration() {
    const StageData& d = context_->stage;
    const FlowData& flow = context_->flow;
    r_.h0torm = Real(0);
    r_.alfa1eff = d.alfa1;
    r_.c1 = d.c01 * d.Psi0 * r_.w2t / d.w02;
    r_.u1 = r_.u01 * flow.n / flow.n0;
    for (int cycle = 1;; ++cycle) {
        if (cycle > limits_.nozzle) {
            notConverged("по теплоперепаду h0торм (сопловая решётка)", limits_.nozzle);
        }
        if (++nozzleCycles_ > limits_.nozzleCyclesPerStage) {
            notConverged("ступени в целом (все вложенные итерации)", limits_.nozzleCyclesPerStage);
        }
        const Real previousH0torm = r_.h0torm;
        const Real c1 = r_.c1;
        const Real u1 = r_.u1;
        r_.w1 = sqrt(c1 * c1 + u1 * u1 - Real(2) * c1 * u1 * cos(r_.alfa1eff));
        // Loss at the rotor entry from the change of the speed ratio against its nominal value.
        const Real ratioChange = u1 / c1 - r_.u01 / d.c01;
        r_.dHvhod = c1 * c1 * (ratioChange * ratioChange);
        r_.dHc = (Real(1) / (d.Fi01 * d.Fi01) - Real(1)) * c1 * c1 / Real(2);
        r_.i1 = r_.i1torm - r_.w1 * r_.w1 / Real(2) + r_.dHvhod;
        r_.p1 = steam_.pressure_hs(r_.i1, r_.s2);  // the rotor row expands along s2
        r_.i1t = r_.i1 - r_.dHc;
        const Real p1 = r_.p1;
        r_.s1 = steam_.entropy_ph(p1, r_.i1t);
        r_.v1t = steam_.volume_ph(p1, r_.i1t);
        r_.x1t = steam_.dryness_ph(p1, r_.i1t);
        r_.k1t = steam_.isentropicExponent_ph(p1, r_.i1t);
        if (r_.k1t <= Real(0)) r_.k1t = Real(1);

        const Real k = r_.k1t;
        r_.M1 = G_ / (d.Myu01 * d.F1 * sqrt(k * p1 / r_.v1t));
        if (r_.M1 > Real(1)) {
            r_.p1krit = p1 * PowerOf(r_.M1, Real(2) * k / (k + Real(1)));
            r_.i1krit = steam_.enthalpy_ps(r_.p1krit, r_.s1);
            r_.v1krit = steam_.volume_ph(r_.p1krit, r_.i1krit);
            r_.x1krit = steam_.dryness_ph(r_.p1krit, r_.i1krit);
            r_.i0torm = r_.i1krit + k * r_.p1krit * r_.v1krit / Real(2);
            r_.c1t = sqrt(Real(2) * (r_.i0torm - r_.i1t));
            r_.alfa1eff = ArcSin(sqrt(k * r_.p1krit * r_.v1krit) * sin(d.alfa1) * r_.v1t /
                                 (r_.v1krit * r_.c1t));
        } else {
            r_.c1t = G_ * r_.v1t / (d.Myu01 * d.F1);
            r_.alfa1eff = d.alfa1;
            r_.i0torm = r_.i1t + r_.c1t * r_.c1t / Real(2);
        }

        r_.c1 = d.Fi01 * r_.c1t;
        const Real c1New = r_.c1;
        const Real w1 = r_.w1;
        r_.beta1 = ArcCosSeries((c1New * c1New + w1 * w1 - u1 * u1) / (Real(2) * c1New * w1)) +
                   r_.alfa1eff;
        r_.h0torm = r_.i0torm - r_.i2t + r_.dHc;
        if (abs(previousH0torm - r_.h0torm) < Real(1)) return;
    }
}

void StageSolver::velocityTriangleBehindRotor() {
    const Real w2 = r_.w2;
    r_.u2 = Real(kPi) * context_->stage.d2 * context_->flow.n;
    const Real u2 = r_.u2;
    r_.c2 = sqrt(w2 * w2 + u2 * u2 - Real(2) * w2 * u2 * cos(r_.beta2eff));
    const Real c2 = r_.c2;
    r_.alfa2 = ArcCosSeries((c2 * c2 + w2 * w2 - u2 * u2) / (Real(2) * c2 * w2)) + r_.beta2eff;
    exitVelocities_[static_cast<size_t>(context_->gridColumn)] = {r_.c2, r_.alfa2};
}

void StageSolver::stagnationStateBeforeStage() {
    r_.p0torm = steam_.pressure_hs(r_.i0torm, r_.s1);
    r_.v0torm = steam_.volume_ph(r_.p0torm, r_.i0torm);
    r_.x0torm = steam_.dryness_ph(r_.p0torm, r_.i0torm);
    r_.Cfikt = sqrt(Real(2) * r_.h0torm);
}

}  // namespace offdesign
