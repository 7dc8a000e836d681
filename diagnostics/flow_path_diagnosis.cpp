/*
 * Finds how far each stage's areas and velocity coefficients have moved from the design by fitting
 * the flow path model to measurements, and words the result and its doubts. diagnoseFlowPath
 * splits the measurements into tests and gives each to diagnoseTest, side by side when there are
 * several. A test is fitted from the design values, fitted again as faulty readings are left out,
 * then turned into stage estimates, comparisons and warnings. Its fits share one evaluator, so the
 * readings left out and the warm starts carry over. Several tests are finally joined into trends
 * over time.
 */
#include "diagnostics/flow_path_diagnosis.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "calc/worker_threads.h"
#include "diagnostics/fit_evaluator.h"
#include "diagnostics/least_squares.h"
#include "diagnostics/parallel_for.h"
#include "input/number_text.h"

namespace offdesign {
namespace {

constexpr double kConditionWarning = 1e6;
// A fraction, not percent. The warning's text spells out the same 2 %, so the two must change
// together.
constexpr double kSigmaWarning = 0.02;
constexpr double kCorrelationWarning = 0.95;
// Used both to choose the readings to leave out and to warn of those that remain, so that the two
// agree. One of the warnings names 3σ in its text.
constexpr double kStraySigmas = 3;

std::string percent(double fraction, char decimalSeparator, int digits = 3) {
    // Scaled before formatting, so `digits` applies to the percent value: 0.0234 is formatted as
    // 2.34.
    return significantFixedText(fraction * 100, digits, decimalSeparator) + " %";
}

std::string stageName(int stage) { return "Ступень " + std::to_string(stage); }

std::string loadName(size_t load, const LoadMeasurement& measured, char decimalSeparator) {
    // Loads count from 0 in the code and from 1 in the messages. The number is the load's place in
    // the measurements passed in, which in a history are those of one test.
    return "Нагрузка " + std::to_string(load + 1) +
           " (G/G0 = " + significantFixedText(measured.flowRatio, 6, decimalSeparator) + ")";
}

// The steps' progress summed over the tests, which may be fitted at once.
class ProgressCounter {
  public:
    ProgressCounter(const DiagnosisOptions& options, int testCount)
        : report_(options.progress), testCount_(testCount) {}

    // A step of some test's fit, or (`testDone`) the end of a test.
    void report(int runsSinceLast, bool testDone = false) {
        // Without a callback nothing is counted, since the counters serve only the report.
        if (!report_) return;
        // The lock is held through the callback, so the tests' reports arrive one at a time and
        // with totals that never go back. The callback must not lead back into report, which would
        // lock the same mutex again.
        const std::lock_guard lock(mutex_);
        if (testDone) {
            ++testsDone_;
        } else {
            ++steps_;
        }
        runs_ += runsSinceLast;
        report_({steps_, runs_, testsDone_, testCount_});
    }

