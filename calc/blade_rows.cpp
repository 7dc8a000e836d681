// The rotor and nozzle rows: velocities, row losses, isentropic and throat states, and the
// stagnation states, found from the flow through the exit areas.

#include "calc/numeric_helpers.h"
#include "calc/stage_solver.h"

namespace offdesign {

StageSolver::RowExit StageSolver::rowExit(const RowFlow& row) {
    const Real k = row.k;
    RowExit exit;
    step_ = row.rotor ? SolverStep::RotorMach : SolverStep::NozzleMach;
    exit.mach = G_ / (row.flowCoefficient * row.area * sqrt(k * row.p / row.vt));
    // Exactly sonic is not choked.
    exit.choked = exit.mach > Real(1);
    if (exit.choked) {
        // The isentropic exponent of the row's exit state serves for its throat too.
        ThroatState& t = exit.throat;
        step_ = row.rotor ? SolverStep::RotorThroat : SolverStep::NozzleThroat;
        t.p = row.p * powerOf(exit.mach, Real(2) * k / (k + Real(1)));
        t.i = steam_.wspHPS(t.p, row.s);
        t.v = steam_.wspVPH(t.p, t.i);
        t.x = steam_.wspXPH(t.p, t.i);
        exit.stagnationEnthalpy = t.i + k * t.p * t.v / Real(2);
        step_ = row.rotor ? SolverStep::RotorVelocity : SolverStep::NozzleVelocity;
        exit.theoreticalVelocity = sqrt(Real(2) * (exit.stagnationEnthalpy - row.it));
        // Deflection in the oblique cut of a choked row.
        step_ = row.rotor ? SolverStep::RotorDeflection : SolverStep::NozzleDeflection;
        exit.flowAngle = arcSin(sqrt(k * t.p * t.v) * sin(row.bladeAngle) * row.vt /
                                (t.v * exit.theoreticalVelocity));
    } else {
        step_ = row.rotor ? SolverStep::RotorVelocity : SolverStep::NozzleVelocity;
        exit.theoreticalVelocity = G_ * row.vt / (row.flowCoefficient * row.area);
        exit.flowAngle = row.bladeAngle;
        exit.stagnationEnthalpy =
            row.it + exit.theoreticalVelocity * exit.theoreticalVelocity / Real(2);
    }
    return exit;
}

void StageSolver::rotorIteration() {
    const StageData& d = context_->stage;
    const Real p2 = r_.p2;
    const StageStart* start = startValues();
    // The method's first w2: the nominal exit velocity scaled by continuity, w = G v / (mu F),
    // for this mode's flow and the volume behind the row against the nominal exit volume.
    r_.w2 = start && start->w2 ? *start->w2 : d.w02 * context_->flow.flowRatio * r_.v2 / r_.v02;
    for (int cycle = 1;; ++cycle) {
        if (cycle > limits_.rotor) {
            notConverged("по скорости w2 (рабочая решётка)", limits_.rotor);
        }
        r_.w2k = r_.w2;
        step_ = SolverStep::RotorLoss;
        r_.dHp = (Real(1) / (d.Psi0 * d.Psi0) - Real(1)) * r_.w2k * r_.w2k / Real(2);
        r_.i2t = r_.i2 - r_.dHp;
        step_ = SolverStep::RotorExitState;
        r_.s2 = steam_.wspSPH(p2, r_.i2t);
        r_.v2t = steam_.wspVPH(p2, r_.i2t);
        r_.x2t = steam_.wspXPH(p2, r_.i2t);
        r_.k2t = steam_.wspKPH(p2, r_.i2t);

        const RowExit exit =
            rowExit({true, d.Myu02, d.F2, d.beta2, p2, r_.i2t, r_.v2t, r_.k2t, r_.s2});
        r_.M2 = exit.mach;
        if (exit.choked) {
            r_.p2krit = exit.throat.p;
            r_.i2krit = exit.throat.i;
            r_.v2krit = exit.throat.v;
            r_.x2krit = exit.throat.x;
        }
        r_.i1torm = exit.stagnationEnthalpy;
        r_.w2t = exit.theoreticalVelocity;
        r_.beta2eff = exit.flowAngle;

        nozzleIteration();

        step_ = SolverStep::RotorVelocity;
        r_.ro = (r_.i1t - r_.i2t + r_.dHc) / r_.h0torm;
        r_.w2 = d.Psi0 * r_.w2t;
        if (abs(r_.w2k - r_.w2) < Real(0.001)) {
            if (context_->kept) context_->kept->w2 = r_.w2;
            return;
        }
    }
}

void StageSolver::nozzleIteration() {
    const StageData& d = context_->stage;
    const FlowData& flow = context_->flow;
    // The method's start, for the first nozzle iteration of every stage solve and for every one
    // of an exact run: the iteration stops once h0торм moves by less than 1 J/kg in a cycle,
    // which in a choked stage leaves it well short of where it would settle (w1 by 4e-4 in
    // example 1's last stage at G/G0 0.9); from a start near that point it stops elsewhere, so
    // only this start ends where the method ends. The first c1 keeps the nominal ratio of the
    // rows' velocities, c01 : w02, at this cycle's theoretical w2; h0торм = 0 makes the first
    // cycle never the last. A warm solve begins its later nozzle iterations where the one
    // before ended: the outer iterations move that point less and less, and the iteration then
    // ends in a cycle or two, within its tolerance of where the method's start leads.
    if (context_->startFromKept && nozzleEnd_) {
        r_.h0torm = nozzleEnd_->h0torm;
        r_.alfa1eff = nozzleEnd_->alfa1eff;
        r_.c1 = nozzleEnd_->c1;
    } else {
        r_.h0torm = Real(0);
        r_.alfa1eff = d.alfa1;
        r_.c1 = d.c01 * d.Psi0 * r_.w2t / d.w02;
    }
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
        step_ = SolverStep::RelativeInlet;
        r_.w1 = sqrt(c1 * c1 + u1 * u1 - Real(2) * c1 * u1 * cos(r_.alfa1eff));
        // Loss at the rotor entry from the change of the speed ratio against its nominal value.
        step_ = SolverStep::IncidenceLoss;
        const Real ratioChange = u1 / c1 - r_.u01 / d.c01;
        r_.dHvhod = c1 * c1 * (ratioChange * ratioChange);
        r_.dHc = (Real(1) / (d.Fi01 * d.Fi01) - Real(1)) * c1 * c1 / Real(2);
        step_ = SolverStep::GapState;
        r_.i1 = r_.i1torm - r_.w1 * r_.w1 / Real(2) + r_.dHvhod;
        r_.p1 = steam_.wspPHS(r_.i1, r_.s2);  // the rotor row expands along s2
        r_.i1t = r_.i1 - r_.dHc;
        const Real p1 = r_.p1;
        step_ = SolverStep::NozzleExitState;
        r_.s1 = steam_.wspSPH(p1, r_.i1t);
        r_.v1t = steam_.wspVPH(p1, r_.i1t);
        r_.x1t = steam_.wspXPH(p1, r_.i1t);
        r_.k1t = steam_.wspKPH(p1, r_.i1t);
        if (r_.k1t <= Real(0)) r_.k1t = Real(1);

        const RowExit exit =
            rowExit({false, d.Myu01, d.F1, d.alfa1, p1, r_.i1t, r_.v1t, r_.k1t, r_.s1});
        r_.M1 = exit.mach;
        if (exit.choked) {
            r_.p1krit = exit.throat.p;
            r_.i1krit = exit.throat.i;
            r_.v1krit = exit.throat.v;
            r_.x1krit = exit.throat.x;
        }
        r_.i0torm = exit.stagnationEnthalpy;
        r_.c1t = exit.theoreticalVelocity;
        r_.alfa1eff = exit.flowAngle;

        r_.c1 = d.Fi01 * r_.c1t;
        const Real c1New = r_.c1;
        const Real w1 = r_.w1;
        step_ = SolverStep::InletTriangle;
        r_.beta1 =
            arcCos((c1New * c1New + w1 * w1 - u1 * u1) / (Real(2) * c1New * w1)) + r_.alfa1eff;
        r_.h0torm = r_.i0torm - r_.i2t + r_.dHc;
        if (abs(previousH0torm - r_.h0torm) < Real(1)) {
            nozzleEnd_ = NozzleEnd{r_.h0torm, r_.alfa1eff, r_.c1};
            return;
        }
    }
}

void StageSolver::velocityTriangleBehindRotor() {
    step_ = SolverStep::ExitTriangle;
    const Real w2 = r_.w2;
    r_.u2 = Real(kPi) * context_->stage.d2 * context_->flow.n;
    const Real u2 = r_.u2;
    r_.c2 = sqrt(w2 * w2 + u2 * u2 - Real(2) * w2 * u2 * cos(r_.beta2eff));
    const Real c2 = r_.c2;
    r_.alfa2 = arcCos((c2 * c2 + w2 * w2 - u2 * u2) / (Real(2) * c2 * w2)) + r_.beta2eff;
    exitVelocities_[static_cast<size_t>(context_->stageNumber)] = {r_.c2, r_.alfa2};
}

void StageSolver::stagnationStateBeforeStage() {
    step_ = SolverStep::StagnationState;
    r_.p0torm = steam_.wspPHS(r_.i0torm, r_.s1);
    r_.v0torm = steam_.wspVPH(r_.p0torm, r_.i0torm);
    r_.x0torm = steam_.wspXPH(r_.p0torm, r_.i0torm);
    step_ = SolverStep::FictitiousVelocity;
    r_.Cfikt = sqrt(Real(2) * r_.h0torm);
}

}  // namespace offdesign
