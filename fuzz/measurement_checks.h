/*
 * Checks read measurements by passing each condition to require with a text naming the rule.
 * requireLoadsTheFitMayTake looks at one reading: first the stage count and that there are loads,
 * then each load's values, and finally, through requireTests, how the loads group into dated
 * tests. requireSameLoads compares two readings, and its exact comparisons count on numbers that
 * the first check has already found finite, since a NaN never equals itself.
 */
#pragma once
// What every reading of measurements must give, whatever file it came from: loads the fit may
// take (every number finite, every pressure, flow and speed above zero, temperatures within the
// steam tables, dates that exist and never go back, each test at least one load), and the same
// loads again from the table written back.

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "diagnostics/measurements.h"
#include "fuzz/fuzz_check.h"

namespace offdesign::fuzz {

// An empty value passes, as a quantity that was not measured. Infinity is above zero, so
// finiteness is asked for separately.
inline void requirePositive(const std::optional<double>& value, const char* what) {
    if (value) require(std::isfinite(*value) && *value > 0, what);
}

// NaN fails both comparisons and infinity the upper one, so no separate test of finiteness is
// needed.
inline void requireTemperature(const std::optional<double>& value) {
    if (value) require(*value >= 0 && *value <= 800, "a temperature within 0…800 °C");
}

inline void requireTests(const Measurements& m) {
    const std::vector<TestLoads> tests = testsOf(m);
    std::size_t loads = 0;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        // loads is the sum of the counts so far, so a gap or an overlap shows at once: tests of 2
        // and 3 loads must start at 0 and 2.
        require(tests[t].count >= 1 && tests[t].first == loads, "tests cover the loads in turn");
        loads += tests[t].count;
        if (t > 0 && tests[t].date) {
            // Strictly later: two tests on one day fail, so the loads of a day must form one test.
            require(tests[t].date->dayNumber() > tests[t - 1].date->dayNumber(),
                    "tests in the order of their dates");
        }
    }
    // The loop cannot see loads left over after the last test; the sum can.
    require(loads == m.loads.size(), "every load in a test");
    for (const LoadMeasurement& load : m.loads) {
        require(load.date.has_value() == m.loads.front().date.has_value(),
                "dates in every row or in none");
        if (load.date) {
            const TestDateRead again = parseTestDate(testDateText(*load.date));
            require(again.date.has_value(), "a date read is a date that exists");
        }
    }
}

inline void requireLoadsTheFitMayTake(const Measurements& m, int stageCount) {
    require(m.stageCount == stageCount && !m.loads.empty(), "loads of the cylinder's stages");
    for (const LoadMeasurement& load : m.loads) {
        requirePositive(load.flowRatio, "G/G0 above zero");
        requirePositive(load.exitPressure, "Pk above zero");
        requirePositive(load.speed, "n above zero");
        require(load.inletPressures.size() == static_cast<std::size_t>(stageCount) &&
                    load.gapPressures.size() == static_cast<std::size_t>(stageCount),
                "a pressure place for every stage");
        for (const auto& p : load.inletPressures) requirePositive(p, "p0 above zero");
        for (const auto& p : load.gapPressures) requirePositive(p, "p1 above zero");
        if (load.inletEnthalpy) require(std::isfinite(*load.inletEnthalpy), "i0 finite");
        requireTemperature(load.exitTemperature);
        for (const auto& t : load.inletTemperatures) requireTemperature(t);
        require(!(load.inletEnthalpy && load.inletTemperatures[0]), "not both i0 and t0");
        for (std::size_t k = 0; k < load.inletTemperatures.size(); ++k) {
            // A pressure without a temperature passes; a temperature without its pressure does
            // not.
            require(!load.inletTemperatures[k] || load.inletPressures[k], "t0_k with its p0_k");
        }
    }
    requireTests(m);
}

// Numbers are compared without a tolerance, so the written text must carry enough digits to
// restore each double. An empty value equals only another empty one.
inline void requireSameLoads(const Measurements& a, const Measurements& b) {
    require(a.loads.size() == b.loads.size(), "the rewritten file has the same loads");
    for (std::size_t l = 0; l < a.loads.size(); ++l) {
        const LoadMeasurement& x = a.loads[l];
        const LoadMeasurement& y = b.loads[l];
        require(x.flowRatio == y.flowRatio && x.exitPressure == y.exitPressure &&
                    x.speed == y.speed && x.inletEnthalpy == y.inletEnthalpy &&
                    x.exitTemperature == y.exitTemperature &&
                    x.inletTemperatures == y.inletTemperatures &&
                    x.inletPressures == y.inletPressures && x.gapPressures == y.gapPressures,
                "the rewritten file reads to the same numbers");
        // Equal presence is tested first, so y.date is read only when both dates exist.
        require(x.date.has_value() == y.date.has_value() &&
                    (!x.date || (x.date->sameDay(*y.date) && x.date->minutes == y.date->minutes)),
                "the rewritten file reads to the same dates");
    }
}

}  // namespace offdesign::fuzz