  private:
    std::function<void(const DiagnosisProgress&)> report_;
    std::mutex mutex_;
    int steps_ = 0, runs_ = 0, testsDone_ = 0, testCount_ = 1;
};

// ---- the fit of one test -------------------------------------------------------------------

// Why there can be no answer before any run: the model refused, or too few measurements.
std::optional<std::string> refusal(const FlowPathModel& model) {
    // The model's own refusal comes first: the counts below mean something only for a model that
    // was built.
    if (model.error()) return "Диагностика невозможна: " + *model.error() + ".";
    const size_t m = model.observations().size(), n = model.parameters().size();
    // Equal counts pass: such a fit can be solved, but its residuals check nothing, and
    // addFitWarnings says so.
    if (m >= n) return std::nullopt;
    return "Измерений меньше, чем неизвестных: " + std::to_string(m) + " измерений на " +
           std::to_string(n) +
           " неизвестных (площадь каждой ступени, обе площади ступени с измеренным p1, "
           "коэффициенты скорости ступени с измеренными энтальпиями до и после неё, ik каждой "
           "нагрузки с измеренными i0, t0 или tk). Нужно давление p0 перед каждой ступенью.";
}

// Runs Levenberg-Marquardt from `start` within the model's bounds.
LeastSquaresResult fitModel(const FlowPathModel& model, FitEvaluator& evaluator,
                            const Eigen::VectorXd& start, ProgressCounter& progress,
                            const std::atomic<bool>& cancel) {
    // Begins at the evaluator's present count because a refit uses the same evaluator; from 0 it
    // would report the earlier fit's runs a second time.
    int runsReported = evaluator.runs();
    LeastSquaresProblem problem;
    problem.residuals = [&](const Eigen::VectorXd& x) { return evaluator.residuals(x); };
    // The Jacobian marks a step for the progress. The difference reported covers its own runs and
    // those of the trial points since the last report. The residuals passed in are not needed,
    // since the evaluator recalls the point itself.
    problem.jacobian = [&](const Eigen::VectorXd& x, const Eigen::VectorXd&) {
        std::optional<Eigen::MatrixXd> J = evaluator.jacobian(x);
        progress.report(evaluator.runs() - runsReported);
        runsReported = evaluator.runs();
        return J;
    };
    problem.cancelled = [&] { return cancel.load(); };
    const auto n = static_cast<Eigen::Index>(model.parameters().size());
    problem.lower.resize(n);
    problem.upper.resize(n);
    // The bounds are in the parameters' own units, the same as x, so they need no conversion here.
    for (Eigen::Index p = 0; p < n; ++p) {
        problem.lower[p] = model.lowerBound(static_cast<size_t>(p));
        problem.upper[p] = model.upperBound(static_cast<size_t>(p));
    }
    return levenbergMarquardt(problem, start);
}

// The answer's message when the fit gave none.
void describeFailure(const LeastSquaresResult& fit, const FitEvaluator& evaluator,
                     const Measurements& measurements, char decimalSeparator,
                     Diagnosis& diagnosis) {
    // Cancelling is tested first because a cancelled run ends as a failed one without a note, and
    // the user's own stop should not be reported as a calculation error.
    if (fit.cancelled || evaluator.cancelled()) {
        diagnosis.error = "Диагностика отменена.";
        diagnosis.errorKind = ErrorKind::Cancelled;
        return;
    }
    // A noted run failure says more than the solver's general error, since it names the load and
    // its conditions, so it takes precedence.
    if (const std::optional<RunFailure>& failure = evaluator.firstFailure()) {
        const LoadMeasurement& load = measurements.loads[failure->load];
        diagnosis.error = "Расчёт нагрузки " + std::to_string(failure->load + 1) +
                          " (G/G0 = " + significantFixedText(load.flowRatio, 6, decimalSeparator) +
                          ", Pk = " + significantFixedText(load.exitPressure, 6, decimalSeparator) +
                          " бар) не выполнен: " + failure->message;
        diagnosis.errorKind = failure->kind.value_or(ErrorKind::InvalidOperation);
        return;
    }
    diagnosis.error = "Диагностика не выполнена: " + fit.error.value_or("") + ".";
    diagnosis.errorKind = ErrorKind::InvalidOperation;
}

// The estimate of parameter p: its change and standard deviation.
FactorEstimate estimateOf(const Eigen::VectorXd& x, const FitUncertainty& u, Eigen::Index p) {
    // x[p] is the logarithm of a factor, where 0 means the design. The change is the factor less
    // one, so a factor of 1.25 gives 0.25.
    const double factor = FlowPathModel::factor(x[p]);
    FactorEstimate estimate{factor - 1, std::nullopt};
    if (u.determined[static_cast<size_t>(p)]) {
        // The covariance is that of the logarithm; multiplying by the factor carries it over to
        // the factor itself. A deviation of 0.02 at a factor of 1.25 becomes 0.025. An
        // undetermined parameter keeps an empty sigma, which the code below reads as "not known",
        // never as zero.
        estimate.sigma = factor * std::sqrt(u.covariance(p, p));
    }
    return estimate;
}

// Both limits must be passed: the first drops changes the measurements cannot tell from noise, the
// second those too small to matter however sharply they are determined. An estimate that is
// missing or has no sigma never counts.
bool beyondNoise(const std::optional<FactorEstimate>& e) {
    return e && e->sigma && std::abs(e->change) > kFlagSigmas * *e->sigma &&
           std::abs(e->change) > kFlagChange;
}

int direction(const std::optional<FactorEstimate>& e) {
    // Gives changePattern its input: 0 stands for a change within the noise as well as for one not
    // determined.
    return beyondNoise(e) ? (e->change < 0 ? -1 : 1) : 0;
}

// Every stage's factors from the fit's answer and its uncertainty.
std::vector<StageDiagnosis> stageEstimates(const FlowPathModel& model, const Eigen::VectorXd& x,
                                           const FitUncertainty& u) {
    std::vector<StageDiagnosis> stages;
    // One entry for each stage, in order, even where no parameter belongs to it. Later code relies
    // on stage k being at index k - 1.
    for (int k = 1; k <= model.stageCount(); ++k) {
        StageDiagnosis s;
        s.stage = k;
        std::optional<Eigen::Index> nozzle, rotor;
        for (Eigen::Index p = 0; p < x.size(); ++p) {
            const FitParameter& parameter = model.parameters()[static_cast<size_t>(p)];
            if (parameter.stage != k) continue;
            switch (parameter.kind) {
                case FitParameter::Kind::StageArea:
                    s.area = estimateOf(x, u, p);
                    break;
                case FitParameter::Kind::NozzleArea:
                    s.nozzle = estimateOf(x, u, p);
                    nozzle = p;
                    break;
                case FitParameter::Kind::RotorArea:
                    s.rotor = estimateOf(x, u, p);
                    rotor = p;
                    break;
                case FitParameter::Kind::VelocityFactor:
                    s.velocity = estimateOf(x, u, p);
                    break;
                // Belongs to a load and not to a stage's geometry, so it leaves the stage's
                // estimates alone; loadComparisons reports it.
                case FitParameter::Kind::ExitEnthalpy:
                    break;
            }
        }
        // Both sigmas must be known, or the covariances would belong to a direction the
        // measurements do not determine.
        if (nozzle && rotor && s.nozzle->sigma && s.rotor->sigma) {
            const double c = u.covariance(*nozzle, *rotor);
            // A covariance of -0.0009 between variances of 0.001 each gives -0.9: one area can
            // grow while the other shrinks with little effect on the fit.
            s.correlation =
                c / std::sqrt(u.covariance(*nozzle, *nozzle) * u.covariance(*rotor, *rotor));
        }
        const bool areaFlagged =
            beyondNoise(s.area) || beyondNoise(s.nozzle) || beyondNoise(s.rotor);
        s.flagged = areaFlagged || beyondNoise(s.velocity);
        if (s.flagged) {
            // A stage has either one area or separate nozzle and rotor areas. Of the two the
            // nozzle decides if it moved beyond its noise, and the rotor only if the nozzle did
            // not: a nozzle at -1 and a rotor at +1 read as narrower.
            const int area =
                s.area ? direction(s.area)
                       : (direction(s.nozzle) != 0 ? direction(s.nozzle) : direction(s.rotor));
            s.pattern = changePattern(area, direction(s.velocity));
        }
        stages.push_back(s);
    }
    return stages;
}

// The change of every stage's КПДoi at the test's first load that its velocity factor makes:
// the answer's run against one with that stage's coefficients the design's.
void addEfficiencyChanges(const FlowPathModel& model, FitEvaluator& evaluator,
                          const Eigen::VectorXd& x, std::vector<StageDiagnosis>& stages) {
    std::optional<CylinderRecords> answer;
    for (Eigen::Index p = 0; p < x.size(); ++p) {
        const FitParameter& parameter = model.parameters()[static_cast<size_t>(p)];
        if (parameter.kind != FitParameter::Kind::VelocityFactor) continue;
        // Run once, on the first velocity parameter met, so a model without any costs no runs
        // here.
        if (!answer) answer = evaluator.cylinderAt(0, x);
        Eigen::VectorXd design = x;
        // A logarithm of 0 is a factor of 1, the design's coefficients. The other parameters keep
        // the fitted values, so the difference belongs to this stage's coefficients alone.
        design[p] = 0;
        const std::optional<CylinderRecords> without = evaluator.cylinderAt(0, design);
        // A failed run ends the loop without an error: the stages not reached keep an empty
        // efficiencyChange and the fit's answer stands. A cancelled run ends it the same way,
        // which is why diagnoseTest looks at the flag afterwards.
        if (!answer || !without) return;
        const size_t i = static_cast<size_t>(parameter.stage - 1);
        stages[i].efficiencyChange = answer->stages[i].KPDoi - without->stages[i].KPDoi;
    }
}

void addStageWarnings(const StageDiagnosis& s, char decimalSeparator,
                      std::vector<std::string>& warnings) {
    // Shared by the three kinds of area. `bounds` is the text for the message and has to say the
    // same as the two limits.
    const auto check = [&](const std::optional<FactorEstimate>& e, const char* what, double lowest,
                           std::optional<double> highest, const char* bounds) {
        if (!e) return;
        // A missing sigma means the measurements say nothing of this factor; a large one means
        // they say it poorly. Only one of the two is reported.
        if (!e->sigma) {
            warnings.push_back(stageName(s.stage) + ": " + what +
                               " не определяется измерениями — не хватает давлений в камерах за "
                               "этой ступенью или перед ней.");
        } else if (*e->sigma > kSigmaWarning) {
            warnings.push_back(stageName(s.stage) + ": " + what + " определена плохо, σ = " +
                               percent(*e->sigma, decimalSeparator, 2) + " (больше 2 %).");
        }
        // Undoes the subtraction in estimateOf, since the limits are given as factors.
        const double factor = 1 + e->change;
        // The margin of 0.01 % catches a fit that stopped at the bound but came out slightly
        // inside it through rounding: a lowest factor of 0.5 is matched up to 0.50005. An estimate
        // at its bound shows where the search was stopped and not where the measurements point.
        if (factor <= lowest * 1.0001 || (highest && factor >= *highest * 0.9999)) {
            warnings.push_back(stageName(s.stage) + ": " + what + " упёрлась в границу подбора (" +
                               bounds + "): измерения не согласуются с проточной частью.");
        }
    };
    check(s.area, "площадь", kLowestAreaFactor, kHighestAreaFactor, "от −50 % до +100 %");
    check(s.nozzle, "площадь сопловой решётки", kLowestAreaFactor, kHighestAreaFactor,
          "от −50 % до +100 %");
    check(s.rotor, "площадь рабочей решётки", kLowestAreaFactor, kHighestAreaFactor,
          "от −50 % до +100 %");
    // Apart from the areas because only the lower bound is checked, and only when the coefficients
    // are determined at all.
    if (s.velocity && !s.velocity->sigma) {
        warnings.push_back(stageName(s.stage) +
                           ": коэффициенты скорости не определяются измерениями — температуры до "
                           "и после ступени их не разделяют.");
    } else if (s.velocity && 1 + s.velocity->change <= kLowestVelocityFactor * 1.0001) {
        warnings.push_back(stageName(s.stage) +
                           ": коэффициенты скорости упёрлись в границу подбора (−20 %): "
                           "измерения не согласуются с проточной частью.");
    }
    // The sign does not matter: near -1 as near +1, the measurements fix one combination of the
    // two areas and leave the other nearly free.
    if (s.correlation && std::abs(*s.correlation) > kCorrelationWarning) {
        warnings.push_back(stageName(s.stage) +
                           ": изменения сопловой и рабочей площадей почти неразделимы "
                           "(корреляция " +
                           significantFixedText(*s.correlation, 3, decimalSeparator) + ").");
    }
}

// A flow measured too high or too low shows as every area changed alike: say so, since it
// reads as a change of every stage.
void addFlowErrorWarning(std::vector<StageDiagnosis>& stages, char decimalSeparator,
                         std::vector<std::string>& warnings) {
    std::vector<double> changes;
    for (const StageDiagnosis& s : stages) {
        // Stages with separate nozzle and rotor areas do not take part.
        if (s.area) changes.push_back(s.area->change);
    }
    // One or two areas moving the same way is too little to suspect the flow, which would move
    // them all.
    if (changes.size() < 3) return;
    std::vector<double> sorted = changes;
    // Only the middle element has to be in its place, so a full sort is not needed. With an even
    // count this is the upper of the two middle ones: 0.01, 0.02, 0.03 and 0.05 give 0.03.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    // A product above zero means the same sign as the median, so a single area without change or
    // with the opposite one is enough to reject the suspicion.
    const bool alike =
        std::all_of(changes.begin(), changes.end(), [&](double c) { return c * median > 0; });
    if (!alike || std::abs(median) <= kFlagChange) return;
    for (StageDiagnosis& s : stages) {
        // A stage whose velocity coefficients moved too keeps its own pattern, since a wrong flow
        // explains only the areas. Unflagged stages get none.
        if (s.flagged && !beyondNoise(s.velocity)) s.pattern = ChangePattern::FlowMeasurement;
    }
    warnings.push_back(
        "Площади всех ступеней изменились в одну сторону (медиана " +
        percent(median, decimalSeparator, 3) +
        "): так проявляется и погрешность измерения расхода G/G0, которая входит во все "
        "площади одинаково. Сравните с прежним испытанием той же машины.");
}

// Every observation against the answer, load by load.
std::vector<LoadDiagnosis> loadComparisons(const FlowPathModel& model,
                                           const Measurements& measurements,
                                           const FitEvaluator& evaluator,
                                           const LeastSquaresResult& fit) {
    std::vector<LoadDiagnosis> loads;
    // The model takes a plain vector, the solver gives Eigen's, hence the copy.
    const std::vector<double> x(fit.x.data(), fit.x.data() + fit.x.size());
    for (size_t l = 0; l < model.loadCount(); ++l) {
        LoadDiagnosis load;
        load.flowRatio = measurements.loads[l].flowRatio;
        load.exitEnthalpy = model.exitEnthalpy(l, x);
        // A measured exit temperature takes precedence over a fitted enthalpy, and the input's
        // value is what remains when there is neither.
        load.exitEnthalpySource = model.exitEnthalpyMeasured(l)
                                      ? ExitEnthalpySource::ExitTemperature
                                  : model.exitEnthalpyFitted(l) ? ExitEnthalpySource::Fitted
                                                                : ExitEnthalpySource::Input;
        loads.push_back(load);
    }
    // Null when the evaluator no longer remembers the answer's point.
    const Eigen::VectorXd* calculated = evaluator.calculatedAt(fit.x);
    for (size_t i = 0; i < model.observations().size(); ++i) {
        const FitObservation& o = model.observations()[i];
        const auto row = static_cast<Eigen::Index>(i);
        // Without the remembered values, a kept reading's residual is turned back into its
        // calculated value: measured 100, r = 2 and sigma 0.5 give 101.
        const double value = calculated ? (*calculated)[row] : o.measured + fit.r[row] * o.sigma;
        // The residual here is measured less calculated, the opposite sign of fit.r, so a positive
        // one means that the instrument reads high.
        loads[o.load].comparisons.push_back({o.quantity, o.stage, o.measured, value, o.sigma,
                                             (o.measured - value) / o.sigma,
                                             evaluator.isLeftOut(i)});
    }
    return loads;
}

// "Нагрузка 2 (G/G0 = 0,8), t0_3: измерено 265,40 °C, по расчёту 250,31 °C — отклонение 30,2σ".
std::string readingText(const ObservationComparison& c, size_t load,
                        const Measurements& measurements, char decimalSeparator) {
    const std::string unit = " " + measurementUnit(c.quantity);
    return loadName(load, measurements.loads[load], decimalSeparator) + ", " +
           measurementHeading(c.quantity, c.stage) + ": измерено " +
           measurementValueText(c.quantity, c.measured, decimalSeparator) + unit + ", по расчёту " +
           measurementValueText(c.quantity, c.calculated, decimalSeparator) + unit +
           " — отклонение " + significantFixedText(c.residual, 3, decimalSeparator) + "σ";
}

// Readings beyond 3 sigma, the farthest first: a faulty instrument pulls the fit toward itself,
// so that its neighbours may stray a little too.
void addStrayWarnings(const Diagnosis& d, const Measurements& measurements, char decimalSeparator,
                      std::vector<std::string>& warnings) {
    std::vector<std::pair<double, std::string>> strays;
    for (size_t l = 0; l < d.loads.size(); ++l) {
        for (const ObservationComparison& c : d.loads[l].comparisons) {
            // Readings left out already have a warning of their own from leaveOutFaultyReadings. A
            // residual of exactly 3 does not count as stray.
            if (c.leftOut || std::abs(c.residual) <= kStraySigmas) continue;
            strays.emplace_back(
                std::abs(c.residual),
                readingText(c, l, measurements, decimalSeparator) + "; проверьте прибор.");
        }
    }
    // Stable, so readings equally far off stay in the order of the loads.
    std::stable_sort(strays.begin(), strays.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& stray : strays) warnings.push_back(std::move(stray.second));
}

void addFitWarnings(const Diagnosis& d, const FitUncertainty& u, const LeastSquaresResult& fit,
                    char decimalSeparator, std::vector<std::string>& warnings) {
    // diagnoseTest has by now replaced measurementCount with the number of readings kept, so this
    // compares what really entered the fit.
    if (d.measurementCount == d.unknownCount) {
        warnings.push_back(
            "Измерений ровно столько, сколько неизвестных (" + std::to_string(d.unknownCount) +
            "): расчёт воспроизводит их точно, и невязки не проверяют ни измерения, ни модель.");
    }
    // An infinite condition gets no number here; the factors that are not determined are named by
    // addStageWarnings.
    if (std::isfinite(u.condition) && u.condition > kConditionWarning) {
        warnings.push_back("Задача плохо обусловлена (число обусловленности " +
                           significantFixedText(u.condition, 3, decimalSeparator) +
                           "): оценки чувствительны к погрешностям измерений.");
    }
    if (!fit.converged) {
        warnings.push_back("Подбор не сошёлся за " + std::to_string(fit.iterations) +
                           " шагов: показано лучшее найденное приближение.");
    }
}

// The observation to leave out next: the farthest beyond 3 sigma of a load that has none left
// out yet. Its residual is taken against the fit as it stands.
std::optional<size_t> worstReading(const FlowPathModel& model, const FitEvaluator& evaluator,
                                   const LeastSquaresResult& fit) {
    const Eigen::VectorXd* calculated = evaluator.calculatedAt(fit.x);
    // Without the calculated values no reading can be judged, so the search for faulty ones ends.
    if (!calculated) return std::nullopt;
    // Gathered in a pass of its own, because a load's left out reading may stand after others of
    // the same load.
    std::vector<char> loadHasOne(model.loadCount(), 0);
    size_t kept = 0;
    for (size_t i = 0; i < model.observations().size(); ++i) {
        if (evaluator.isLeftOut(i)) {
            loadHasOne[model.observations()[i].load] = 1;
        } else {
            ++kept;
        }
    }
    // Leaving one out must leave more measurements than unknowns, or nothing checks the rest.
    if (kept <= model.parameters().size() + 1) return std::nullopt;
    std::optional<size_t> worst;
    // Starting at the limit finds the farthest reading and applies the threshold in one
    // comparison. Of equal residuals the first one stays.
    double worstResidual = kStraySigmas;
    for (size_t i = 0; i < model.observations().size(); ++i) {
        const FitObservation& o = model.observations()[i];
        if (evaluator.isLeftOut(i) || loadHasOne[o.load]) continue;
        const double r =
            std::abs(((*calculated)[static_cast<Eigen::Index>(i)] - o.measured) / o.sigma);
        if (r > worstResidual) {
            worstResidual = r;
            worst = i;
        }
    }
    return worst;
}

// How far the answer moved between two fits: the largest change of a stage's factor, and whose.
std::string movedText(const std::vector<StageDiagnosis>& before,
                      const std::vector<StageDiagnosis>& after, char decimalSeparator) {
    double largest = 0;
    std::string what;
    const auto compare = [&](const std::optional<FactorEstimate>& a,
                             const std::optional<FactorEstimate>& b, int stage, const char* name) {
        // A factor missing from either fit has nothing to be compared with.
        if (!a || !b) return;
        const double moved = std::abs(b->change - a->change);
        // Not strictly greater, so that a factor is named even when nothing moved; of equal moves
        // the last one compared is named. A change going from 0.031 to 0.027 counts as 0.4 %.
        if (moved >= largest) {
            largest = moved;
            what = std::string(name) + " ступени " + std::to_string(stage);
        }
    };
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
        compare(before[i].area, after[i].area, before[i].stage, "площадь");
        compare(before[i].nozzle, after[i].nozzle, before[i].stage, "площадь сопловой решётки");
        compare(before[i].rotor, after[i].rotor, before[i].stage, "площадь рабочей решётки");
        compare(before[i].velocity, after[i].velocity, before[i].stage, "коэффициенты скорости");
    }
    return "без него ответ изменился не больше чем на " +
           fixedNumberText(largest * 100, 2, decimalSeparator) + " %" +
           (what.empty() ? "" : " (" + what + ")");
}

// Mostly references: the caller's objects must outlive the call of diagnoseTest it is built for.
// `progress` and `cancel` are shared by the tests that run at once, the rest is only read.
struct TestContext {
    const InputDataSet& input;
    const Measurements& measurements;
    const DiagnosisOptions& options;
    unsigned threads;
    ProgressCounter& progress;
    const std::atomic<bool>& cancel;
};

// A fit's answer: the parameters, their uncertainty and what they say of every stage.
struct Answer {
    LeastSquaresResult fit;
    FitUncertainty uncertainty;
    std::vector<StageDiagnosis> stages;
};

Answer answerOf(const FlowPathModel& model, LeastSquaresResult fit) {
    // The uncertainty and the stages are taken from the fit before it is moved into the answer;
    // after the move its x and J would be gone.
    FitUncertainty u = fitUncertainty(fit.J);
    std::vector<StageDiagnosis> stages = stageEstimates(model, fit.x, u);
    return {std::move(fit), std::move(u), std::move(stages)};
}

// Leaves out the worst reading beyond 3 sigma and fits the test again from where it stood, until
// every load has one left out or none is beyond 3 sigma; each one left out is said in
// `warnings`. False when a fit failed (its message in `diagnosis`).
bool leaveOutFaultyReadings(const FlowPathModel& model, FitEvaluator& evaluator,
                            const TestContext& context, Answer& answer, Diagnosis& diagnosis,
                            std::vector<std::string>& warnings) {
    const char decimalSeparator = context.options.decimalSeparator;
    // Ends after at most one refit for each load, since worstReading passes over the loads that
    // already have a reading left out.
    while (const std::optional<size_t> worst = worstReading(model, evaluator, answer.fit)) {
        const FitObservation& o = model.observations()[*worst];
        const auto row = static_cast<Eigen::Index>(*worst);
        // Read before the refit, whose evaluations may push this point out of the evaluator's
        // memory.
        const double before = (*evaluator.calculatedAt(answer.fit.x))[row];
        evaluator.leaveOut(*worst);
        // Starts at the last answer and not at the design, since one reading less is expected to
        // move it only a little.
        LeastSquaresResult refit =
            fitModel(model, evaluator, answer.fit.x, context.progress, context.cancel);
        diagnosis.steps += refit.iterations;
        // `answer` still holds the last fit that succeeded, but the caller does not use it: the
        // error already in `diagnosis` becomes the result.
        if (refit.error || refit.cancelled) {
            describeFailure(refit, evaluator, context.measurements, decimalSeparator, diagnosis);
            return false;
        }
        Answer next = answerOf(model, std::move(refit));
        const double after = (*evaluator.calculatedAt(next.fit.x))[row];
        // The reading is compared with the fit made without it, which it could no longer pull
        // toward itself; the residual from before is added in brackets. A faulty instrument shows
        // a larger deviation here than there.
        const ObservationComparison c{
            o.quantity, o.stage, o.measured, after, o.sigma, (o.measured - after) / o.sigma, true};
        warnings.push_back(
            readingText(c, o.load, context.measurements, decimalSeparator) +
            " (при подборе с ним — " +
            significantFixedText((o.measured - before) / o.sigma, 3, decimalSeparator) +
            "σ): показание исключено из подбора как неисправный прибор; " +
            movedText(answer.stages, next.stages, decimalSeparator) + ".");
        // Only after movedText, which needs the previous stages to compare with.
        answer = std::move(next);
    }
    return true;
}

// A load with a reading left out that still has one beyond 3 sigma.
void addUntrustworthyLoadWarnings(const Diagnosis& d, const Measurements& measurements,
                                  char decimalSeparator, std::vector<std::string>& warnings) {
    // Works on the comparisons of the final fit, so diagnosis.loads must be filled before the
    // call.
    for (size_t l = 0; l < d.loads.size(); ++l) {
        const auto& comparisons = d.loads[l].comparisons;
        const bool hadOne = std::any_of(comparisons.begin(), comparisons.end(),
                                        [](const ObservationComparison& c) { return c.leftOut; });
        const bool stillStrays =
            std::any_of(comparisons.begin(), comparisons.end(), [](const ObservationComparison& c) {
                return !c.leftOut && std::abs(c.residual) > kStraySigmas;
            });
        if (hadOne && stillStrays) {
            warnings.push_back(loadName(l, measurements.loads[l], decimalSeparator) +
                               ": и без исключённого показания есть невязки больше 3σ — больше "
                               "одного неисправного прибора на нагрузку, испытанию нельзя "
                               "доверять.");
        }
    }
}

Diagnosis diagnoseTest(const TestContext& context) {
    Diagnosis diagnosis;
    const Measurements& measurements = context.measurements;
    const char decimalSeparator = context.options.decimalSeparator;
    // A copy, because the separator of the options has to be set in it before the model words its
    // own messages.
    ModelSettings settings = context.options.sigmas;
    settings.decimalSeparator = decimalSeparator;
    const FlowPathModel model(context.input, measurements, settings);
    // Set before any refusal, so that a refused test still tells how many measurements and
    // unknowns it had.
    diagnosis.measurementCount = static_cast<int>(model.observations().size());
    diagnosis.unknownCount = static_cast<int>(model.parameters().size());
    if (const std::optional<std::string> refused = refusal(model)) {
        diagnosis.error = refused;
        diagnosis.errorKind = ErrorKind::Measurements;
        return diagnosis;
    }
    diagnosis.warnings = model.warnings();

    // Lives through the first fit, the refits and the efficiency runs, which share its weights and
    // starts, and runs() counts them together.
    FitEvaluator evaluator(model, context.options.method, context.options.limits, context.threads,
                           context.cancel);
    // The search begins at the design, so a flow path without changes is already near its answer.
    const std::vector<double> design = model.designValues();
    LeastSquaresResult fit = fitModel(
        model, evaluator,
        Eigen::Map<const Eigen::VectorXd>(design.data(), static_cast<Eigen::Index>(design.size())),
        context.progress, context.cancel);
    diagnosis.steps = fit.iterations;
    if (fit.error || fit.cancelled) {
        describeFailure(fit, evaluator, measurements, decimalSeparator, diagnosis);
        diagnosis.runs = evaluator.runs();
        return diagnosis;
    }
    Answer answer = answerOf(model, std::move(fit));
    std::vector<std::string> leftOut;
    const bool refitted =
        leaveOutFaultyReadings(model, evaluator, context, answer, diagnosis, leftOut);
    // Only for the final fit: the changes are differences against its answer, and each costs a
    // further run.
    if (refitted) addEfficiencyChanges(model, evaluator, answer.fit.x, answer.stages);
    // Taken after the efficiency runs, so that they are counted, and before the return below, so
    // that a failed refit reports its runs too.
    diagnosis.runs = evaluator.runs();
    if (!refitted) return diagnosis;
    // Needed although the fits succeeded: a cancelled efficiency run returns silently, and without
    // this check the answer would pass for complete.
    if (context.cancel.load()) {
        diagnosis.error = "Диагностика отменена.";
        diagnosis.errorKind = ErrorKind::Cancelled;
        return diagnosis;
    }

    diagnosis.condition = answer.uncertainty.condition;
    diagnosis.converged = answer.fit.converged;
    // Replaces the count set at the start, which included the readings now left out.
    int kept = 0;
    for (size_t i = 0; i < model.observations().size(); ++i) kept += !evaluator.isLeftOut(i);
    diagnosis.measurementCount = kept;
    // Left out readings have a residual of 0, so they add nothing to the sum and must not be
    // counted in the divisor either. Three kept residuals of 1, 2 and 2 give the root of 9/3,
    // about 1.73. A value near 1 means the deviations are as large as the sigmas lead one to
    // expect.
    diagnosis.rms = kept ? std::sqrt(answer.fit.r.squaredNorm() / kept) : 0;
    // Must come before the two warnings on readings, which go through diagnosis.loads.
    diagnosis.loads = loadComparisons(model, measurements, evaluator, answer.fit);
    for (std::string& w : leftOut) diagnosis.warnings.push_back(std::move(w));
    addStrayWarnings(diagnosis, measurements, decimalSeparator, diagnosis.warnings);
    addUntrustworthyLoadWarnings(diagnosis, measurements, decimalSeparator, diagnosis.warnings);
    for (const StageDiagnosis& s : answer.stages)
        addStageWarnings(s, decimalSeparator, diagnosis.warnings);
    // May replace the stages' patterns, so it has to run before they are moved into the diagnosis.
    addFlowErrorWarning(answer.stages, decimalSeparator, diagnosis.warnings);
    diagnosis.stages = std::move(answer.stages);
    addFitWarnings(diagnosis, answer.uncertainty, answer.fit, decimalSeparator, diagnosis.warnings);
    return diagnosis;
}

// ---- the history ---------------------------------------------------------------------------

std::string testName(const Diagnosis& test) {
    return test.date ? "Испытание " + testDateText(*test.date) : std::string("Испытание");
}

// Gathers each stage's changes from the dated tests and hands them to stageTrend. A trend is
// returned for each stage, even one without points, so the order follows the stage numbers.
std::vector<StageTrend> stageTrends(const std::vector<Diagnosis>& tests, int stageCount,
                                    double limitPercent) {
    std::vector<StageTrend> trends;
    for (int k = 1; k <= stageCount; ++k) {
        std::vector<TrendPoint> area, velocity;
        for (const Diagnosis& test : tests) {
            // A failed test has no stages to offer, one without a date has no place on the time
            // axis, and one with fewer stages lacks this one.
            if (test.error || !test.date || static_cast<int>(test.stages.size()) < k) continue;
            const StageDiagnosis& s = test.stages[static_cast<size_t>(k - 1)];
            const double day = test.date->dayNumber();
            // A point needs a sigma above zero to be weighed against the others. Stages with
            // separate nozzle and rotor areas have no `area` and so give no area points.
            if (s.area && s.area->sigma && *s.area->sigma > 0) {
                area.push_back({day, s.area->change, *s.area->sigma});
            }
            if (s.velocity && s.velocity->sigma && *s.velocity->sigma > 0) {
                velocity.push_back({day, s.velocity->change, *s.velocity->sigma});
            }
        }
        trends.push_back(stageTrend(k, area, velocity, limitPercent));
    }
    return trends;
}

void addTrendWarnings(std::vector<StageTrend>& trends, char decimalSeparator,
                      std::vector<std::string>& warnings) {
    const auto notStraight = [&](const StageTrend& t, const std::optional<TrendLine>& line,
                                 const char* what) {
        // A missing line has nothing to report, and a straight one has a yearly rate that can be
        // taken as it is.
        if (!line || line->straight()) return;
        // A line has two parameters, so its degrees of freedom are the points less two: 5 tests
        // leave 3.
        warnings.push_back(
            stageName(t.stage) + ": " + what + " по испытаниям не следует прямой (χ² = " +
            significantFixedText(line->chi2, 3, decimalSeparator) + " при " +
            std::to_string(line->points - 2) + " степенях свободы) — скорость в год лишь средняя.");
    };
    for (const StageTrend& t : trends) {
        notStraight(t, t.area, "изменение площади");
        notStraight(t, t.velocity, "изменение коэффициентов скорости");
    }
    // Every stage's area drifting the same way reads as the flow measurement drifting.
    if (trends.size() < 3) return;
    // Dereferencing the first trend's area is sound because all_of begins with that trend: if it
    // has no area, the test stops there and no other trend is looked at. A positive product means
    // that both rates have the same sign.
    const bool alike = std::all_of(trends.begin(), trends.end(), [&](const StageTrend& t) {
        return t.area && t.area->flagged() && t.area->rate * trends.front().area->rate > 0;
    });
    if (!alike) return;
    // Replaces the pattern of each stage, whatever it was: a common drift puts the separate
    // readings in question.
    for (StageTrend& t : trends) t.pattern = ChangePattern::FlowMeasurement;
    warnings.push_back(
        "Площади всех ступеней меняются от испытания к испытанию в одну сторону: так проявляется и "
        "дрейф измерения расхода G/G0. Проверьте расходомер.");
}

}  // namespace

