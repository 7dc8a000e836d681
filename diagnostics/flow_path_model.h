#pragma once
// The flow path as the diagnostics fit it: the input's design with the effective areas and the
// velocity coefficients of its stages scaled, run at each measured load, against what was
// measured there.
//
// Unknowns (all but ik as natural logarithms of a factor, 0 = the design):
// - per stage, a factor scaling its nozzle area F1 and rotor area F2 together; or, for a stage
//   whose gap pressure p1 is measured at some load, a factor for each row;
// - per stage whose inlet and exit enthalpies are both measured at some load, a factor scaling
//   both its velocity coefficients Fi01 and Psi0 (the inlet: i0, or t0_k with p0_k; the exit:
//   t0_(k+1) with p0_(k+1), or tk with Pk after the last stage). Elsewhere the temperatures
//   cannot tell a change of the blading's efficiency from one of ik, and it stays the design's;
// - ik of every load with an enthalpy measured (i0, t0_k or tk), in kJ/kg, starting from
//   h(Pk, tk) where tk is measured; with none, the input's ik.
//
// Observations, each with its standard deviation: the chamber pressures p0_k and the gap
// pressures p1_k (sigma a share of the reading), i0 against the calculated stagnation enthalpy
// i0торм of stage 1 (sigma in kJ/kg), t0_k against the temperature of the calculated static
// state (p0, i0) before stage k, tk against the temperature at (Pk, ik) (sigma in K). So tk
// sets ik to within its own noise, and that noise enters the answer's uncertainty as every
// other thermometer's does. A temperature whose measured state is not superheated steam (by
// more than 3 sigma) defines no enthalpy: it is left out, with a warning.

#include <optional>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "diagnostics/measurements.h"
#include "input/input_data.h"

namespace offdesign {

struct FitParameter {
    enum class Kind { StageArea, NozzleArea, RotorArea, VelocityFactor, ExitEnthalpy };
    Kind kind = Kind::StageArea;
    int stage = 0;    // the stage of an area or velocity factor (1 = the first of the cylinder)
    size_t load = 0;  // the load of an ik
};

struct FitObservation {
    size_t load = 0;
    MeasuredQuantity quantity = MeasuredQuantity::InletPressure;  // one compared with the runs
    int stage = 0;
    double measured = 0;  // in the quantity's unit: bar, kJ/kg, °C
    double sigma = 0;     // same unit
};

struct ModelSettings {
    double pressureSigmaPercent = 0.1;  // of the reading
    double enthalpySigma = 1;           // kJ/kg
    double temperatureSigma = 0.5;      // K
    char decimalSeparator = '.';        // of the numbers in the messages
};

// The fit keeps every area factor within these, and every velocity factor from the lowest to
// where the larger of the stage's Fi01 and Psi0 reaches 1.
inline constexpr double kLowestAreaFactor = 0.5;
inline constexpr double kHighestAreaFactor = 2;
inline constexpr double kLowestVelocityFactor = 0.8;
// How far the fit may take ik from the input's, kJ/kg.
inline constexpr double kExitEnthalpyRange = 400;

class FlowPathModel {
  public:
    // Refused (see error()) when the input's design areas, velocity coefficients or ik are not
    // numbers, or the measurements are of another stage count.
    FlowPathModel(const InputDataSet& input, const Measurements& measurements,
                  const ModelSettings& settings);

    const std::optional<std::string>& error() const { return error_; }
    // Readings left out (a temperature in wet steam), Russian, whole sentences.
    const std::vector<std::string>& warnings() const { return warnings_; }
    const std::vector<FitParameter>& parameters() const { return parameters_; }
    const std::vector<FitObservation>& observations() const { return observations_; }
    size_t loadCount() const { return loads_.size(); }
    int stageCount() const { return stageCount_; }

    // The parameters at the design: factors of 1, every fitted ik at the input's.
    std::vector<double> designValues() const;
    // The bounds of parameter `p`, in its own terms (log factor, kJ/kg).
    double lowerBound(size_t p) const;
    double upperBound(size_t p) const;
    // Whether parameter `p` changes the runs of `load`: an area or velocity factor every load,
    // an ik its own.
    bool affects(size_t p, size_t load) const;
    // The data set of `load` at the parameters `x`: its G/G0, Pk and n, the scaled areas and
    // velocity coefficients, ik.
    InputDataSet loadData(size_t load, const std::vector<double>& x) const;
    // The calculated value of every observation of `load`, in observations() order, from a
    // completed run of loadData(load, x); written into `out` at the observations' indices.
    // False when a temperature cannot be had from the calculated state.
    bool calculate(size_t load, const std::vector<double>& x, const CylinderRecords& cylinder,
                   std::vector<double>& out) const;
    // The ik a load runs at, kJ/kg, and whether it is fitted.
    double exitEnthalpy(size_t load, const std::vector<double>& x) const;
    bool exitEnthalpyFitted(size_t load) const;
    // Whether the load's tk, compared with the temperature at (Pk, ik), determines it.
    bool exitEnthalpyMeasured(size_t load) const { return loads_[load].exitEnthalpy.has_value(); }
    // The factor that a log-factor parameter applies: exp(x).
    static double factor(double logFactor);

  private:
    struct Load {
        InputDataSet data;                   // the input with the load's G/G0, Pk and n
        std::optional<size_t> ikParameter;   // when its ik is fitted
        std::optional<double> exitEnthalpy;  // h(Pk, tk), kJ/kg, where the fit of ik starts
    };

    void readDesign(const InputDataSet& input);
    void addParameters(const Measurements& measurements, const ModelSettings& settings);
    // Whether the reading of t0_k (k = z + 1: tk) at `load` defines an enthalpy; warns if not.
    bool temperatureDefinesEnthalpy(const LoadMeasurement& load, size_t index, int loadIndex,
                                    const ModelSettings& settings);
    void addObservations(const Measurements& measurements, const ModelSettings& settings);

    int stageCount_ = 0;
    double designExitEnthalpy_ = 0;
    std::vector<double> designF1_, designF2_, designFi01_, designPsi0_;  // [k - 1]
    std::vector<Load> loads_;
    std::vector<FitParameter> parameters_;
    // Per stage, the parameters scaling F1 and F2 (the same one for a single factor), and the
    // one scaling its velocity coefficients, if any.
    std::vector<size_t> nozzleParameter_, rotorParameter_;
    std::vector<std::optional<size_t>> velocityParameter_;
    // Per load, whether its t0_k (index k - 1, and z for tk) defines an enthalpy.
    std::vector<std::vector<char>> enthalpyKnown_;
    std::vector<FitObservation> observations_;
    std::vector<std::string> warnings_;
    std::optional<std::string> error_;
};

}  // namespace offdesign
