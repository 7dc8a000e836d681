#include "diagnostics/flow_path_diagnosis.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "diagnostics/least_squares.h"
#include "input/number_text.h"

namespace offdesign {
namespace {

// Steps of the finite differences: large beside the iterations' tolerances (a relative 1e-5 or
// so, which a smaller step would turn into noise in the derivatives), small beside the changes
// sought.
constexpr double kAreaStep = 1e-3;     // of the log factor: 0,1 % of the area
constexpr double kEnthalpyStep = 0.5;  // kJ/kg
// How far the fit may take ik from the input's, kJ/kg.
constexpr double kExitEnthalpyRange = 400;
constexpr double kConditionWarning = 1e6;
constexpr double kSigmaWarning = 0.02;
constexpr double kCorrelationWarning = 0.95;

template <typename Task>
void parallelFor(size_t count, unsigned threads, Task task) {
    const size_t workers = std::min<size_t>(std::max(threads, 1u), count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) task(i);
        return;
    }
    // A fixed share of the items for each worker: the answer never depends on the timing.
    std::vector<std::thread> pool;
    for (size_t w = 0; w < workers; ++w) {
        pool.emplace_back([&, w] {
            for (size_t i = w; i < count; i += workers) task(i);
        });
    }
    for (std::thread& t : pool) t.join();
}

struct Evaluation {
    Eigen::VectorXd x;
    Eigen::VectorXd calculated;    // every observation's calculated value
    std::vector<RunStart> starts;  // where each load's run converged
};

struct RunFailure {
    size_t load = 0;
    std::string message;
    std::optional<ErrorKind> kind;
};

class FitEvaluator {
  public:
    FitEvaluator(const FlowPathModel& model, const DiagnosisOptions& options,
                 const std::atomic<bool>& cancel)
        : model_(model),
          options_(options),
          cancel_(cancel),
          threads_(options.threads ? options.threads
                                   : std::max(1u, std::thread::hardware_concurrency())),
          anchor_(model.loadCount()) {
        for (const FitObservation& o : model.observations()) {
            measured_.push_back(o.measured);
            sigma_.push_back(o.sigma);
        }
    }

    int runs() const { return runs_; }
    bool cancelled() const { return cancel_.load(); }
    // Why the last evaluation failed: the failed run of its lowest load, so that the answer
    // never depends on which thread came first.
    const std::optional<RunFailure>& failure() const { return failure_; }

    std::optional<Eigen::VectorXd> residuals(const Eigen::VectorXd& x) {
        std::optional<Evaluation> evaluation = evaluate(x);
        if (!evaluation) return std::nullopt;
        Eigen::VectorXd r = (evaluation->calculated - measured()).cwiseQuotient(sigma());
        remember(std::move(*evaluation));
        return r;
    }

    std::optional<Eigen::MatrixXd> jacobian(const Eigen::VectorXd& x) {
        const Evaluation* base = recalled(x);
        if (!base) {
            if (!residuals(x)) return std::nullopt;
            base = recalled(x);
        }
        anchor_ = base->starts;
        const Eigen::VectorXd baseCalculated = base->calculated;
        const std::vector<double> point(x.data(), x.data() + x.size());
        const size_t n = model_.parameters().size();
        Eigen::MatrixXd J = Eigen::MatrixXd::Zero(measured_.size(), static_cast<Eigen::Index>(n));
        std::vector<std::optional<RunFailure>> failed(n);
        parallelFor(n, threads_, [&](size_t p) {
            const double step = model_.parameters()[p].kind == FitParameter::Kind::ExitEnthalpy
                                    ? kEnthalpyStep
                                    : kAreaStep;
            // Forward, or backward when the run beyond fails (at a bound, past a limit load).
            for (const double h : {step, -step}) {
                std::vector<double> moved = point;
                moved[p] += h;
                Eigen::VectorXd calculated = baseCalculated;
                bool ok = true;
                for (size_t l = 0; l < model_.loadCount() && ok; ++l) {
                    if (!model_.affects(p, l)) continue;
                    failed[p].reset();
                    ok = runLoad(l, moved, anchor_[l], calculated, nullptr, failed[p]);
                }
                if (!ok) continue;
                J.col(static_cast<Eigen::Index>(p)) =
                    (calculated - baseCalculated).cwiseQuotient(sigma()) / h;
                failed[p].reset();
                return;
            }
        });
        failure_ = lowestLoadOf(failed);
        if (cancelled() || failure_) return std::nullopt;
        return J;
    }