Diagnosis diagnoseFlowPath(const InputDataSet& input, const Measurements& measurements,
                           const DiagnosisOptions& options, const std::atomic<bool>& cancel) {
    const std::vector<TestLoads> loads = testsOf(measurements);
    const unsigned threads = workerThreads(options.threads);
    // At least 1, so that the progress has a total even when testsOf finds no tests.
    ProgressCounter progress(options, static_cast<int>(std::max<size_t>(loads.size(), 1)));
    // A single test gets all the threads for its loads and parameters, and no trends, which need
    // several dates.
    if (loads.size() <= 1) {
        Diagnosis d = diagnoseTest({input, measurements, options, threads, progress, cancel});
        if (!loads.empty() && loads.front().date) {
            d.date = loads.front().date;
            // The date is set first, so that the copy in the list carries it too. The copy is made
            // while d.tests is still empty, so it does not contain itself.
            d.tests = {d};
        }
        return d;
    }

    // The tests at once, each on its share of the threads: every test's fit is the same whatever
    // runs beside it.
    std::vector<Diagnosis> tests(loads.size());
    const unsigned workers = std::min<unsigned>(threads, static_cast<unsigned>(loads.size()));
    // 8 threads for 3 tests make 3 workers with 2 threads each; with more tests than threads each
    // test gets one. The division rounds down, so the total stays within the threads allowed.
    const unsigned inner = std::max(1u, threads / workers);
    parallelFor(loads.size(), workers, [&](size_t t) {
        // Lives until this test's diagnosis is done, as the context only refers to it. Each worker
        // writes its own element of `tests`, so no lock is needed.
        const Measurements test = testMeasurements(measurements, loads[t]);
        tests[t] = diagnoseTest({input, test, options, inner, progress, cancel});
        tests[t].date = loads[t].date;
        // No runs are added here, as the fits' steps report theirs; this only counts the test as
        // done.
        progress.report(0, true);
    });

    // The last test stands for the present state: its stages, loads and error become the answer's.
    // Its warnings are cleared because they are added again below under the test's name, and its
    // counts because they are summed over the tests.
    Diagnosis whole = tests.back();
    whole.warnings.clear();
    whole.steps = whole.runs = 0;
    for (const Diagnosis& test : tests) {
        whole.steps += test.steps;
        whole.runs += test.runs;
        // One cancelled test cancels the whole, even if the last one had finished, since trends
        // from part of the tests would mislead.
        if (test.errorKind == ErrorKind::Cancelled) {
            whole.error = test.error;
            whole.errorKind = test.errorKind;
        }
    }
    if (whole.errorKind == ErrorKind::Cancelled) {
        whole.tests.clear();
        return whole;
    }
    for (size_t t = 0; t < tests.size(); ++t) {
        const Diagnosis& test = tests[t];
        for (const std::string& w : test.warnings)
            whole.warnings.push_back(testName(test) + ": " + w);
        // A failure of an earlier test is only a warning, because the last test's answer still
        // holds. The last test's own failure is already in whole.error.
        if (test.error && t + 1 < tests.size()) {
            whole.warnings.push_back(testName(test) + ": " + *test.error +
                                     " Испытание в тренды не входит.");
        }
    }
    // After the loop, so that the name is put before the error only once.
    if (whole.error) whole.error = testName(whole) + ": " + *whole.error;
    // Reads `tests`, so it has to come before they are moved into the answer.
    whole.trends = stageTrends(tests, static_cast<int>(std::max<int>(measurements.stageCount, 0)),
                               options.limitPercent);
    addTrendWarnings(whole.trends, options.decimalSeparator, whole.warnings);
    whole.tests = std::move(tests);
    return whole;
}

}  // namespace offdesign
