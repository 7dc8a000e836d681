#pragma once
// The trend of a stage over dated tests: its area change and its velocity change fitted against
// time by a straight line weighted by their standard deviations, the rate per year with its
// standard deviation, the chi-square of the line, and when the area change reaches a limit.

#include <optional>
#include <string>
#include <vector>

#include "diagnostics/change_pattern.h"

namespace offdesign {

// One test's estimate of a change.
struct TrendPoint {
    double day = 0;     // TestDate::dayNumber()
    double change = 0;  // fraction
    double sigma = 0;   // its standard deviation, above zero
};

// change = intercept + rate · (day - originDay) / 365.25.
struct TrendLine {
    double originDay = 0;            // the first test's
    double intercept = 0, rate = 0;  // fraction, fraction per year
    double interceptVariance = 0, rateVariance = 0, covariance = 0;
    double chi2 = 0;
    int points = 0;

    double rateSigma() const;
    // Whether the points lie on the line within their noise: the chi-square below its 99 %
    // quantile at points - 2 degrees of freedom (always, for two points).
    bool straight() const;
    // Beyond both 3 sigma and 0,5 % a year.
    bool flagged() const;
};

// Empty with fewer than two points or all of them on one day.
std::optional<TrendLine> fitTrendLine(const std::vector<TrendPoint>& points);

// When the line reaches `level` (a fraction), with the days where its ±2 sigma band does: the
// earlier and the later. Empty when the line does not head for the level or its band never
// leaves zero rate behind (a rate within 2 sigma).
struct LimitForecast {
    double day = 0, earliestDay = 0, latestDay = 0;
};
std::optional<LimitForecast> limitForecast(const TrendLine& line, double level);

struct StageTrend {
    int stage = 0;
    std::optional<TrendLine> area, velocity;  // empty where fewer than two tests estimate it
    bool flagged = false;                     // either rate flagged
    double limit = 0;                         // the area change forecast, signed fraction
    std::optional<LimitForecast> forecast;    // of a flagged area rate
    std::optional<ChangePattern> pattern;     // of a flagged stage
};

// The stage's trend from the tests' estimates; `limitPercent` the area change forecast (its sign
// that of the area's rate).
StageTrend stageTrend(int stage, const std::vector<TrendPoint>& area,
                      const std::vector<TrendPoint>& velocity, double limitPercent);

// "Ступень 2: площадь −1,50 % в год (±0,20 %); −5 % будет достигнуто около 03.2029 (10.2028 –
// 09.2029)", with the velocity's rate where flagged and the pattern: the answer's sentence for a
// flagged trend (±2 sigma).
std::string trendSentence(const StageTrend& trend, char decimalSeparator);

}  // namespace offdesign
