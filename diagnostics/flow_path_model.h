#pragma once
// The flow path as the diagnostics fit it: the input's design with the effective areas of its
// stages scaled, run at each measured load, against what was measured there.
//
// Unknowns (all but ik as natural logarithms of a factor on the design area, 0 = the design):
// one factor per stage scaling its nozzle area F1 and rotor area F2 together; or, for a stage
// whose gap pressure p1 is measured at some load, a factor for each row; and ik of every load
// whose inlet enthalpy is measured (i0, or t0 with p0_1), in kJ/kg. A load without one runs at
// the input's ik.
//
// Observations, each with its standard deviation: the chamber pressures p0_k and the gap
// pressures p1_k (sigma a share of the reading), the enthalpy before stage 1 (sigma in kJ/kg):
// i0 against the calculated stagnation enthalpy i0торм of stage 1, h(p0_1, t0) against its
// static enthalpy i0 (the two are equal at stage 1, which has no inlet velocity energy).

#include <optional>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "diagnostics/measurements.h"
#include "input/input_data.h"

namespace offdesign {

struct FitParameter {
    enum class Kind { StageArea, NozzleArea, RotorArea, ExitEnthalpy };
    Kind kind = Kind::StageArea;
    int stage = 0;    // the stage of an area (1 = the first of the cylinder)
    size_t load = 0;  // the load of an ik
};

struct FitObservation {
    size_t load = 0;
    MeasuredQuantity quantity = MeasuredQuantity::InletPressure;  // or GapPressure, InletEnthalpy
    int stage = 0;                                                // of a pressure
    double measured = 0;                                          // bar, or kJ/kg for the enthalpy
    double sigma = 0;                                             // same unit
};

struct ModelSettings {
    double pressureSigmaPercent = 0.1;  // of the reading
    double enthalpySigma = 1;           // kJ/kg
    char decimalSeparator = '.';        // of the numbers in the messages
};

class FlowPathModel {
  public:
    // Refused (see error()) when the input's design areas or ik are not numbers, or when a t0
    // does not define an enthalpy (not superheated steam at p0_1).
    FlowPathModel(const InputDataSet& input, const Measurements& measurements,
                  const ModelSettings& settings);

    const std::optional<std::string>& error() const { return error_; }
    const std::vector<FitParameter>& parameters() const { return parameters_; }
    const std::vector<FitObservation>& observations() const { return observations_; }
    size_t loadCount() const { return loads_.size(); }
    int stageCount() const { return stageCount_; }

    // The parameters at the design: factors of 1, every fitted ik at the input's.
    std::vector<double> designValues() const;
    // Whether parameter `p` changes the runs of `load`: an area every load, an ik its own.
    bool affects(size_t p, size_t load) const;
    // The data set of `load` at the parameters `x`: its G/G0, Pk and n, the scaled areas, ik.
    InputDataSet loadData(size_t load, const std::vector<double>& x) const;
    // The calculated value of every observation of `load`, in observations() order, from a
    // completed run of loadData(load, …); written into `out` at the observations' indices.
    void calculate(size_t load, const CylinderRecords& cylinder, std::vector<double>& out) const;
    // The ik a load runs at, kJ/kg, and whether it is fitted.
    double exitEnthalpy(size_t load, const std::vector<double>& x) const;
    bool exitEnthalpyFitted(size_t load) const;
    // The factor of the area that parameter `p` scales: exp(x).
    static double factor(double logFactor);

  private:
    struct Load {
        InputDataSet data;                  // the input with the load's G/G0, Pk and n
        std::optional<size_t> ikParameter;  // when its ik is fitted
    };

    int stageCount_ = 0;
    double designExitEnthalpy_ = 0;
    std::vector<double> designF1_, designF2_;  // m², [k - 1]
    std::vector<Load> loads_;
    std::vector<FitParameter> parameters_;
    // Per stage, the parameters scaling F1 and F2 (the same one for a single factor).
    std::vector<size_t> nozzleParameter_, rotorParameter_;
    std::vector<FitObservation> observations_;
    std::optional<std::string> error_;
};

}  // namespace offdesign
