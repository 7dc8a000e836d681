/*
 * Turns a cylinder's input data and the readings of one or more loads into a least-squares
 * problem: unknowns with bounds, observations with sigmas, and the two mappings between them and a
 * calculation run. The constructor builds everything once, and a failed check stops it with a
 * Russian message in error_. Afterwards loadData() writes a vector of unknowns into the input of
 * one load's run, and calculate() picks from that run's records the values that correspond to the
 * readings. Areas and velocity coefficients are fitted as logarithms of factors on the design,
 * exit enthalpies directly in kJ/kg. Both mappings rely on the index tables filled during
 * construction, so the order of parameters_ and observations_ must not change later.
 */
#include "diagnostics/flow_path_model.h"

#include <algorithm>
#include <cmath>

#include "input/number_text.h"
#include "input/stage_count.h"
#include "input/stage_row.h"
#include "steam/if97_constants.h"
#include "steam/if97_region4.h"
#include "steam/water_state.h"

namespace offdesign {
namespace {

std::string quotedText(const std::string& text) { return "«" + text + "»"; }

constexpr double kCelsiusZero = 273.15;  // K
// A temperature this many of its standard deviations above saturation defines an enthalpy.
constexpr double kSuperheatSigmas = 3;

}  // namespace

// The order of the steps matters. readDesign() sets stageCount_, which sizes all that follows;
// enthalpyKnown_ must be complete for every load before addParameters() and addObservations(),
// which both read it to decide what can be fitted and what can be compared.
FlowPathModel::FlowPathModel(const InputDataSet& input, const Measurements& measurements,
                             const ModelSettings& settings) {
    readDesign(input);
    if (error_) return;
    // The per-stage loops below run to stageCount_ for both the design and the readings, so the
    // two counts must agree before any reading is looked up.
    if (measurements.stageCount != stageCount_) {
        error_ = "измерения даны для " + std::to_string(measurements.stageCount) +
                 " ступеней, а в исходных данных их " + std::to_string(stageCount_);
        return;
    }
    // Each load starts as a full copy of the input and overrides only what the test fixed: flow
    // ratio, exit pressure and, when measured, the speed. The input holds numbers as text, and a
    // double needs 17 significant digits to come back from text unchanged.
    for (const LoadMeasurement& measured : measurements.loads) {
        Load load{input, std::nullopt, std::nullopt};
        load.data.flow.flowRatio = numberText(measured.flowRatio, 17);
        load.data.flow.pk = numberText(measured.exitPressure, 17);
        if (measured.speed) load.data.flow.n = numberText(*measured.speed, 17);
        loads_.push_back(std::move(load));
    }
    for (size_t l = 0; l < measurements.loads.size(); ++l) {
        // One entry more than there are stages: index k-1 is the inlet of stage k, and the last
        // index is the cylinder's exit. Stage k therefore lies between entries k-1 and k.
        std::vector<char> known(static_cast<size_t>(stageCount_) + 1, 0);
        for (size_t i = 0; i < known.size(); ++i) {
            known[i] =
                temperatureDefinesEnthalpy(measurements.loads[l], i, static_cast<int>(l), settings);
        }
        enthalpyKnown_.push_back(std::move(known));
    }
    addParameters(measurements, settings);
    addObservations(measurements, settings);
}

void FlowPathModel::readDesign(const InputDataSet& input) {
    const StageCount z = readStageCount(input.flow.z);
    if (!z.valid()) {
        error_ = stageCountMessage(z, input.flow.z);
        return;
    }
    stageCount_ = z.stages();
    const std::optional<double> ik = parseReal(input.flow.ik);
    if (!ik) {
        error_ = "ik " + quotedText(input.flow.ik) + " — не число";
        return;
    }
    designExitEnthalpy_ = *ik;
    struct Design {
        StageRow row;
        const char* name;
        std::vector<double>* values;
    };
    // The four vectors grow in step, so element k-1 of each belongs to stage k. Reading stops at
    // the first bad cell, whose stage and quantity the message names.
    const Design rows[] = {{StageRow::F1, "площадь F1", &designF1_},
                           {StageRow::F2, "площадь F2", &designF2_},
                           {StageRow::Fi01, "коэффициент скорости Fi01", &designFi01_},
                           {StageRow::Psi0, "коэффициент скорости Psi0", &designPsi0_}};
    for (int k = 1; k <= stageCount_; ++k) {
        for (const Design& d : rows) {
            const std::string& text = input.stageCell(k, stageCount_, static_cast<int>(d.row));
            const std::optional<double> value = parseReal(text);
            // Written as !(value > 0) so that a NaN is refused along with zero and negatives. The
            // design values are later scaled by factors and, for the velocity coefficients, put
            // through a logarithm, which needs them positive.
            if (!value || !(*value > 0)) {
                error_ = "ступень " + std::to_string(k) + ": " + d.name + " " + quotedText(text) +
                         " — не положительное число";
                return;
            }
            d.values->push_back(*value);
        }
    }
}

bool FlowPathModel::temperatureDefinesEnthalpy(const LoadMeasurement& load, size_t index,
                                               int loadIndex, const ModelSettings& settings) {
    const bool exit = index == static_cast<size_t>(stageCount_);
    const int stage = static_cast<int>(index) + 1;
    const std::optional<double> t =
        exit ? load.exitTemperature : reading(load, MeasuredQuantity::InletTemperature, stage);
    const std::optional<double> p = exit ? std::optional<double>(load.exitPressure)
                                         : reading(load, MeasuredQuantity::InletPressure, stage);
    if (!t || !p) return false;
    const auto state = steam::stateFromPT(*p * 1e5, *t + kCelsiusZero);
    // Within the thermometer's noise of the saturation line the steam may as well be wet, where
    // the temperature is the saturation's whatever the enthalpy.
    const double saturation = *p * 1e5 < steam::if97::kCriticalPressure
                                  ? steam::if97::saturationTemperature(*p * 1e5) - kCelsiusZero
                                  : -kCelsiusZero;
    const double superheat = *t - saturation;
    if (state && state->x >= 1 && superheat > kSuperheatSigmas * settings.temperatureSigma) {
        return true;
    }
    const std::string tName =
        exit ? "tk" : measurementHeading(MeasuredQuantity::InletTemperature, stage);
    const std::string pName =
        exit ? "Pk" : measurementHeading(MeasuredQuantity::InletPressure, stage);
    const char decimalSeparator = settings.decimalSeparator;
    const std::string why = state && state->x >= 1
                                ? " пар перегрет лишь на " +
                                      significantFixedText(superheat, 2, decimalSeparator) +
                                      " К (меньше 3σ термометра)"
                                : " пар не перегрет";
    warnings_.push_back("Нагрузка " + std::to_string(loadIndex + 1) + ": при " + pName + " = " +
                        significantFixedText(*p, 6, decimalSeparator) + " бар и " + tName + " = " +
                        significantFixedText(*t, 6, decimalSeparator) + " °C" + why +
                        " — температура не определяет энтальпию, " + tName + " в подбор не входит" +
                        (exit ? " (ik подбирается или берётся из исходных данных)." : "."));
    return false;
}

void FlowPathModel::addParameters(const Measurements& measurements, const ModelSettings&) {
    // The areas: a factor for each row of a stage whose gap pressure is measured somewhere.
    for (int k = 1; k <= stageCount_; ++k) {
        // A gap pressure at a single load is enough to split the stage, because the area factors
        // are shared by all loads.
        const bool gapMeasured = std::any_of(
            measurements.loads.begin(), measurements.loads.end(), [&](const LoadMeasurement& l) {
                return reading(l, MeasuredQuantity::GapPressure, k).has_value();
            });
        // The index is taken from the size before the push, so it points at the element about to
        // be added. An unsplit stage stores one index in both tables, which lets loadData() treat
        // both cases alike. With three stages and a gap pressure only at stage 2, the nozzle table
        // is {0, 1, 3} and the rotor table {0, 2, 3}.
        if (gapMeasured) {
            nozzleParameter_.push_back(parameters_.size());
            parameters_.push_back({FitParameter::Kind::NozzleArea, k, 0});
            rotorParameter_.push_back(parameters_.size());
            parameters_.push_back({FitParameter::Kind::RotorArea, k, 0});
        } else {
            nozzleParameter_.push_back(parameters_.size());
            rotorParameter_.push_back(parameters_.size());
            parameters_.push_back({FitParameter::Kind::StageArea, k, 0});
        }
    }
    // The velocity factors: where some load measures the enthalpies on both sides of the stage.
    for (int k = 1; k <= stageCount_; ++k) {
        bool determined = false;
        // Both sides must be known at the same load; an inlet from one load and an outlet from
        // another do not count. For stage 1 a measured inlet enthalpy can replace the inlet
        // temperature.
        for (size_t l = 0; l < measurements.loads.size(); ++l) {
            const bool inlet = enthalpyKnown_[l][static_cast<size_t>(k - 1)] ||
                               (k == 1 && measurements.loads[l].inletEnthalpy.has_value());
            determined = determined || (inlet && enthalpyKnown_[l][static_cast<size_t>(k)]);
        }
        // An empty entry is pushed even when nothing is fitted, so that the table stays aligned
        // with the stage numbers.
        velocityParameter_.push_back(std::nullopt);
        if (determined) {
            velocityParameter_.back() = parameters_.size();
            parameters_.push_back({FitParameter::Kind::VelocityFactor, k, 0});
        }
    }
    // ik, where some enthalpy is measured; from h(Pk, tk) where tk gives it.
    for (size_t l = 0; l < loads_.size(); ++l) {
        const LoadMeasurement& measured = measurements.loads[l];
        const std::vector<char>& known = enthalpyKnown_[l];
        // The state and the temperature are used unchecked: known.back() is set only after the
        // same call with the same pressure and temperature returned a state.
        if (known.back()) {
            const auto state = steam::stateFromPT(measured.exitPressure * 1e5,
                                                  *measured.exitTemperature + kCelsiusZero);
            loads_[l].exitEnthalpy = state->h / 1000;
        }
        // Without any measured enthalpy at this load nothing would hold ik in place, so it stays
        // at the input's value. Otherwise each such load gets its own unknown, marked with stage 0
        // and the load's index.
        const bool enthalpyMeasured =
            measured.inletEnthalpy ||
            std::any_of(known.begin(), known.end(), [](char k) { return k != 0; });
        if (enthalpyMeasured) {
            loads_[l].ikParameter = parameters_.size();
            parameters_.push_back({FitParameter::Kind::ExitEnthalpy, 0, l});
        }
    }
}

// The position of an observation here is also its position in the vector that calculate() fills. A
// pressure's sigma is a share of the reading: 0.5 % at 20 bar is 0.1 bar. Temperatures that do not
// define an enthalpy are dropped, by the same flags that chose the unknowns.
void FlowPathModel::addObservations(const Measurements& measurements,
                                    const ModelSettings& settings) {
    const double pressureShare = settings.pressureSigmaPercent / 100;
    // Per load: the pressures, then the enthalpies, as the tables list them.
    constexpr ReadingUse kOrder[] = {ReadingUse::StaticPressure, ReadingUse::GapPressure,
                                     ReadingUse::StagnationEnthalpy, ReadingUse::StaticTemperature,
                                     ReadingUse::ExitTemperature};
    for (size_t l = 0; l < measurements.loads.size(); ++l) {
        const LoadMeasurement& measured = measurements.loads[l];
        for (const ReadingUse use : kOrder) {
            for (const MeasuredQuantityRow& row : measuredQuantities()) {
                if (row.use != use) continue;
                // A quantity that is not per stage is read once and stored under stage 1, which
                // keeps the stage lookup in calculate() valid.
                for (int k = 1; k <= (row.perStage ? stageCount_ : 1); ++k) {
                    const std::optional<double> value = reading(measured, row.quantity, k);
                    if (!value) continue;
                    double sigma = settings.enthalpySigma;
                    if (use == ReadingUse::StaticPressure || use == ReadingUse::GapPressure) {
                        sigma = *value * pressureShare;
                    } else if (use == ReadingUse::StaticTemperature) {
                        if (!enthalpyKnown_[l][static_cast<size_t>(k - 1)]) continue;
                        sigma = settings.temperatureSigma;
                    } else if (use == ReadingUse::ExitTemperature) {
                        if (!enthalpyKnown_[l].back()) continue;
                        sigma = settings.temperatureSigma;
                    }
                    observations_.push_back({l, row.quantity, row.perStage ? k : 1, *value, sigma});
                }
            }
        }
    }
}

// The starting point of a fit: a logarithm of 0 is a factor of 1, the design itself. An exit
// enthalpy must not start at 0, so it takes the value from the measured exit state or, failing
// that, the input's ik.
std::vector<double> FlowPathModel::designValues() const {
    std::vector<double> x(parameters_.size(), 0.0);
    for (const Load& load : loads_) {
        if (load.ikParameter)
            x[*load.ikParameter] = load.exitEnthalpy.value_or(designExitEnthalpy_);
    }
    return x;
}

// Bounds are in the units of the unknown itself: kJ/kg around the design ik for an exit enthalpy,
// logarithms for the factors.
double FlowPathModel::lowerBound(size_t p) const {
    switch (parameters_[p].kind) {
        case FitParameter::Kind::ExitEnthalpy:
            return designExitEnthalpy_ - kExitEnthalpyRange;
        case FitParameter::Kind::VelocityFactor:
            return std::log(kLowestVelocityFactor);
        default:
            return std::log(kLowestAreaFactor);
    }
}

double FlowPathModel::upperBound(size_t p) const {
    const FitParameter& parameter = parameters_[p];
    switch (parameter.kind) {
        case FitParameter::Kind::ExitEnthalpy:
            return designExitEnthalpy_ + kExitEnthalpyRange;
        case FitParameter::Kind::VelocityFactor: {
            // No velocity coefficient above 1; one already above it is not raised further.
            const size_t i = static_cast<size_t>(parameter.stage - 1);
            // The larger coefficient sets the limit, since both share one factor. For 0.95 and
            // 0.90 the bound is -ln 0.95 = 0.0513, a factor of 1.0526, which brings the first to 1
            // and the second to about 0.947. With 1.02 the logarithm would be negative, and the
            // bound stays at 0.
            return std::max(0.0, -std::log(std::max(designFi01_[i], designPsi0_[i])));
        }
        default:
            return std::log(kHighestAreaFactor);
    }
}

// Area and velocity factors belong to the machine and act on every load; an exit enthalpy acts
// only on its own, so the other loads' results do not depend on it.
bool FlowPathModel::affects(size_t p, size_t load) const {
    const FitParameter& parameter = parameters_[p];
    return parameter.kind != FitParameter::Kind::ExitEnthalpy || parameter.load == load;
}

double FlowPathModel::factor(double logFactor) { return std::exp(logFactor); }

double FlowPathModel::exitEnthalpy(size_t load, const std::vector<double>& x) const {
    const Load& l = loads_[load];
    return l.ikParameter ? x[*l.ikParameter] : designExitEnthalpy_;
}

bool FlowPathModel::exitEnthalpyFitted(size_t load) const {
    return loads_[load].ikParameter.has_value();
}

// The factors are applied to the stored design values, never to an earlier result, so repeated
// calls do not accumulate. An unknown of -0.0305 gives a factor of 0.97, and a design area of 100
// becomes 97. Velocity cells without an unknown keep the input's text.
InputDataSet FlowPathModel::loadData(size_t load, const std::vector<double>& x) const {
    InputDataSet data = loads_[load].data;
    const auto set = [&](int stage, StageRow row, double value) {
        data.setStageCell(stage, stageCount_, static_cast<int>(row), numberText(value, 17));
    };
    for (int k = 1; k <= stageCount_; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        set(k, StageRow::F1, designF1_[i] * factor(x[nozzleParameter_[i]]));
        set(k, StageRow::F2, designF2_[i] * factor(x[rotorParameter_[i]]));
        if (const std::optional<size_t> v = velocityParameter_[i]) {
            set(k, StageRow::Fi01, designFi01_[i] * factor(x[*v]));
            set(k, StageRow::Psi0, designPsi0_[i] * factor(x[*v]));
        }
    }
    // Without its own unknown the load keeps the input's ik text, the same value that
    // exitEnthalpy() returns.
    if (loads_[load].ikParameter) data.flow.ik = numberText(exitEnthalpy(load, x), 17);
    return data;
}

// Expects the records of the run made from loadData() with the same load and x, and an `out`
// already sized to all observations. Only this load's elements are written, so one vector can
// collect several loads. On false, some of them may already have been overwritten.
bool FlowPathModel::calculate(size_t load, const std::vector<double>& x,
                              const CylinderRecords& cylinder, std::vector<double>& out) const {
    for (size_t i = 0; i < observations_.size(); ++i) {
        const FitObservation& o = observations_[i];
        if (o.load != load) continue;
        const StageRecord& r = cylinder.stages[static_cast<size_t>(o.stage - 1)];
        switch (measuredQuantity(o.quantity).use) {
            case ReadingUse::StaticPressure:
                out[i] = r.p0 / 1e5;
                break;
            case ReadingUse::GapPressure:
                out[i] = r.p1 / 1e5;
                break;
            case ReadingUse::StagnationEnthalpy:
                out[i] = r.i0torm / 1000;
                break;
            // The temperature is derived from the static pressure and enthalpy before the stage,
            // so the comparison is with the static state and not the stagnation one.
            case ReadingUse::StaticTemperature: {
                const auto state = steam::stateFromPH(r.p0, r.i0);
                if (!state) return false;
                out[i] = state->T - kCelsiusZero;
                break;
            }
            // Pk is parsed without a check because the constructor wrote this text itself from the
            // measured exit pressure.
            case ReadingUse::ExitTemperature: {
                // The run ends at (Pk, ik) by construction.
                const double pk = *parseReal(loads_[load].data.flow.pk) * 1e5;
                const auto state = steam::stateFromPH(pk, exitEnthalpy(load, x) * 1000);
                if (!state) return false;
                out[i] = state->T - kCelsiusZero;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

}  // namespace offdesign
