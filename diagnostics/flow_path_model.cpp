#include "diagnostics/flow_path_model.h"

#include <cmath>

#include "input/number_text.h"
#include "input/stage_count.h"
#include "input/stage_row.h"
#include "steam/water_state.h"

namespace offdesign {
namespace {

std::string quotedText(const std::string& text) { return "«" + text + "»"; }

}  // namespace

FlowPathModel::FlowPathModel(const InputDataSet& input, const Measurements& measurements,
                             const ModelSettings& settings) {
    const StageCount z = readStageCount(input.flow.z);
    if (!z.valid()) {
        error_ = stageCountMessage(z, input.flow.z);
        return;
    }
    stageCount_ = z.stages();
    if (measurements.stageCount != stageCount_) {
        error_ = "измерения даны для " + std::to_string(measurements.stageCount) +
                 " ступеней, а в исходных данных их " + std::to_string(stageCount_);
        return;
    }
    const std::optional<double> ik = parseReal(input.flow.ik);
    if (!ik) {
        error_ = "ik " + quotedText(input.flow.ik) + " — не число";
        return;
    }
    designExitEnthalpy_ = *ik;
    for (int k = 1; k <= stageCount_; ++k) {
        for (const StageRow row : {StageRow::F1, StageRow::F2}) {
            const std::string& text = input.stageCell(k, stageCount_, static_cast<int>(row));
            const std::optional<double> area = parseReal(text);
            if (!area || !(*area > 0)) {
                error_ = "ступень " + std::to_string(k) + ": площадь " +
                         (row == StageRow::F1 ? "F1 " : "F2 ") + quotedText(text) +
                         " — не положительное число";
                return;
            }
            (row == StageRow::F1 ? designF1_ : designF2_).push_back(*area);
        }
    }

    // The areas: a factor for each row of a stage whose gap pressure is measured somewhere.
    for (int k = 1; k <= stageCount_; ++k) {
        bool gapMeasured = false;
        for (const LoadMeasurement& load : measurements.loads) {
            gapMeasured = gapMeasured || load.gapPressures[static_cast<size_t>(k - 1)];
        }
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

    const double pressureShare = settings.pressureSigmaPercent / 100;
    for (size_t l = 0; l < measurements.loads.size(); ++l) {
        const LoadMeasurement& measured = measurements.loads[l];
        Load load{input, std::nullopt};
        load.data.flow.flowRatio = numberText(measured.flowRatio, 17);
        load.data.flow.pk = numberText(measured.exitPressure, 17);
        if (measured.speed) load.data.flow.n = numberText(*measured.speed, 17);
        for (int k = 1; k <= stageCount_; ++k) {
            if (const auto p = measured.inletPressures[static_cast<size_t>(k - 1)]) {
                observations_.push_back(
                    {l, MeasuredQuantity::InletPressure, k, *p, *p * pressureShare});
            }
        }
        for (int k = 1; k <= stageCount_; ++k) {
            if (const auto p = measured.gapPressures[static_cast<size_t>(k - 1)]) {
                observations_.push_back(
                    {l, MeasuredQuantity::GapPressure, k, *p, *p * pressureShare});
            }
        }
        if (measured.inletEnthalpy) {
            observations_.push_back({l, MeasuredQuantity::InletEnthalpy, 1, *measured.inletEnthalpy,
                                     settings.enthalpySigma});
        } else if (measured.inletTemperature && measured.inletPressures[0]) {
            const double p = *measured.inletPressures[0];
            const auto state = steam::stateFromPT(p * 1e5, *measured.inletTemperature + 273.15);
            if (!state || state->x < 1) {
                error_ = "нагрузка " + std::to_string(l + 1) +
                         ": при p0_1 = " + numberText(p, 6, settings.decimalSeparator) +
                         " бар и t0 = " +
                         numberText(*measured.inletTemperature, 6, settings.decimalSeparator) +
                         " °C пар не перегрет — температура не определяет энтальпию; задайте i0";
                return;
            }
            observations_.push_back({l, MeasuredQuantity::InletTemperature, 1, state->h / 1000,
                                     settings.enthalpySigma});
        }
        if (measured.inletEnthalpy || measured.inletTemperature) {
            load.ikParameter = parameters_.size();
            parameters_.push_back({FitParameter::Kind::ExitEnthalpy, 0, l});
        }
        loads_.push_back(std::move(load));
    }
}

std::vector<double> FlowPathModel::designValues() const {
    std::vector<double> x(parameters_.size(), 0.0);
    for (const Load& load : loads_) {
        if (load.ikParameter) x[*load.ikParameter] = designExitEnthalpy_;
    }
    return x;
}

bool FlowPathModel::affects(size_t p, size_t load) const {
    const FitParameter& parameter = parameters_[p];
    return parameter.kind != FitParameter::Kind::ExitEnthalpy || parameter.load == load;
}

double FlowPathModel::factor(double logFactor) { return std::exp(logFactor); }

double FlowPathModel::exitEnthalpy(size_t load, const std::vector<double>& x) const {
    const auto& parameter = loads_[load].ikParameter;
    return parameter ? x[*parameter] : designExitEnthalpy_;
}

bool FlowPathModel::exitEnthalpyFitted(size_t load) const {
    return loads_[load].ikParameter.has_value();
}

InputDataSet FlowPathModel::loadData(size_t load, const std::vector<double>& x) const {
    InputDataSet data = loads_[load].data;
    for (int k = 1; k <= stageCount_; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        data.setStageCell(k, stageCount_, static_cast<int>(StageRow::F1),
                          numberText(designF1_[i] * factor(x[nozzleParameter_[i]]), 17));
        data.setStageCell(k, stageCount_, static_cast<int>(StageRow::F2),
                          numberText(designF2_[i] * factor(x[rotorParameter_[i]]), 17));
    }
    if (loads_[load].ikParameter) data.flow.ik = numberText(x[*loads_[load].ikParameter], 17);
    return data;
}

void FlowPathModel::calculate(size_t load, const CylinderRecords& cylinder,
                              std::vector<double>& out) const {
    for (size_t i = 0; i < observations_.size(); ++i) {
        const FitObservation& o = observations_[i];
        if (o.load != load) continue;
        const StageRecord& r = cylinder.stages[static_cast<size_t>(o.stage - 1)];
        switch (o.quantity) {
            case MeasuredQuantity::InletPressure:
                out[i] = r.p0 / 1e5;
                break;
            case MeasuredQuantity::GapPressure:
                out[i] = r.p1 / 1e5;
                break;
            case MeasuredQuantity::InletEnthalpy:
                out[i] = r.i0torm / 1000;
                break;
            default:  // t0: the static enthalpy
                out[i] = r.i0 / 1000;
                break;
        }
    }
}

}  // namespace offdesign