    // The calculated values at x, from the evaluations remembered.
    const Evaluation* recalled(const Eigen::VectorXd& x) const {
        for (const Evaluation& e : remembered_) {
            if (e.x.size() == x.size() && e.x == x) return &e;
        }
        return nullptr;
    }

    Eigen::VectorXd measured() const {
        return Eigen::Map<const Eigen::VectorXd>(measured_.data(),
                                                 static_cast<Eigen::Index>(measured_.size()));
    }
    Eigen::VectorXd sigma() const {
        return Eigen::Map<const Eigen::VectorXd>(sigma_.data(),
                                                 static_cast<Eigen::Index>(sigma_.size()));
    }

  private:
    std::optional<Evaluation> evaluate(const Eigen::VectorXd& x) {
        Evaluation evaluation{x, Eigen::VectorXd::Zero(static_cast<Eigen::Index>(measured_.size())),
                              std::vector<RunStart>(model_.loadCount())};
        const std::vector<double> point(x.data(), x.data() + x.size());
        std::vector<char> ok(model_.loadCount(), 0);
        std::vector<std::optional<RunFailure>> failed(model_.loadCount());
        parallelFor(model_.loadCount(), threads_, [&](size_t l) {
            ok[l] = runLoad(l, point, anchor_[l], evaluation.calculated, &evaluation.starts[l],
                            failed[l]);
        });
        failure_ = lowestLoadOf(failed);
        if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return std::nullopt;
        return evaluation;
    }

    static std::optional<RunFailure> lowestLoadOf(
        const std::vector<std::optional<RunFailure>>& failures) {
        std::optional<RunFailure> lowest;
        for (const std::optional<RunFailure>& f : failures) {
            if (f && (!lowest || f->load < lowest->load)) lowest = f;
        }
        return lowest;
    }

    // Runs load l at `point` from `start`; writes its observations' values into `calculated` (its
    // own rows only, so that the loads may run at once). False when the run failed (why, in
    // `failure`) or was cancelled.
    bool runLoad(size_t l, const std::vector<double>& point, const RunStart& start,
                 Eigen::VectorXd& calculated, RunStart* reached,
                 std::optional<RunFailure>& failure) {
        if (cancelled()) return false;
        RunSequence sequence(options_.method, options_.limits);
        if (!start.passes.empty()) sequence.beginFrom(start);
        const CylinderRun run = sequence.run(model_.loadData(l, point));
        runs_ += sequence.runs();
        if (!run.cylinder) {
            failure = RunFailure{l, run.error.value_or(""), run.errorKind};
            return false;
        }
        std::vector<double> values(measured_.size(), 0.0);
        model_.calculate(l, *run.cylinder, values);
        const auto& observations = model_.observations();
        for (size_t i = 0; i < observations.size(); ++i) {
            if (observations[i].load == l) calculated[static_cast<Eigen::Index>(i)] = values[i];
        }
        if (reached) *reached = sequence.lastStart();
        return true;
    }

    void remember(Evaluation evaluation) {
        constexpr size_t kRemembered = 4;
        if (remembered_.size() == kRemembered) remembered_.erase(remembered_.begin());
        remembered_.push_back(std::move(evaluation));
    }

