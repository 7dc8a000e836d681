// The trend of a stage over dated tests: a weighted straight line through the tests' changes,
// its rate's uncertainty, whether the points lie on it, and when it reaches a limit.

#include <gtest/gtest.h>

#include <cmath>

#include "diagnostics/stage_trend.h"
#include "diagnostics/test_date.h"

namespace offdesign {
namespace {

constexpr double kYear = 365.25;

// Five tests half a year apart on the line -1 % - 1,5 % a year, σ 0,1 %.
std::vector<TrendPoint> onTheLine(double wobble = 0) {
    std::vector<TrendPoint> points;
    for (int i = 0; i < 5; ++i) {
        const double t = 0.5 * i;
        points.push_back(
            {20000 + t * kYear, -0.01 - 0.015 * t + (i % 2 ? wobble : -wobble), 0.001});
    }
    return points;
}

TEST(TrendLine, PointsOnALineGiveItBackWithTheRatesUncertainty) {
    const std::optional<TrendLine> line = fitTrendLine(onTheLine());
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->intercept, -0.01, 1e-15);
    EXPECT_NEAR(line->rate, -0.015, 1e-15);
    EXPECT_NEAR(line->chi2, 0, 1e-20);
    // σ of a slope through five points at t = 0, 0,5 … 2 years, each σ 0,1 %: σ / sqrt(Σ(t - t̄)²).
    EXPECT_NEAR(line->rateSigma(), 0.001 / std::sqrt(2.5), 1e-12);
    EXPECT_TRUE(line->straight());
    EXPECT_TRUE(line->flagged());
}

TEST(TrendLine, PointsFarOffTheLineAreNotAStraightTrend) {
    const std::optional<TrendLine> line = fitTrendLine(onTheLine(0.004));
    ASSERT_TRUE(line);
    EXPECT_GT(line->chi2, 13.28);  // the 99 % quantile at 3 degrees of freedom
    EXPECT_FALSE(line->straight());
}

TEST(TrendLine, TooFewOrSameDayPointsGiveNone) {
    EXPECT_FALSE(fitTrendLine({{20000, 0.01, 0.001}}));
    EXPECT_FALSE(fitTrendLine({{20000, 0.01, 0.001}, {20000, 0.02, 0.001}}));
}

TEST(TrendLine, AShallowOrNoisyRateIsNotFlagged) {
    std::vector<TrendPoint> shallow = onTheLine();
    for (TrendPoint& p : shallow) p.change = 0.003 * (p.day - 20000) / kYear;  // 0,3 % a year
    EXPECT_FALSE(fitTrendLine(shallow)->flagged());
    std::vector<TrendPoint> noisy = onTheLine();
    for (TrendPoint& p : noisy) p.sigma = 0.01;  // 1,5 % a year at σ 0,63 %
    EXPECT_FALSE(fitTrendLine(noisy)->flagged());
}

// The line -1 % - 1,5 % a year reaches -5 % at 2,667 years; its band ±2σ a little before and
// after.
TEST(TrendLine, ForecastsWhenTheLimitIsReached) {
    const TrendLine line = *fitTrendLine(onTheLine());
    const std::optional<LimitForecast> forecast = limitForecast(line, -0.05);
    ASSERT_TRUE(forecast);
    EXPECT_NEAR((forecast->day - 20000) / kYear, 0.04 / 0.015, 1e-9);
    EXPECT_LT(forecast->earliestDay, forecast->day);
    EXPECT_GT(forecast->latestDay, forecast->day);
    // At the band's ends the line is 2σ of its value away from the limit.
    for (const double day : {forecast->earliestDay, forecast->latestDay}) {
        const double t = (day - line.originDay) / kYear;
        const double sigma =
            std::sqrt(line.interceptVariance + 2 * t * line.covariance + t * t * line.rateVariance);
        EXPECT_NEAR(std::abs(line.intercept + line.rate * t + 0.05), 2 * sigma, 1e-12);
    }
    EXPECT_FALSE(limitForecast(line, 0.05)) << "a narrowing never reaches +5 %";
}

TEST(StageTrend, NamesTheFlaggedRateTheLimitDateAndThePattern) {
    std::vector<TrendPoint> velocity = onTheLine();
    for (TrendPoint& p : velocity) p.change = -0.004 * (p.day - 20000) / kYear;
    const StageTrend trend = stageTrend(2, onTheLine(), velocity, 5);
    EXPECT_TRUE(trend.flagged);
    EXPECT_EQ(trend.limit, -0.05);
    ASSERT_TRUE(trend.forecast);
    EXPECT_EQ(trend.pattern, ChangePattern::Narrowing);  // 0,4 % a year is below 0,5 %
    const std::string day = monthText(trend.forecast->day);
    EXPECT_EQ(trendSentence(trend, ','),
              "Ступень 2: площадь −1,50 % в год (±0,13 %); −5 % будет достигнуто около " + day +
                  " (" + monthText(trend.forecast->earliestDay) + " – " +
                  monthText(trend.forecast->latestDay) + ") — сужение — похоже на отложения.");

    for (TrendPoint& p : velocity) p.change = -0.01 * (p.day - 20000) / kYear;
    EXPECT_EQ(stageTrend(2, onTheLine(), velocity, 5).pattern, ChangePattern::Deposits);
    EXPECT_EQ(stageTrend(2, {}, velocity, 5).pattern, ChangePattern::ProfileDamage);
    EXPECT_FALSE(stageTrend(2, {}, {}, 5).flagged);
}

}  // namespace
}  // namespace offdesign
