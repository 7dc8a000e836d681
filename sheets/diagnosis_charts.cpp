/*
 * Builds the pictures of a diagnosis as plain chart data: bars of the area changes, pressures
 * along the flow path for every load, and the changes over a series of dated tests. Changes arrive
 * as fractions and are multiplied by 100 on their way into a chart, while dates arrive as day
 * numbers and pass through yearOfDay. For the history, each stage's trend first adds its points,
 * whiskers and lines to both charts; the limit line is then stretched over the x range of what was
 * added. Legend entries without points come last, and only in charts that already have series, so
 * a chart without data stays empty.
 */
#include "sheets/diagnosis_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "input/number_text.h"

namespace offdesign {

AreaChangeChart areaChangeChart(const Diagnosis& diagnosis) {
    AreaChangeChart chart;
    chart.thresholdPercent = kFlagChange * 100;
    for (const StageDiagnosis& s : diagnosis.stages) {
        chart.stageCount = std::max(chart.stageCount, s.stage);
        // An absent estimate leaves no bar. A change of -0.03 with a sigma of 0.01 gives a bar of
        // -3 per cent and a whisker of 2.
        const auto add = [&](AreaRow row, const std::optional<FactorEstimate>& e) {
            if (!e) return;
            // Each row on its own: a separated stage may have one row changed and one not.
            const bool flagged = e->sigma && std::abs(e->change) > kFlagSigmas * *e->sigma &&
                                 std::abs(e->change) > kFlagChange;
            AreaChangeBar bar{s.stage, row, e->change * 100, std::nullopt, flagged};
            if (e->sigma) bar.twoSigmaPercent = 2 * *e->sigma * 100;
            chart.bars.push_back(bar);
        };
        add(AreaRow::Both, s.area);
        add(AreaRow::Nozzle, s.nozzle);
        add(AreaRow::Rotor, s.rotor);
    }
    return chart;
}

LineChart pressureChart(const Diagnosis& diagnosis, char decimalSeparator) {
    LineChart chart;
    chart.title = "Давления в проточной части";
    chart.xTitle = "Ступень (давление перед ней)";
    chart.yTitle = "Давление, бар";
    chart.integerX = true;
    chart.emptyMessage = "Нет измеренных давлений";
    double highest = 0;
    bool gaps = false;
    for (size_t l = 0; l < diagnosis.loads.size(); ++l) {
        const LoadDiagnosis& load = diagnosis.loads[l];
        // The places in the order of the flow: before stage k, then between its rows.
        std::map<double, std::pair<double, double>> along;  // x -> (measured, calculated)
        // The map sorts the places whatever the order of the comparisons: stage 3 has its inlet at
        // 3 and its gap at 3.5. A second comparison for the same place replaces the first.
        // Comparisons left out of the fit are drawn too, as leftOut is not asked here.
        for (const ObservationComparison& c : load.comparisons) {
            if (c.quantity == MeasuredQuantity::InletPressure) {
                along[c.stage] = {c.measured, c.calculated};
            } else if (c.quantity == MeasuredQuantity::GapPressure) {
                along[c.stage + 0.5] = {c.measured, c.calculated};
                gaps = true;
            } else {
                continue;
            }
            highest = std::max({highest, c.measured, c.calculated});
        }
        // A load without pressures adds no series, but the loads after it keep their numbers
        // because the name is made from l.
        if (along.empty()) continue;
        // Colours repeat after eight loads: the ninth takes colour 0 again.
        const int colour = static_cast<int>(l % 8);
        ChartSeries calculated{"Нагрузка " + std::to_string(l + 1) + " (G/G0 = " +
                                   significantFixedText(load.flowRatio, 6, decimalSeparator) + ")",
                               {},
                               {},
                               colour};
        // The rings carry no name of their own; one shared entry after the loop names them for all
        // loads.
        ChartSeries measured = markSeries("", colour, MarkerShape::Ring, 4);
        for (const auto& [x, values] : along) {
            calculated.x.push_back(x);
            calculated.y.push_back(values.second);
            measured.x.push_back(x);
            measured.y.push_back(values.first);
        }
        chart.series.push_back(std::move(calculated));
        chart.series.push_back(std::move(measured));
    }
    if (gaps) chart.xTitle = "Ступень (давление перед ней; через половину — p1 между её решётками)";
    // Pressures are absolute: the axis begins at zero.
    if (highest > 0 && std::isfinite(highest)) chart.yRange = ChartRange{0, highest * 1.08};
    if (!chart.series.empty()) {
        // One legend entry says what the rings are, in a quiet grey.
        chart.series.push_back(markSeries("измерено", -1, MarkerShape::Ring, 4));
        ChartSeries line{"рассчитано", {}, {}, -1};
        chart.series.push_back(std::move(line));
    }
    return chart;
}

namespace {

constexpr int kFlaggedColour = 3;  // the palette's red
// Used both for the year axis and for the yearly rate of the trend lines; the two must agree, or a
// line would not pass through its points.
constexpr double kDaysPerYear = 365.25;
constexpr double kYearOfDayZero = 1970;  // day 0 is 1970-01-01

// The points, whiskers and trend line of one stage's changes in `chart`.
void addStageHistory(LineChart& chart, const Diagnosis& d, const StageTrend& trend,
                     bool ofVelocity) {
    const std::optional<TrendLine>& line = ofVelocity ? trend.velocity : trend.area;
    // Decided by this line alone, so a stage can be red in the area chart and grey in the velocity
    // chart, or the other way round.
    const bool flagged = line && line->flagged();
    const int colour = flagged ? kFlaggedColour : -1;
    ChartSeries points{"", {}, {}, colour};
    points.line = false;
    points.markers = true;
    points.markerSize = flagged ? 4 : 3;
    // The last point plotted, kept as one of the fallback places for the stage's label.
    double lastX = 0, lastY = 0;
    for (const Diagnosis& test : d.tests) {
        // Stage numbers begin at 1, and a test may have fewer stages than the trend's. The size
        // check must come before the indexing below.
        if (test.error || !test.date || static_cast<int>(test.stages.size()) < trend.stage) {
            continue;
        }
        const StageDiagnosis& s = test.stages[static_cast<size_t>(trend.stage - 1)];
        const std::optional<FactorEstimate>& e = ofVelocity ? s.velocity : s.area;
        if (!e) continue;
        const double x = yearOfDay(test.date->dayNumber());
        points.x.push_back(x);
        points.y.push_back(e->change * 100);
        lastX = x;
        lastY = e->change * 100;
        if (!e->sigma) continue;
        // Two sigmas either way: a change of -0.03 with a sigma of 0.01 runs from -5 to -1 per
        // cent.
        ChartSeries whisker{"", {x, x}, {}, colour, LineStyle::Thin};
        whisker.y = {(e->change - 2 * *e->sigma) * 100, (e->change + 2 * *e->sigma) * 100};
        chart.series.push_back(std::move(whisker));
    }
    // Without a plotted point the stage gets neither trend line nor label.
    if (points.x.empty()) return;
    chart.series.push_back(std::move(points));
    if (!line) return;
    // The line over the tests, and on to the limit of a flagged area trend.
    const auto at = [&](double day) {
        // The result is a fraction, and the rate is per year while the argument is in days. With
        // intercept 0 and rate -0.01, a day 730.5 days after the origin gives -0.02.
        return line->intercept + line->rate * (day - line->originDay) / kDaysPerYear;
    };
    // The line starts at the trend's origin day. Its end counts every dated test, including one
    // that gave this stage no point.
    double firstDay = line->originDay, lastDay = line->originDay;
    for (const Diagnosis& test : d.tests) {
        if (test.date) lastDay = std::max(lastDay, test.date->dayNumber());
    }
    ChartSeries fitted{"",
                       {yearOfDay(firstDay), yearOfDay(lastDay)},
                       {at(firstDay) * 100, at(lastDay) * 100},
                       colour,
                       flagged ? LineStyle::Solid : LineStyle::Thin};
    chart.series.push_back(std::move(fitted));
    double labelX = yearOfDay(lastDay), labelY = at(lastDay) * 100;
    // Only the area trend is carried on to a forecast. The label then moves to the end of the
    // dashed part, where the limit is reached.
    if (flagged && !ofVelocity && trend.forecast) {
        ChartSeries onwards{"",
                            {yearOfDay(lastDay), yearOfDay(trend.forecast->day)},
                            {at(lastDay) * 100, trend.limit * 100},
                            colour,
                            LineStyle::Dashed};
        chart.series.push_back(std::move(onwards));
        labelX = yearOfDay(trend.forecast->day);
        labelY = trend.limit * 100;
    }
    if (flagged) {
        // At the line's end, else where the line runs through the tests: never off the plot.
        const double middleDay = (firstDay + lastDay) / 2;
        chart.labels.push_back({labelX,
                                labelY,
                                "Ступень " + std::to_string(trend.stage),
                                colour,
                                {{lastX, lastY},
                                 {yearOfDay(middleDay), at(middleDay) * 100},
                                 {yearOfDay(firstDay), at(firstDay) * 100}}});
    }
}

}  // namespace

// Day 730.5 gives 1972. The mean year length is used, so 1 January may fall slightly beside the
// whole number.
double yearOfDay(double dayNumber) { return kYearOfDayZero + dayNumber / kDaysPerYear; }

HistoryCharts historyCharts(const Diagnosis& d, char decimalSeparator) {
    HistoryCharts charts;
    charts.area.title = "Изменение площадей ступеней по испытаниям";
    charts.velocity.title = "Изменение коэффициентов скорости по испытаниям";
    for (LineChart* chart : {&charts.area, &charts.velocity}) {
        chart->xTitle = "Год испытания";
        chart->emptyMessage = "Нет испытаний с датами: нужен столбец «Дата»";
    }
    charts.area.yTitle = "ΔF, %";
    charts.velocity.yTitle = "Δφ, %";
    double limit = 0;
    for (const StageTrend& trend : d.trends) {
        addStageHistory(charts.area, d, trend, false);
        addStageHistory(charts.velocity, d, trend, true);
        // One limit line serves the whole chart, and the last trend with a forecast supplies its
        // value.
        if (trend.forecast) limit = trend.limit;
    }
    // The limit of the forecasts across the area chart.
    if (limit != 0 && !charts.area.series.empty()) {
        // Every series present at this point has at least one x, so both ends become finite. The
        // legend entries, which have none, are added afterwards.
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const ChartSeries& s : charts.area.series) {
            for (const double x : s.x) {
                low = std::min(low, x);
                high = std::max(high, x);
            }
        }
        ChartSeries across{
            "предел " + significantFixedText(limit * 100, 3, decimalSeparator) + " %",
            {low, high},
            {limit * 100, limit * 100},
            kFlaggedColour,
            LineStyle::Dashed};
        charts.area.series.push_back(std::move(across));
    }
    for (LineChart* chart : {&charts.area, &charts.velocity}) {
        if (chart->series.empty()) continue;
        ChartSeries flagged{"тренд отмечен (±2σ)", {}, {}, kFlaggedColour};
        flagged.markers = true;
        flagged.markerSize = 4;
        ChartSeries others{"прочие ступени", {}, {}, -1, LineStyle::Thin};
        others.markers = true;
        chart->series.push_back(std::move(flagged));
        chart->series.push_back(std::move(others));
    }
    return charts;
}

}  // namespace offdesign