    const FlowPathModel& model_;
    const DiagnosisOptions& options_;
    const std::atomic<bool>& cancel_;
    unsigned threads_;
    std::vector<double> measured_, sigma_;
    std::vector<RunStart> anchor_;  // where the runs begin: the fit's current point
    std::vector<Evaluation> remembered_;
    std::atomic<int> runs_{0};
    std::optional<RunFailure> failure_;
};

std::string percent(double fraction, char separator, int digits = 3) {
    return numberText(fraction * 100, digits, separator) + " %";
}

std::string stageName(int stage) { return "Ступень " + std::to_string(stage); }

std::string observationName(const FitObservation& o) {
    return measurementHeading(o.quantity, o.stage);
}

// The estimate of parameter p: its change and standard deviation.
AreaEstimate estimateOf(const Eigen::VectorXd& x, const FitUncertainty& u, Eigen::Index p) {
    const double factor = std::exp(x[p]);
    AreaEstimate estimate{factor - 1, std::nullopt};
    if (u.determined[static_cast<size_t>(p)]) {
        estimate.sigma = factor * std::sqrt(u.covariance(p, p));
    }
    return estimate;
}

bool beyondNoise(const std::optional<AreaEstimate>& e) {
    return e && e->sigma && std::abs(e->change) > kFlagSigmas * *e->sigma &&
           std::abs(e->change) > kFlagChange;
}

void addStageWarnings(const StageDiagnosis& s, char sep, std::vector<std::string>& warnings) {
    const auto check = [&](const std::optional<AreaEstimate>& e, const char* what) {
        if (!e) return;
        if (!e->sigma) {
            warnings.push_back(stageName(s.stage) + ": " + what +
                               " не определяется измерениями — не хватает давлений в камерах за "
                               "этой ступенью или перед ней.");
        } else if (*e->sigma > kSigmaWarning) {
            warnings.push_back(stageName(s.stage) + ": " + what + " определена плохо, σ = " +
                               percent(*e->sigma, sep, 2) + " (больше 2 %).");
        }
        const double factor = 1 + e->change;
        if (factor <= kLowestAreaFactor * 1.0001 || factor >= kHighestAreaFactor * 0.9999) {
            warnings.push_back(stageName(s.stage) + ": " + what +
                               " упёрлась в границу подбора (от −50 % до +100 %): измерения "
                               "не согласуются с проточной частью.");
        }
    };
    check(s.area, "площадь");
    check(s.nozzle, "площадь сопловой решётки");
    check(s.rotor, "площадь рабочей решётки");
    if (s.correlation && std::abs(*s.correlation) > kCorrelationWarning) {
        warnings.push_back(stageName(s.stage) +
                           ": изменения сопловой и рабочей площадей почти неразделимы "
                           "(корреляция " +
                           numberText(*s.correlation, 3, sep) + ").");
    }
}

}  // namespace

