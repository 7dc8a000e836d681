#pragma once
// Weighted nonlinear least squares by Levenberg-Marquardt, within bounds, and the uncertainty of
// its answer. The residuals come already divided by their standard deviations, so that the sum
// of their squares is the chi-square of the fit and (J^T J)^-1 the covariance of the parameters.

#include <Eigen/Dense>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace offdesign {

struct LeastSquaresProblem {
    // The weighted residuals at x; empty where they cannot be calculated (a run failed there),
    // which the fit treats as a step too far.
    std::function<std::optional<Eigen::VectorXd>(const Eigen::VectorXd& x)> residuals;
    // Their Jacobian at x, whose residuals are r; empty when it cannot be formed.
    std::function<std::optional<Eigen::MatrixXd>(const Eigen::VectorXd& x,
                                                 const Eigen::VectorXd& r)>
        jacobian;
    Eigen::VectorXd lower, upper;     // every step is clipped to these
    std::function<bool()> cancelled;  // asked between evaluations; may be empty
};

struct LeastSquaresSettings {
    int maxIterations = 40;
    // The fit has converged when a step moves no residual by more than this many standard
    // deviations, or when no step lowers the sum of squares any more (the model's own numerical
    // noise: its iterations stop at their tolerances).
    double stepTolerance = 1e-6;
    // It has converged too after this many rejected steps in a row whose sum of squares agrees
    // with the current one within `costAgreement` of it: the model's noise floor.
    int agreeingRejections = 3;
    double costAgreement = 1e-5;
};

struct LeastSquaresResult {
    Eigen::VectorXd x;  // the best parameters reached
    Eigen::VectorXd r;  // their residuals
    Eigen::MatrixXd J;  // the Jacobian at x
    int iterations = 0;
    bool converged = false;
    bool cancelled = false;
    std::optional<std::string> error;  // when even the start could not be calculated
};

LeastSquaresResult levenbergMarquardt(const LeastSquaresProblem& problem, Eigen::VectorXd start,
                                      const LeastSquaresSettings& settings = {});

struct FitUncertainty {
    Eigen::MatrixXd covariance;  // of the parameters
    // The ratio of the largest to the smallest singular value of J with its columns scaled to
    // unit length: how nearly the measurements confuse one parameter with a combination of
    // others, whatever the parameters' units. Infinite when some combination is not determined.
    double condition = 0;
    // False for a parameter the measurements do not determine (its variance infinite).
    std::vector<bool> determined;
};

// From the Jacobian of the weighted residuals at the answer, through its singular values.
FitUncertainty fitUncertainty(const Eigen::MatrixXd& J);

}  // namespace offdesign
