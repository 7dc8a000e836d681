#pragma once
// What the instruments on a machine read, made by the program's own calculation: the machine is
// the design with some stages changed (areas, velocity coefficients), run by the exact method at
// each load; the readings are its chamber pressures and temperatures, with noise where asked.
// Tests, benchmarks and the shipped example history are made with it.

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "calc/cylinder_records.h"
#include "diagnostics/measurements.h"
#include "input/number_text.h"
#include "input/stage_row.h"
#include "steam/water_state.h"

namespace offdesign::test {

// Scales a stage's cell of `row` by `factor`.
inline void scaleStage(InputDataSet& data, int stage, StageRow row, double factor) {
    const int z = static_cast<int>(*parseInteger(data.flow.z));
    const double value = *parseReal(data.stageCell(stage, z, static_cast<int>(row)));
    data.setStageCell(stage, z, static_cast<int>(row), numberText(value * factor, 17));
}
inline void scaleAreas(InputDataSet& data, int stage, double factor) {
    for (const StageRow row : {StageRow::F1, StageRow::F2}) scaleStage(data, stage, row, factor);
}
// Both velocity coefficients Fi01 and Psi0.
inline void scaleVelocity(InputDataSet& data, int stage, double factor) {
    for (const StageRow row : {StageRow::Fi01, StageRow::Psi0})
        scaleStage(data, stage, row, factor);
}

struct Instruments {
    std::vector<int> gapStages;  // stages whose p1 is measured
    bool inletEnthalpy = true;   // i0 (not with temperatures)
    bool temperatures = false;   // t0_k before every stage and tk after the last
};

// Normal deviates from a generator whose sequence every standard library gives alike (the
// library's own normal_distribution differs between them).
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : random_(seed) {}
    double normal() {
        constexpr double kTwoPi = 6.283185307179586;
        const double u = (static_cast<double>(random_() >> 11) + 1) * 0x1p-53;
        const double v = static_cast<double>(random_() >> 11) * 0x1p-53;
        return std::sqrt(-2 * std::log(u)) * std::cos(kTwoPi * v);
    }

  private:
    std::mt19937_64 random_;
};

inline double celsiusAt(double p, double h) { return steam::stateFromPH(p, h)->T - 273.15; }

// The readings at G/G0 = flowRatio, the exit state the machine's (Pk, ik). Empty when the run
// fails.
inline std::optional<LoadMeasurement> measuredLoad(const InputDataSet& machine, double flowRatio,
                                                   const Instruments& with) {
    InputDataSet load = machine;
    load.flow.flowRatio = numberText(flowRatio, 17);
    const CylinderRun run = runCylinder(load);
    if (!run.cylinder) return std::nullopt;
    LoadMeasurement m;
    m.flowRatio = flowRatio;
    m.exitPressure = *parseReal(machine.flow.pk);
    const size_t z = run.cylinder->stages.size();
    m.inletPressures.resize(z);
    m.inletTemperatures.resize(z);
    m.gapPressures.resize(z);
    for (size_t k = 0; k < z; ++k) m.inletPressures[k] = run.cylinder->stages[k].p0 / 1e5;
    for (const int k : with.gapStages) {
        m.gapPressures[static_cast<size_t>(k - 1)] = run.cylinder->stages[k - 1].p1 / 1e5;
    }
    if (with.inletEnthalpy && !with.temperatures) {
        m.inletEnthalpy = run.cylinder->stages[0].i0torm / 1000;
    }
    if (with.temperatures) {
        for (size_t k = 0; k < z; ++k) {
            const StageRecord& r = run.cylinder->stages[k];
            m.inletTemperatures[k] = celsiusAt(r.p0, r.i0);
        }
        m.exitTemperature = celsiusAt(m.exitPressure * 1e5, *parseReal(machine.flow.ik) * 1000);
    }
    return m;
}

// Every reading with noise: pressures by a share `pressureShare` of the reading, temperatures by
// `temperatureSigma` K, i0 by `enthalpySigma` kJ/kg.
inline void addNoise(LoadMeasurement& m, Noise& noise, double pressureShare,
                     double temperatureSigma, double enthalpySigma = 0) {
    for (auto& p : m.inletPressures) {
        if (p) *p *= 1 + pressureShare * noise.normal();
    }
    for (auto& p : m.gapPressures) {
        if (p) *p *= 1 + pressureShare * noise.normal();
    }
    for (auto& t : m.inletTemperatures) {
        if (t) *t += temperatureSigma * noise.normal();
    }
    if (m.exitTemperature) *m.exitTemperature += temperatureSigma * noise.normal();
    if (m.inletEnthalpy) *m.inletEnthalpy += enthalpySigma * noise.normal();
}

// A machine's history: tests on `dates` at the loads `flows`, each stage of `drifts` changing
// steadily from the first test on (its area and velocity coefficients a share a year; the
// change at the first test `areaAtStart`, `velocityAtStart`).
struct Drift {
    int stage = 0;
    double areaAtStart = 0, areaPerYear = 0;
    double velocityAtStart = 0, velocityPerYear = 0;
};
struct HistoryPlan {
    std::vector<TestDate> dates;
    std::vector<double> flows;
    std::vector<Drift> drifts;
    Instruments with;
    double pressureShare = 0, temperatureSigma = 0;  // the noise
    std::uint64_t seed = 1;
};

inline double yearsBetween(const TestDate& from, const TestDate& to) {
    return (to.dayNumber() - from.dayNumber()) / 365.25;
}

// Every load of every test, in the order of the dates; empty when a run fails.
inline std::optional<Measurements> measuredHistory(const InputDataSet& design,
                                                   const HistoryPlan& plan) {
    Measurements m;
    m.stageCount = static_cast<int>(*parseInteger(design.flow.z));
    Noise noise(plan.seed);
    for (const TestDate& date : plan.dates) {
        InputDataSet machine = design;
        const double t = yearsBetween(plan.dates.front(), date);
        for (const Drift& d : plan.drifts) {
            scaleAreas(machine, d.stage, 1 + d.areaAtStart + d.areaPerYear * t);
            scaleVelocity(machine, d.stage, 1 + d.velocityAtStart + d.velocityPerYear * t);
        }
        for (const double flow : plan.flows) {
            std::optional<LoadMeasurement> load = measuredLoad(machine, flow, plan.with);
            if (!load) return std::nullopt;
            addNoise(*load, noise, plan.pressureShare, plan.temperatureSigma);
            load->date = date;
            m.loads.push_back(std::move(*load));
        }
    }
    return m;
}

}  // namespace offdesign::test
