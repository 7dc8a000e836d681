/*
 * Runs the flow path calculation for the loads at a point of the parameters and turns the results
 * into weighted residuals and a finite difference Jacobian. residuals sends the loads through
 * runLoad and remembers the calculated values with the states the runs converged to. jacobian
 * takes that remembered point as its base, makes its states the anchor and then shifts one
 * parameter at a time. Runs begin from the anchor, which moves only when a Jacobian is asked for,
 * not with each trial point.
 */
#include "diagnostics/fit_evaluator.h"

#include <algorithm>

#include "calc/worker_threads.h"
#include "diagnostics/parallel_for.h"

namespace offdesign {
namespace {

// Steps of the finite differences: large beside the iterations' tolerances (a relative 1e-5 or
// so, which a smaller step would turn into noise in the derivatives), small beside the changes
// sought.
constexpr double kFactorStep = 1e-3;   // of a log factor: 0,1 % of an area or a coefficient
constexpr double kEnthalpyStep = 0.5;  // kJ/kg

}  // namespace

FitEvaluator::FitEvaluator(const FlowPathModel& model, SweepMethod method,
                           const IterationLimits& limits, unsigned threads,
                           const std::atomic<bool>& cancel)
    : model_(model),
      method_(method),
      limits_(limits),
      cancel_(cancel),
      threads_(workerThreads(threads)),
      anchor_(model.loadCount()) {
    const auto& observations = model.observations();
    const auto m = static_cast<Eigen::Index>(observations.size());
    measured_.resize(m);
    sigma_.resize(m);
    weight_ = Eigen::VectorXd::Ones(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        measured_[i] = observations[static_cast<size_t>(i)].measured;
        sigma_[i] = observations[static_cast<size_t>(i)].sigma;
    }
}

Eigen::VectorXd FitEvaluator::weightedResiduals(const Eigen::VectorXd& calculated) const {
    // Calculated 101, measured 100 and sigma 0.5 give 2; a weight of 0 makes the row 0 whatever
    // the run gave.
    return (calculated - measured_).cwiseQuotient(sigma_).cwiseProduct(weight_);
}

std::optional<Eigen::VectorXd> FitEvaluator::residuals(const Eigen::VectorXd& x) {
    firstFailure_.reset();
    std::optional<Evaluation> evaluation = evaluate(x);
    if (!evaluation) return std::nullopt;
    Eigen::VectorXd r = weightedResiduals(evaluation->calculated);
    // What is remembered carries no weights, so it stays valid after leaveOut and a refit can
    // start from it without new runs.
    remember(std::move(*evaluation));
    return r;
}

std::optional<Eigen::MatrixXd> FitEvaluator::jacobian(const Eigen::VectorXd& x) {
    const Evaluation* base = recalled(x);
    // A remembered point costs no runs. Otherwise residuals runs it, and if that fails its failure
    // stays in firstFailure_ for the caller.
    if (!base) {
        if (!residuals(x)) return std::nullopt;
        base = recalled(x);
    }
    firstFailure_.reset();
    anchor_ = base->starts;
    // A copy, so that the columns do not depend on base, a pointer into remembered_ that the next
    // remember may invalidate.
    const Eigen::VectorXd baseCalculated = base->calculated;
    const std::vector<double> point(x.data(), x.data() + x.size());
    const size_t n = model_.parameters().size();
    Eigen::MatrixXd J = Eigen::MatrixXd::Zero(measured_.size(), static_cast<Eigen::Index>(n));
    // char and not bool: vector<bool> packs its flags into shared bytes, which the threads could
    // not write at once.
    std::vector<char> failed(n, 0);
    parallelFor(n, threads_, [&](size_t p) {
        const double step = model_.parameters()[p].kind == FitParameter::Kind::ExitEnthalpy
                                ? kEnthalpyStep
                                : kFactorStep;
        // Forward, or backward when the run beyond fails (at a bound, past a limit load); the
        // failure of the backward run is the one that counts.
        for (const double h : {step, -step}) {
            std::vector<double> moved = point;
            moved[p] += h;
            // Starting from the base values leaves the rows of the loads that p does not affect at
            // a difference of exactly zero, without running them.
            Eigen::VectorXd calculated = baseCalculated;
            bool ok = true;
            for (size_t l = 0; l < model_.loadCount() && ok; ++l) {
                if (!model_.affects(p, l)) continue;
                ok = runLoad(l, moved, anchor_[l], calculated, nullptr, h < 0);
            }
            if (!ok) continue;
            // h keeps its sign, so one formula serves both directions: with sigma 0.5, a value
            // going from 50 to 50.2 at h = 0.001 gives 400, and one going to 49.8 at h = -0.001
            // gives 400 too. Each parameter writes only its own column.
            J.col(static_cast<Eigen::Index>(p)) =
                (calculated - baseCalculated).cwiseQuotient(sigma_).cwiseProduct(weight_) / h;
            return;
        }
        failed[p] = 1;
    });
    if (cancelled() || std::any_of(failed.begin(), failed.end(), [](char f) { return f; })) {
        return std::nullopt;
    }
    return J;
}

const Eigen::VectorXd* FitEvaluator::calculatedAt(const Eigen::VectorXd& x) const {
    const Evaluation* e = recalled(x);
    return e ? &e->calculated : nullptr;
}

// Nothing is remembered or noted here: a failed run gives an empty result and leaves firstFailure_
// as it was.
std::optional<CylinderRecords> FitEvaluator::cylinderAt(size_t load, const Eigen::VectorXd& x) {
    if (cancelled()) return std::nullopt;
    RunSequence sequence(method_, limits_);
    if (!anchor_[load].passes.empty()) sequence.beginFrom(anchor_[load]);
    const std::vector<double> point(x.data(), x.data() + x.size());
    CylinderRun run = sequence.run(model_.loadData(load, point));
    runs_ += sequence.runs();
    return std::move(run.cylinder);
}

const FitEvaluator::Evaluation* FitEvaluator::recalled(const Eigen::VectorXd& x) const {
    for (const Evaluation& e : remembered_) {
        // The sizes are compared first because Eigen requires equal sizes for ==. The match is
        // exact, so a point that differs in the last bit is run again.
        if (e.x.size() == x.size() && e.x == x) return &e;
    }
    return nullptr;
}

std::optional<FitEvaluator::Evaluation> FitEvaluator::evaluate(const Eigen::VectorXd& x) {
    Evaluation evaluation{x, Eigen::VectorXd::Zero(measured_.size()),
                          std::vector<RunStart>(model_.loadCount())};
    const std::vector<double> point(x.data(), x.data() + x.size());
    std::vector<char> ok(model_.loadCount(), 0);
    parallelFor(model_.loadCount(), threads_, [&](size_t l) {
        // The threads share `calculated`, which works because each load writes only its own rows,
        // and its own element of `ok` and `starts`.
        ok[l] = runLoad(l, point, anchor_[l], evaluation.calculated, &evaluation.starts[l], true);
    });
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return std::nullopt;
    return evaluation;
}

bool FitEvaluator::runLoad(size_t l, const std::vector<double>& point, const RunStart& start,
                           Eigen::VectorXd& calculated, RunStart* reached, bool noteFailure) {
    if (cancelled()) return false;
    RunSequence sequence(method_, limits_);
    // A start without passes holds nothing to continue from, so the sequence then begins by
    // itself.
    if (!start.passes.empty()) sequence.beginFrom(start);
    const CylinderRun run = sequence.run(model_.loadData(l, point));
    runs_ += sequence.runs();
    // The model fills a scratch vector, and rows are copied only after it succeeds, so a failed
    // load leaves `calculated` untouched.
    std::vector<double> values(static_cast<size_t>(measured_.size()), 0.0);
    if (!run.cylinder || !model_.calculate(l, point, *run.cylinder, values)) {
        if (noteFailure) {
            note(RunFailure{
                l,
                run.cylinder ? std::string("температура по рассчитанному состоянию "
                                           "не определяется")
                             : run.error.value_or(""),
                run.cylinder ? std::optional(ErrorKind::InvalidOperation) : run.errorKind});
        }
        return false;
    }
    const auto& observations = model_.observations();
    for (size_t i = 0; i < observations.size(); ++i) {
        if (observations[i].load == l) calculated[static_cast<Eigen::Index>(i)] = values[i];
    }
    if (reached) *reached = sequence.lastStart();
    return true;
}

void FitEvaluator::note(RunFailure failure) {
    const std::lock_guard lock(failureMutex_);
    // The lowest load's, and of its failures the first in the message order: whatever the
    // threads did first.
    if (!firstFailure_ || failure.load < firstFailure_->load ||
        (failure.load == firstFailure_->load && failure.message < firstFailure_->message)) {
        firstFailure_ = std::move(failure);
    }
}

void FitEvaluator::remember(Evaluation evaluation) {
    constexpr size_t kRemembered = 4;
    // The oldest goes first, so a point can be recalled until four newer evaluations have
    // succeeded; failed ones take no place.
    if (remembered_.size() == kRemembered) remembered_.erase(remembered_.begin());
    remembered_.push_back(std::move(evaluation));
}

}  // namespace offdesign
