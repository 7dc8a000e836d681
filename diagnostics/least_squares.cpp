#include "diagnostics/least_squares.h"

#include <cmath>
#include <limits>

namespace offdesign {
namespace {

constexpr double kInitialDamping = 1e-3;
constexpr double kMaxDamping = 1e10;
// A singular value below this share of the largest leaves its direction undetermined.
constexpr double kRankTolerance = 1e-10;

bool cancelled(const LeastSquaresProblem& problem) {
    return problem.cancelled && problem.cancelled();
}

}  // namespace

LeastSquaresResult levenbergMarquardt(const LeastSquaresProblem& problem, Eigen::VectorXd start,
                                      const LeastSquaresSettings& settings) {
    LeastSquaresResult result;
    result.x = start.cwiseMax(problem.lower).cwiseMin(problem.upper);
    const std::optional<Eigen::VectorXd> first = problem.residuals(result.x);
    if (!first) {
        result.error = "расчёт в исходной точке не выполнен";
        return result;
    }
    result.r = *first;
    double cost = result.r.squaredNorm();
    double damping = kInitialDamping;
    for (int iteration = 0; iteration < settings.maxIterations; ++iteration) {
        if (cancelled(problem)) {
            result.cancelled = true;
            return result;
        }
        const std::optional<Eigen::MatrixXd> J = problem.jacobian(result.x, result.r);
        if (!J) {
            result.cancelled = cancelled(problem);
            if (!result.cancelled) result.error = "производные по параметрам не вычислены";
            return result;
        }
        result.J = *J;
        result.iterations = iteration + 1;
        const Eigen::MatrixXd A = J->transpose() * *J;
        const Eigen::VectorXd g = J->transpose() * result.r;
        // Marquardt's scaling: the damping is relative to each parameter's own curvature, so
        // that log factors and enthalpies in kJ/kg are damped alike.
        Eigen::VectorXd scale =
            A.diagonal().cwiseMax(1e-12 * std::max(1.0, A.diagonal().maxCoeff()));
        bool accepted = false;
        int agreeing = 0;  // rejected steps whose cost agrees with the current one
        Eigen::VectorXd step;
        while (damping <= kMaxDamping) {
            Eigen::MatrixXd damped = A;
            damped.diagonal() += damping * scale;
            step = -damped.ldlt().solve(g);
            const Eigen::VectorXd trial =
                (result.x + step).cwiseMax(problem.lower).cwiseMin(problem.upper);
            step = trial - result.x;
            if (cancelled(problem)) {
                result.cancelled = true;
                return result;
            }
            const std::optional<Eigen::VectorXd> r = problem.residuals(trial);
            if (r && r->squaredNorm() < cost) {
                result.x = trial;
                result.r = *r;
                cost = r->squaredNorm();
                damping = std::max(damping / 3, 1e-9);
                accepted = true;
                break;
            }
            // Steps that neither lower the cost nor change it beyond the model's own noise: the
            // answer is as good as the runs can tell, and more damping only repeats that.
            if (r && std::abs(r->squaredNorm() - cost) <= settings.costAgreement * cost &&
                ++agreeing >= settings.agreeingRejections) {
                break;
            }
            damping *= 4;
        }
        if (!accepted) {
            result.converged = true;  // no step lowers the sum: the noise floor of the model
            break;
        }
        // How far the step moved the residuals, column by column, in standard deviations.
        double moved = 0;
        for (Eigen::Index j = 0; j < step.size(); ++j) {
            moved = std::max(moved, std::abs(step[j]) * J->col(j).norm());
        }
        if (moved < settings.stepTolerance) {
            result.converged = true;
            break;
        }
    }
    // The Jacobian at the answer, for its uncertainty.
    if (const std::optional<Eigen::MatrixXd> J = problem.jacobian(result.x, result.r)) {
        result.J = *J;
    } else {
        result.cancelled = cancelled(problem);
        if (!result.cancelled) result.error = "производные по параметрам не вычислены";
    }
    return result;
}

// With J = U S Vᵀ, the covariance (JᵀJ)⁻¹ is V S⁻² Vᵀ, summed here one singular direction at a
// time. It is in the parameters' units only if the residuals were already divided by their sigmas.
FitUncertainty fitUncertainty(const Eigen::MatrixXd& J) {
    FitUncertainty u;
    const Eigen::Index n = J.cols();
    u.determined.assign(static_cast<size_t>(n), true);
    if (n == 0) return u;
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeThinV);
    const Eigen::VectorXd& s = svd.singularValues();
    const Eigen::MatrixXd& V = svd.matrixV();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double largest = s.size() ? s[0] : 0;
    u.covariance = Eigen::MatrixXd::Zero(n, n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const bool resolved = i < s.size() && s[i] > kRankTolerance * largest && s[i] > 0;
        for (Eigen::Index a = 0; a < n; ++a) {
            if (!resolved) {
                // The threshold ignores rounding noise, so only parameters that really take part
                // in the unresolved direction are marked.
                if (std::abs(V(a, i)) > 1e-9) u.determined[static_cast<size_t>(a)] = false;
                continue;
            }
            for (Eigen::Index b = 0; b < n; ++b) {
                u.covariance(a, b) += V(a, i) * V(b, i) / (s[i] * s[i]);
            }
        }
    }
    for (Eigen::Index a = 0; a < n; ++a) {
        // Set after the sums, because the resolved directions alone would give a misleadingly
        // small finite variance.
        if (!u.determined[static_cast<size_t>(a)]) u.covariance(a, a) = kInfinity;
    }
    // The condition of the columns scaled to unit length.
    Eigen::MatrixXd scaled = J;
    // Without this scaling the condition would reflect the choice of units. A zero column stays
    // zero and makes the result infinite.
    for (Eigen::Index j = 0; j < n; ++j) {
        const double norm = J.col(j).norm();
        if (norm > 0) scaled.col(j) /= norm;
    }
    const Eigen::VectorXd sv = Eigen::JacobiSVD<Eigen::MatrixXd>(scaled).singularValues();
    // Fewer residuals than parameters cannot fix them all, so the smallest value is taken as 0 and
    // the condition becomes infinite.
    const double smallest = J.rows() >= n && sv.size() == n ? sv[n - 1] : 0;
    u.condition = smallest > kRankTolerance * sv[0] ? sv[0] / smallest : kInfinity;
    return u;
}

}  // namespace offdesign
