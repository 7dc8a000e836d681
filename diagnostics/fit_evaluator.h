#pragma once
// The whole calculation runs behind a fit of the flow path: the weighted residuals of the
// observations at a point of the parameters, and their Jacobian by finite differences, the loads
// and the parameters spread over threads. Each run begins where the same load converged at the
// fit's current point (warm), unless the method is exact; the answer never depends on the number
// of threads.

#include <Eigen/Dense>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "calc/error_kind.h"
#include "calc/iteration_limits.h"
#include "diagnostics/flow_path_model.h"
#include "sweep/run_sequence.h"

namespace offdesign {

struct RunFailure {
    size_t load = 0;
    std::string message;
    std::optional<ErrorKind> kind;
};

class FitEvaluator {
  public:
    FitEvaluator(const FlowPathModel& model, SweepMethod method, const IterationLimits& limits,
                 unsigned threads, const std::atomic<bool>& cancel);

    // Observations with weight 0 are left out of the residuals (and so of the fit); 1 keeps one.
    void leaveOut(size_t observation) { weight_[observation] = 0; }
    bool isLeftOut(size_t observation) const { return weight_[observation] == 0; }

    // (calculated - measured) / sigma of every observation at x, 0 for those left out; empty
    // when a run failed.
    std::optional<Eigen::VectorXd> residuals(const Eigen::VectorXd& x);
    // Their Jacobian at x; empty when a run failed both ways or the fit was cancelled.
    std::optional<Eigen::MatrixXd> jacobian(const Eigen::VectorXd& x);
    // Every observation's calculated value at x, when x was evaluated lately.
    const Eigen::VectorXd* calculatedAt(const Eigen::VectorXd& x) const;
    // The records of `load`'s run at x, begun where the fit's runs of it last converged.
    std::optional<CylinderRecords> cylinderAt(size_t load, const Eigen::VectorXd& x);

    int runs() const { return runs_; }
    bool cancelled() const { return cancel_.load(); }
    // Of the last call's runs that failed, the failure of the lowest load.
    const std::optional<RunFailure>& firstFailure() const { return firstFailure_; }

  private:
    struct Evaluation {
        Eigen::VectorXd x;
        Eigen::VectorXd calculated;    // every observation's calculated value
        std::vector<RunStart> starts;  // where each load's run converged
    };

    std::optional<Evaluation> evaluate(const Eigen::VectorXd& x);
    const Evaluation* recalled(const Eigen::VectorXd& x) const;
    // Runs load l at `point` from `start`; writes its observations' values into `calculated`
    // (its own rows only, so that the loads may run at once). False when the run failed.
    // A failure is kept (firstFailure) when `noteFailure`.
    bool runLoad(size_t l, const std::vector<double>& point, const RunStart& start,
                 Eigen::VectorXd& calculated, RunStart* reached, bool noteFailure);
    void note(RunFailure failure);
    void remember(Evaluation evaluation);
    Eigen::VectorXd weightedResiduals(const Eigen::VectorXd& calculated) const;

    const FlowPathModel& model_;
    SweepMethod method_;
    IterationLimits limits_;
    const std::atomic<bool>& cancel_;
    unsigned threads_;
    Eigen::VectorXd measured_, sigma_, weight_;
    std::vector<RunStart> anchor_;  // where the runs begin: the fit's current point
    std::vector<Evaluation> remembered_;
    std::atomic<int> runs_{0};
    std::mutex failureMutex_;
    std::optional<RunFailure> firstFailure_;
};

}  // namespace offdesign
