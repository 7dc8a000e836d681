#include "calc/stage_solver.h"

#include <cstdio>

#include "calc/numeric_helpers.h"

namespace offdesign {

StageSolver::StageSolver(WorkingRecord& record, std::vector<ExitVelocity>& exitVelocities,
                         SteamProperties& steam, const IterationLimits& limits)
    : r_(record), exitVelocities_(exitVelocities), steam_(steam), limits_(limits) {}

void StageSolver::notConverged(const char* iteration, long limit) const {
    char message[256];
    std::snprintf(message, sizeof message,
                  "Ступень %d, проход %d: итерация %s не сошлась за %ld циклов. "
                  "Проверьте исходные данные ступени.",
                  context_->stageNumber, context_->pass, iteration, limit);
    throw IterationFault(message);
}

Real SumdH0Reading::value() {
    if (!value_) value_ = readSumdH0(texts_);
    return *value_;
}

const StageStart* StageSolver::startValues() const {
    return context_->startFromKept ? context_->kept : nullptr;
}

void StageSolver::solve(const StageContext& context) {
    context_ = &context;
    G_ = context.stage.G0 * context.flow.flowRatio;
    nozzleCycles_ = 0;
    nozzleEnd_.reset();
    if (const StageStart* start = startValues()) {
        // The inlet energy of this pass depends on nothing the stage computes, so the inlet
        // iteration begins at its answer; the blade efficiency where the column last ended.
        r_.dHvhs = newInletVelocityEnergy();
        if (start->KPDol) r_.KPDol = *start->KPDol;
    }

    for (int cycle = 1;; ++cycle) {
        if (cycle > limits_.inlet) notConverged("по давлению перед ступенью p0", limits_.inlet);
        // The inlet velocity energy in force stays fixed for the whole cycle.
        efficiencyIteration();
        step_ = SolverStep::Efficiency;
        internalEfficiency();
        step_ = SolverStep::InletState;
        r_.dHvhs = newInletVelocityEnergy();
        r_.i0 = r_.i0torm - r_.dHvhs;
        r_.p0 = steam_.wspPHS(r_.i0, r_.s1);
        if (abs(r_.p0est - r_.p0) < Real(1)) break;
    }
    r_.v0 = steam_.wspVPH(r_.p0, r_.i0);
    r_.x0 = steam_.wspXPH(r_.p0, r_.i0);
    step_ = SolverStep::HeatDropsAndPower;
    heatDropsAndPower();
}

void StageSolver::efficiencyIteration() {
    const StageData& d = context_->stage;
    for (int cycle = 1;; ++cycle) {
        if (cycle > limits_.efficiency) notConverged("по лопаточному КПД", limits_.efficiency);
        const Real eta = r_.KPDol;
        step_ = SolverStep::ExitState;
        r_.u01 = Real(kPi) * d.d1 * context_->flow.n0;
        r_.v02 = steam_.wspVPH(r_.p2, r_.iexit);
        // The method's first sum of additional losses is the user's SumdH0, the last stage's
        // losses from the design calculation; the loss iteration corrects it for every stage.
        r_.SumdH = context_->sumdH0.value();
        if (const StageStart* start = startValues(); start && start->SumdH)
            r_.SumdH = *start->SumdH;
        for (int lossCycle = 1;; ++lossCycle) {
            if (lossCycle > limits_.loss) {
                notConverged("по сумме дополнительных потерь", limits_.loss);
            }
            const Real previousSumdH = r_.SumdH;
            step_ = SolverStep::StateBehindRotor;
            r_.i2 = r_.iexit - r_.SumdH;
            r_.v2 = steam_.wspVPH(r_.p2, r_.i2);
            r_.x2 = steam_.wspXPH(r_.p2, r_.i2);
            rotorIteration();
            velocityTriangleBehindRotor();
            stagnationStateBeforeStage();
            additionalLosses(eta);
            if (abs(previousSumdH - r_.SumdH) < Real(1)) break;
        }
        if (context_->kept) context_->kept->SumdH = r_.SumdH;
        step_ = SolverStep::Efficiency;
        bladeEfficiency();
        if (abs(r_.KPDol - eta) < Real(0.001)) {
            if (context_->kept) context_->kept->KPDol = r_.KPDol;
            return;
        }
    }
}

Real StageSolver::newInletVelocityEnergy() const {
    const int stage = context_->stageNumber;
    if (context_->pass == 1) {
        // An assumed inlet velocity of 100 m/s at pi/2; the first stage takes steam at rest.
        const Real c = stage == 1 ? Real(0) : Real(100);
        const Real sinAngle = sin(Real(kHalfPi));
        return c * c / Real(2) * (sinAngle * sinAngle);
    }
    // The axial exit energy of the stage before this one, as the previous pass left it; the
    // entry before the first stage is never written and reads zero.
    const ExitVelocity& before = exitVelocities_[static_cast<size_t>(stage) - 1];
    const Real sinAlfa2 = sin(before.alfa2);
    return before.c2 * before.c2 / Real(2) * (sinAlfa2 * sinAlfa2);
}

}  // namespace offdesign
