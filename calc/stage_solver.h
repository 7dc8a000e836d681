#pragma once
// One stage of the cylinder, solved against the steam from the state behind its rotor row to the
// state before its nozzle row, by the nested inlet, efficiency, loss, rotor and nozzle
// iterations.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculation_inputs.h"
#include "calc/checked_real.h"
#include "calc/iteration_limits.h"
#include "calc/solver_step.h"
#include "calc/stage_record.h"
#include "calc/stage_start.h"
#include "calc/steam_properties.h"

namespace offdesign {

using WorkingRecord = StageQuantities<Real>;

// An iteration that reached its bound; the message names the stage and the iteration.
class IterationFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// c2 and alfa2 of every stage, kept from pass to pass within a run; element k for stage k.
struct ExitVelocity {
    Real c2;
    Real alfa2;
};

// SumdH0 of a run, converted from its text when an efficiency iteration first needs it, so that
// a bad text is reported at that moment, and kept for the rest of the run.
class SumdH0Reading {
  public:
    explicit SumdH0Reading(const FlowTexts& texts) : texts_(texts) {}
    Real value();

  private:
    const FlowTexts& texts_;
    std::optional<Real> value_;
};

struct StageContext {
    const StageData& stage;
    const FlowData& flow;
    SumdH0Reading& sumdH0;
    int stageNumber;  // 1 for the first stage of the cylinder, flow.z for the last
    int pass;         // 1..5
    // When given, every iteration's converged value is stored here as it is reached.
    StageStart* kept = nullptr;
    // Each iteration begins from its kept value where there is one, the inlet velocity energy
    // from the value this pass will take; otherwise from the method's fixed guesses.
    bool startFromKept = false;
};

class StageSolver {
  public:
    StageSolver(WorkingRecord& record, std::vector<ExitVelocity>& exitVelocities,
                SteamProperties& steam, const IterationLimits& limits);

    // Solves the stage whose exit state (p2, iexit) and carried estimates (КПДол, dHвх.с) the
    // record holds, leaving every quantity of the stage in the record.
    void solve(const StageContext& context);

    // What the solver was computing last: the quantity a fault that ended a solve is told
    // against.
    SolverStep step() const { return step_; }

  private:
    // What a row's exit needs: its flow coefficient and exit area, its blade exit angle, and
    // its isentropic exit state (p, it, vt, k) on the entropy s.
    struct RowFlow {
        bool rotor;  // false: the nozzle row
        Real flowCoefficient, area, bladeAngle;
        Real p, it, vt, k, s;
    };
    struct ThroatState {
        Real p, i, v, x;
    };
    struct RowExit {
        Real mach;
        bool choked = false;
        ThroatState throat;       // computed only when choked
        Real stagnationEnthalpy;  // before the row, in the row's frame
        Real theoreticalVelocity;
        Real flowAngle;
    };
    // Both rows treat choking alike: a row whose Mach number exceeds 1 passes its flow through a
    // throat at the critical pressure and deflects it in the oblique cut.
    RowExit rowExit(const RowFlow& row);

    // Rotor and nozzle rows.
    void rotorIteration();
    void nozzleIteration();
    void velocityTriangleBehindRotor();
    void stagnationStateBeforeStage();
    // Additional losses, efficiencies, heat drops and power.
    void additionalLosses(Real eta);
    void bladeEfficiency();
    void internalEfficiency();
    void heatDropsAndPower();
    // The stage's nested iterations.
    void efficiencyIteration();
    void lossIteration();
    Real newInletVelocityEnergy() const;

    [[noreturn]] void notConverged(const char* iteration, long limit) const;
    // The kept value of an iteration to begin from, when the context asks for one.
    const StageStart* startValues() const;

    WorkingRecord& r_;
    std::vector<ExitVelocity>& exitVelocities_;
    SteamProperties& steam_;
    const IterationLimits& limits_;
    const StageContext* context_ = nullptr;
    long nozzleCycles_ = 0;  // in the current stage solve
    // Where the last nozzle iteration of the current stage solve ended; a warm solve begins the
    // next one there.
    struct NozzleEnd {
        Real h0torm, alfa1eff, c1;
    };
    std::optional<NozzleEnd> nozzleEnd_;
    SolverStep step_ = SolverStep::None;
    Real G_;  // the stage's steam flow in the new mode, kg/s
};

}  // namespace offdesign