Diagnosis diagnoseFlowPath(const InputDataSet& input, const Measurements& measurements,
                           const DiagnosisOptions& options, const std::atomic<bool>& cancel) {
    Diagnosis diagnosis;
    const char sep = options.decimalSeparator;
    ModelSettings settings = options.sigmas;
    settings.decimalSeparator = sep;
    const FlowPathModel model(input, measurements, settings);
    if (model.error()) {
        diagnosis.error = "Диагностика невозможна: " + *model.error() + ".";
        diagnosis.errorKind = ErrorKind::Measurements;
        return diagnosis;
    }
    const auto n = static_cast<Eigen::Index>(model.parameters().size());
    const auto m = static_cast<Eigen::Index>(model.observations().size());
    diagnosis.measurementCount = static_cast<int>(m);
    diagnosis.unknownCount = static_cast<int>(n);
    if (m < n) {
        diagnosis.error = "Измерений меньше, чем неизвестных: " + std::to_string(m) +
                          " измерений на " + std::to_string(n) +
                          " неизвестных (площадь каждой ступени, обе площади ступени с измеренным "
                          "p1, ik каждой нагрузки с i0 или t0). Нужно давление p0 перед каждой "
                          "ступенью.";
        diagnosis.errorKind = ErrorKind::Measurements;
        return diagnosis;
    }

    FitEvaluator evaluator(model, options, cancel);
    int step = 0;
    LeastSquaresProblem problem;
    problem.residuals = [&](const Eigen::VectorXd& x) { return evaluator.residuals(x); };
    problem.jacobian = [&](const Eigen::VectorXd& x, const Eigen::VectorXd&) {
        std::optional<Eigen::MatrixXd> J = evaluator.jacobian(x);
        if (options.progress) options.progress({++step, evaluator.runs()});
        return J;
    };
    problem.cancelled = [&] { return cancel.load(); };
    const std::vector<double> design = model.designValues();
    Eigen::VectorXd start = Eigen::Map<const Eigen::VectorXd>(design.data(), n);
    problem.lower.resize(n);
    problem.upper.resize(n);
    for (Eigen::Index p = 0; p < n; ++p) {
        const bool enthalpy =
            model.parameters()[static_cast<size_t>(p)].kind == FitParameter::Kind::ExitEnthalpy;
        problem.lower[p] = enthalpy ? start[p] - kExitEnthalpyRange : std::log(kLowestAreaFactor);
        problem.upper[p] = enthalpy ? start[p] + kExitEnthalpyRange : std::log(kHighestAreaFactor);
    }

    const LeastSquaresResult fit = levenbergMarquardt(problem, start);
    diagnosis.steps = fit.iterations;
    diagnosis.runs = evaluator.runs();
    diagnosis.converged = fit.converged;
    if (fit.cancelled || cancel.load()) {
        diagnosis.error = "Диагностика отменена.";
        diagnosis.errorKind = ErrorKind::Cancelled;
        return diagnosis;
    }
    if (fit.error) {
        const std::optional<RunFailure>& failure = evaluator.failure();
        if (failure) {
            const LoadMeasurement& load = measurements.loads[failure->load];
            diagnosis.error = "Расчёт нагрузки " + std::to_string(failure->load + 1) +
                              " (G/G0 = " + numberText(load.flowRatio, 6, sep) +
                              ", Pk = " + numberText(load.exitPressure, 6, sep) +
                              " бар) не выполнен: " + failure->message;
            diagnosis.errorKind = failure->kind.value_or(ErrorKind::InvalidOperation);
        } else {
            diagnosis.error = "Диагностика не выполнена: " + *fit.error + ".";
            diagnosis.errorKind = ErrorKind::InvalidOperation;
        }
        return diagnosis;
    }

    // The answer and its uncertainty.
    const FitUncertainty u = fitUncertainty(fit.J);
    diagnosis.condition = u.condition;
    diagnosis.rms = m ? std::sqrt(fit.r.squaredNorm() / static_cast<double>(m)) : 0;
    for (int k = 1; k <= model.stageCount(); ++k) {
        StageDiagnosis s;
        s.stage = k;
        std::optional<Eigen::Index> nozzle, rotor;
        for (Eigen::Index p = 0; p < n; ++p) {
            const FitParameter& parameter = model.parameters()[static_cast<size_t>(p)];
            if (parameter.stage != k) continue;
            switch (parameter.kind) {
                case FitParameter::Kind::StageArea:
                    s.area = estimateOf(fit.x, u, p);
                    break;
                case FitParameter::Kind::NozzleArea:
                    s.nozzle = estimateOf(fit.x, u, p);
                    nozzle = p;
                    break;
                case FitParameter::Kind::RotorArea:
                    s.rotor = estimateOf(fit.x, u, p);
                    rotor = p;
                    break;
                case FitParameter::Kind::ExitEnthalpy:
                    break;
            }
        }
        if (nozzle && rotor && s.nozzle->sigma && s.rotor->sigma) {
            const double c = u.covariance(*nozzle, *rotor);
            s.correlation =
                c / std::sqrt(u.covariance(*nozzle, *nozzle) * u.covariance(*rotor, *rotor));
        }
        s.flagged = beyondNoise(s.area) || beyondNoise(s.nozzle) || beyondNoise(s.rotor);
        addStageWarnings(s, sep, diagnosis.warnings);
        diagnosis.stages.push_back(s);
    }

    // A flow measured too high or too low shows as every area changed alike: say so, since it
    // reads as a change of every stage.
    std::vector<double> changes;
    for (const StageDiagnosis& s : diagnosis.stages) {
        if (s.area) changes.push_back(s.area->change);
    }
    if (changes.size() >= 3) {
        std::vector<double> sorted = changes;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double median = sorted[sorted.size() / 2];
        const bool alike =
            std::all_of(changes.begin(), changes.end(), [&](double c) { return c * median > 0; });
        if (alike && std::abs(median) > kFlagChange) {
            diagnosis.warnings.push_back(
                "Площади всех ступеней изменились в одну сторону (медиана " +
                percent(median, sep, 3) +
                "): так проявляется и погрешность измерения расхода G/G0, которая входит во все "
                "площади одинаково. Сравните с прежним испытанием той же машины.");
        }
    }

    const Evaluation* final = evaluator.recalled(fit.x);
    const std::vector<double> x(fit.x.data(), fit.x.data() + fit.x.size());
    for (size_t l = 0; l < model.loadCount(); ++l) {
        LoadDiagnosis load;
        load.flowRatio = measurements.loads[l].flowRatio;
        load.exitEnthalpy = model.exitEnthalpy(l, x);
        load.exitEnthalpyFitted = model.exitEnthalpyFitted(l);
        diagnosis.loads.push_back(load);
    }
    // Readings beyond 3 sigma, the farthest first: a faulty instrument pulls the fit toward
    // itself, so that its neighbours may stray a little too.
    std::vector<std::pair<double, std::string>> strays;
    for (size_t i = 0; i < model.observations().size(); ++i) {
        const FitObservation& o = model.observations()[i];
        const auto row = static_cast<Eigen::Index>(i);
        const double calculated =
            final ? final->calculated[row] : o.measured + fit.r[row] * o.sigma;
        const ObservationComparison c{o.quantity, o.stage, o.measured,
                                      calculated, o.sigma, (o.measured - calculated) / o.sigma};
        diagnosis.loads[o.load].comparisons.push_back(c);
        if (std::abs(c.residual) > 3) {
            const bool enthalpy = o.quantity == MeasuredQuantity::InletEnthalpy ||
                                  o.quantity == MeasuredQuantity::InletTemperature;
            const std::string unit = enthalpy ? " кДж/кг" : " бар";
            strays.emplace_back(
                std::abs(c.residual),
                "Нагрузка " + std::to_string(o.load + 1) +
                    " (G/G0 = " + numberText(measurements.loads[o.load].flowRatio, 6, sep) + "), " +
                    observationName(o) + ": измерено " + numberText(o.measured, 6, sep) + unit +
                    ", по расчёту " + numberText(calculated, 6, sep) + unit + " — отклонение " +
                    numberText(c.residual, 2, sep) + "σ; проверьте прибор.");
        }
    }
    std::stable_sort(strays.begin(), strays.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& stray : strays) diagnosis.warnings.push_back(std::move(stray.second));
    if (m == n) {
        diagnosis.warnings.push_back(
            "Измерений ровно столько, сколько неизвестных (" + std::to_string(n) +
            "): расчёт воспроизводит их точно, и невязки не проверяют ни измерения, ни модель.");
    }
    if (std::isfinite(u.condition) && u.condition > kConditionWarning) {
        diagnosis.warnings.push_back("Задача плохо обусловлена (число обусловленности " +
                                     numberText(u.condition, 3, sep) +
                                     "): оценки чувствительны к погрешностям измерений.");
    }
    if (!fit.converged) {
        diagnosis.warnings.push_back("Подбор не сошёлся за " + std::to_string(fit.iterations) +
                                     " шагов: показано лучшее найденное приближение.");
    }
    return diagnosis;
}

}  // namespace offdesign
