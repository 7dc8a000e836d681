/*
 * Fits a stage's area and velocity changes against time by weighted least squares and judges
 * whether either drifts enough to report. stageTrend drives the work: fitTrendLine yields a line
 * with its variances, flagged() tests the rate, and a flagged area rate goes on to limitForecast.
 * The signs of the flagged rates then choose the change pattern, and trendSentence words the
 * result in Russian.
 */
#include "diagnostics/stage_trend.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/test_date.h"
#include "input/number_text.h"

namespace offdesign {
namespace {

// Converts days to years in the fit and years back to days in the forecast, so both must share it.
constexpr double kDaysPerYear = 365.25;
constexpr double kFlagSigmas = 3;
constexpr double kFlagRate = 0.005;  // a year
constexpr double kForecastSigmas = 2;

// The 99 % quantile of the chi-square distribution with `dof` degrees of freedom, by Wilson and
// Hilferty's cube-root normal approximation (within 1 % of the exact value from 2 degrees on,
// and close enough at 1 for a yes-or-no).
double chi2Quantile99(int dof) {
    constexpr double z99 = 2.3263478740408408;  // the normal distribution's 99 % quantile
    const double k = dof;
    // Needs dof of at least 1, since 0 divides by zero. For dof 2, c = 1 - 0.111 + 0.775 = 1.664
    // and the result is about 9.22.
    const double c = 1 - 2 / (9 * k) + z99 * std::sqrt(2 / (9 * k));
    return k * c * c * c;
}

std::string percentText(double fraction, char decimalSeparator) {
    return fixedNumberText(fraction * 100, 2, decimalSeparator);
}

// A number's text with the minus sign a typesetter would use: "−1,50".
std::string withTypographicMinus(const std::string& text) {
    return text.starts_with('-') ? "−" + text.substr(1) : text;
}

std::string signedPercent(double fraction, char decimalSeparator) {
    return withTypographicMinus(percentText(fraction, decimalSeparator));
}

}  // namespace

double TrendLine::rateSigma() const { return std::sqrt(rateVariance); }

// The point count is tested first because two points leave no degree of freedom for the quantile.
bool TrendLine::straight() const { return points <= 2 || chi2 <= chi2Quantile99(points - 2); }

// A rate of 0.004 with sigma 0.0005 is certain but too small; 0.015 with sigma 0.001 passes both
// tests.
bool TrendLine::flagged() const {
    return std::abs(rate) > kFlagSigmas * rateSigma() && std::abs(rate) > kFlagRate;
}

std::optional<TrendLine> fitTrendLine(const std::vector<TrendPoint>& points) {
    if (points.size() < 2) return std::nullopt;
    TrendLine line;
    // The points may come in any order; counting from the earliest day keeps t small and never
    // negative.
    line.originDay = points.front().day;
    for (const TrendPoint& p : points) line.originDay = std::min(line.originDay, p.day);
    double s = 0, st = 0, sy = 0, stt = 0, sty = 0;
    for (const TrendPoint& p : points) {
        const double w = 1 / (p.sigma * p.sigma);
        const double t = (p.day - line.originDay) / kDaysPerYear;
        s += w;
        st += w * t;
        sy += w * p.change;
        stt += w * t * t;
        sty += w * t * p.change;
    }
    // Zero when all t are equal. Two points a year apart with sigma 0.01 give s = 20000, st = stt
    // = 10000 and delta = 1e8, hence a rate variance of 2e-4. The negated test below also turns
    // away a NaN.
    const double delta = s * stt - st * st;
    // All on one day (or so nearly that the slope means nothing).
    if (!(delta > 1e-12 * s * stt)) return std::nullopt;
    line.rate = (s * sty - st * sy) / delta;
    line.intercept = (stt * sy - st * sty) / delta;
    // The variances follow from the points' sigmas and days alone; scatter about the line shows
    // only in chi2.
    line.interceptVariance = stt / delta;
    line.rateVariance = s / delta;
    line.covariance = -st / delta;
    for (const TrendPoint& p : points) {
        const double t = (p.day - line.originDay) / kDaysPerYear;
        const double r = (p.change - line.intercept - line.rate * t) / p.sigma;
        line.chi2 += r * r;
    }
    line.points = static_cast<int>(points.size());
    return line;
}

std::optional<LimitForecast> limitForecast(const TrendLine& line, double level) {
    // Time counts from the first test, so a negative quotient means the line is moving away from
    // the level.
    if (!(line.rate != 0) || (level - line.intercept) / line.rate < 0) return std::nullopt;
    // Where the band intercept + rate t ± 2 s(t) meets the level, s(t)² = Va + 2 t Cab + t² Vb:
    // (a - L + b t)² = 4 s(t)², a quadratic in t with two roots when |b| > 2 sigma_b.
    const double k2 = kForecastSigmas * kForecastSigmas;
    // Example: intercept 0, rate -0.015 with sigma 0.001, the other variances 0 and level -0.05
    // give qa = 2.21e-4, qb = -0.0015, qc = 0.0025: roots at 2.94 and 3.85 years around t = 3.33.
    const double d = line.intercept - level;
    const double qa = line.rate * line.rate - k2 * line.rateVariance;
    const double qb = 2 * (line.rate * d - k2 * line.covariance);
    const double qc = d * d - k2 * line.interceptVariance;
    const double discriminant = qb * qb - 4 * qa * qc;
    // A rate within 2 sigma makes qa zero or negative; a flagged one, beyond 3 sigma, has qa above
    // zero.
    if (!(qa > 0) || !(discriminant >= 0)) return std::nullopt;
    const double root = std::sqrt(discriminant);
    const double t1 = (-qb - root) / (2 * qa), t2 = (-qb + root) / (2 * qa);
    const double t = -d / line.rate;
    LimitForecast forecast;
    forecast.day = line.originDay + t * kDaysPerYear;
    forecast.earliestDay = line.originDay + std::min(t1, t2) * kDaysPerYear;
    forecast.latestDay = line.originDay + std::max(t1, t2) * kDaysPerYear;
    return forecast;
}

StageTrend stageTrend(int stage, const std::vector<TrendPoint>& area,
                      const std::vector<TrendPoint>& velocity, double limitPercent) {
    StageTrend trend;
    trend.stage = stage;
    trend.area = fitTrendLine(area);
    trend.velocity = fitTrendLine(velocity);
    const bool areaFlagged = trend.area && trend.area->flagged();
    const bool velocityFlagged = trend.velocity && trend.velocity->flagged();
    trend.flagged = areaFlagged || velocityFlagged;
    if (areaFlagged) {
        // The limit takes the rate's sign: 5 with rate -0.015 gives -0.05. An intercept already
        // past it, say -0.06, still yields no forecast.
        trend.limit = std::copysign(limitPercent / 100, trend.area->rate);
        trend.forecast = limitForecast(*trend.area, trend.limit);
    }
    if (trend.flagged) {
        // The line is read only when flagged, which implies the fit exists; an unflagged change
        // counts as 0 whatever its slope.
        const auto direction = [](bool flagged, const std::optional<TrendLine>& line) {
            return flagged ? (line->rate < 0 ? -1 : 1) : 0;
        };
        trend.pattern = changePattern(direction(areaFlagged, trend.area),
                                      direction(velocityFlagged, trend.velocity));
    }
    return trend;
}

std::string trendSentence(const StageTrend& trend, char decimalSeparator) {
    std::string out = "Ступень " + std::to_string(trend.stage) + ":";
    // The ± is the same 2 sigma as the forecast's band, not the 3 sigma of the flag.
    const auto rate = [&](const char* what, const TrendLine& line) {
        return std::string(" ") + what + " " + signedPercent(line.rate, decimalSeparator) +
               " % в год (±" + percentText(kForecastSigmas * line.rateSigma(), decimalSeparator) +
               " %)" + (line.straight() ? "" : ", но изменение не следует прямой");
    };
    bool first = true;
    if (trend.area && trend.area->flagged()) {
        out += rate("площадь", *trend.area);
        if (trend.forecast) {
            const std::string limit = significantFixedText(trend.limit * 100, 3, decimalSeparator);
            out += "; " + withTypographicMinus(limit) + " % будет достигнуто около " +
                   monthText(trend.forecast->day) + " (" + monthText(trend.forecast->earliestDay) +
                   " – " + monthText(trend.forecast->latestDay) + ")";
        }
        first = false;
    }
    if (trend.velocity && trend.velocity->flagged()) {
        out += (first ? "" : ";") + rate("коэффициенты скорости", *trend.velocity);
    }
    if (trend.pattern) out += " — " + changePatternText(*trend.pattern);
    return out + ".";
}

}  // namespace offdesign
