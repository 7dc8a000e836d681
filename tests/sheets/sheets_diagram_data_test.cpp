// The data behind each diagram against the stage records of the last pass: the h-s diagram's
// states and background lines, the stages' losses and efficiencies, the velocity triangles and
// the characteristics with a failed mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "input/examples.h"
#include "sheets/diagram_data.h"
#include "sheets/sweep_charts.h"
#include "steam/water_state.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

class ChartData : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const CylinderRun run = runCylinder(exampleInputData(GetParam(), ','));
        ASSERT_TRUE(run.cylinder) << run.error.value_or("");
        cylinder = *run.cylinder;
    }
    const StageRecord& record(int stage) const {
        return cylinder.stages[static_cast<size_t>(stage - 1)];
    }
    CylinderRecords cylinder;
};

TEST_P(ChartData, ExpansionLineIsTheRecordsStates) {
    const HsDiagram d = makeHsDiagram(cylinder);
    ASSERT_EQ(d.stages.size(), cylinder.stages.size());
    for (const StageExpansion& e : d.stages) {
        SCOPED_TRACE(e.stage);
        const StageRecord& r = record(e.stage);
        EXPECT_EQ(e.stagnation.h, r.i0torm);
        EXPECT_EQ(e.stagnation.s, r.s1);
        EXPECT_EQ(e.inlet.h, r.i0);
        EXPECT_EQ(e.inlet.s, r.s1);
        EXPECT_EQ(e.between.h, r.i1);
        EXPECT_EQ(e.between.s, r.s2);
        EXPECT_EQ(e.rotorExit.h, r.i2);
        EXPECT_EQ(e.p0, r.p0);
        EXPECT_EQ(e.p1, r.p1);
        // Behind the rotor row the steam is no better than the isentropic end state i2t.
        EXPECT_GE(e.rotorExit.s, r.s2 - 1e-9);
        if (e.stage < static_cast<int>(d.stages.size())) {
            // The exit of a stage is the inlet of the stage behind it.
            const StageExpansion& next = d.stages[static_cast<size_t>(e.stage)];
            EXPECT_EQ(e.p2, next.p0);
            EXPECT_EQ(e.exit.h, next.inlet.h);
            EXPECT_NEAR(e.exit.s, next.inlet.s, 1e-6);
        } else {
            EXPECT_EQ(e.p2, cylinder.exitPressure);
            EXPECT_EQ(e.exit.h, cylinder.exitEnthalpy);
        }
        // The view shows every state.
        for (const HsPoint& p : {e.stagnation, e.inlet, e.between, e.rotorExit, e.exit}) {
            EXPECT_GT(p.s, d.sRange.min);
            EXPECT_LT(p.s, d.sRange.max);
            EXPECT_GT(p.h, d.hRange.min);
            EXPECT_LT(p.h, d.hRange.max);
        }
    }
}

TEST_P(ChartData, ChartSeriesAreTheStatesInKilo) {
    const HsDiagram d = makeHsDiagram(cylinder);
    const LineChart chart = hsChart(d, ',');
    const ChartSeries* expansion = nullptr;
    for (const ChartSeries& s : chart.series) {
        if (s.name == "Процесс расширения") expansion = &s;
    }
    ASSERT_NE(expansion, nullptr);
    ASSERT_EQ(expansion->x.size(), 4 * d.stages.size());
    for (size_t k = 0; k < d.stages.size(); ++k) {
        const StageExpansion& e = d.stages[k];
        const HsPoint along[] = {e.inlet, e.between, e.rotorExit, e.exit};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(expansion->x[4 * k + i], along[i].s / 1000);
            EXPECT_EQ(expansion->y[4 * k + i], along[i].h / 1000);
        }
    }
    EXPECT_EQ(chart.xTitle, "s, кДж/(кг·К)");
    EXPECT_EQ(chart.yTitle, "h, кДж/кг");
    // Every stage is labelled with its number.
    for (int stage = 1; stage <= cylinder.stageCount(); ++stage) {
        bool labelled = false;
        for (const ChartLabel& l : chart.labels)
            labelled = labelled || l.text == std::to_string(stage);
        EXPECT_TRUE(labelled) << stage;
    }
}

// The legend names every kind of point drawn, and the saturation line only when it is in view.
TEST_P(ChartData, LegendNamesTheStagnationStatesTheEndAndTheSaturationLineInView) {
    const HsDiagram d = makeHsDiagram(cylinder);
    const LineChart chart = hsChart(d, ',');
    auto named = [&](const std::string& name) -> const ChartSeries* {
        for (const ChartSeries& s : chart.series) {
            if (s.name == name) return &s;
        }
        return nullptr;
    };
    const ChartSeries* stagnation = named("Параметры торможения i0торм");
    ASSERT_NE(stagnation, nullptr);
    EXPECT_EQ(stagnation->y[0], d.stages[0].stagnation.h / 1000);
    const ChartSeries* end = named("Конец процесса (Pk, ik)");
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->y.size(), 1u);
    EXPECT_EQ(end->y[0], cylinder.exitEnthalpy / 1000);
    EXPECT_FALSE(end->line);

    // Example 1 expands into wet steam, example 2 stays superheated far from the line.
    const bool saturationInView = GetParam() == 1;
    EXPECT_EQ(named("x = 1") != nullptr, saturationInView);
}

// Every isobar gets a label, and every place offered for it lies on the isobar inside the view.
TEST_P(ChartData, EveryIsobarIsLabelledAlongItselfInsideTheView) {
    const HsDiagram d = makeHsDiagram(cylinder);
    const LineChart chart = hsChart(d, ',');
    for (const HsCurve& isobar : d.isobars) {
        const std::string text = chartNumber(isobar.value / 1e5, 4, ',') + " бар";
        const ChartLabel* label = nullptr;
        for (const ChartLabel& l : chart.labels) {
            if (l.text == text) label = &l;
        }
        ASSERT_NE(label, nullptr) << text;
        std::vector<ChartPoint> places = label->fallbacks;
        places.insert(places.begin(), {label->x, label->y});
        for (const ChartPoint& p : places) {
            EXPECT_GE(p.x, d.sRange.min / 1000);
            EXPECT_LE(p.x, d.sRange.max / 1000);
            EXPECT_GE(p.y, d.hRange.min / 1000);
            EXPECT_LE(p.y, d.hRange.max / 1000);
            const auto state = steam::stateFromHS(p.y * 1000, p.x * 1000);
            ASSERT_TRUE(state);
            EXPECT_NEAR(state->p / isobar.value, 1.0, 2e-3) << text;
        }
        // The preferred place is toward the right, where the isobars fan out.
        EXPECT_GE(label->x, places.back().x);
    }
}

TEST_P(ChartData, BackgroundLinesLieWhereTheyClaim) {
    const HsDiagram d = makeHsDiagram(cylinder);
    // One isobar per distinct pressure of the stages' p0, p1 and p2.
    EXPECT_EQ(d.isobars.size(), 2 * cylinder.stages.size() + 1);
    for (const HsCurve& isobar : d.isobars) {
        ASSERT_GT(isobar.points.size(), 10u);
        for (size_t i = 0; i < isobar.points.size(); i += 7) {
            const auto state = steam::stateFromHS(isobar.points[i].h, isobar.points[i].s);
            ASSERT_TRUE(state);
            EXPECT_NEAR(state->p / isobar.value, 1.0, 1e-6);
        }
    }
    ASSERT_FALSE(d.drynessLines.empty());
    for (const HsCurve& line : d.drynessLines) {
        for (size_t i = 10; i < line.points.size(); i += 37) {
            const auto state = steam::stateFromHS(line.points[i].h, line.points[i].s);
            ASSERT_TRUE(state);
            EXPECT_NEAR(state->x, line.value, 1e-6);
        }
    }
    ASSERT_GT(d.saturatedVapour.size(), 100u);
    for (size_t i = 1; i < d.saturatedVapour.size(); ++i) {
        EXPECT_GT(d.saturatedVapour[i].s, d.saturatedVapour[i - 1].s);  // entropy increasing
    }
}

TEST_P(ChartData, StackedBarsAreTheRecordsLosses) {
    const StagesDiagram d = makeStagesDiagram(cylinder);
    ASSERT_EQ(d.bars.size(), cylinder.stages.size());
    for (const StageLossBar& bar : d.bars) {
        const StageRecord& r = record(bar.stage);
        const double expected[] = {r.dHc, r.dHp, r.dHvl, r.dHtr, r.dHparc, r.dHdu, r.dHpu, r.dHvs};
        for (size_t i = 0; i < kStageLossParts.size(); ++i) EXPECT_EQ(bar.losses[i], expected[i]);
    }
    EXPECT_STREQ(kStageLossParts[2].symbol, "dHвл");
    EXPECT_STREQ(kStageLossParts[7].symbol, "dHвс");
    ASSERT_EQ(d.efficiencies.series.size(), 2u);
    ASSERT_EQ(d.power.series.size(), 1u);
    for (int stage = 1; stage <= cylinder.stageCount(); ++stage) {
        const auto i = static_cast<size_t>(stage - 1);
        EXPECT_EQ(d.efficiencies.series[0].x[i], stage);
        EXPECT_EQ(d.efficiencies.series[0].y[i], record(stage).KPDol);
        EXPECT_EQ(d.efficiencies.series[1].y[i], record(stage).KPDoi);
        EXPECT_EQ(d.power.series[0].y[i], record(stage).Pi / 1000);
    }
}

TEST_P(ChartData, VelocityTrianglesCloseWithTheRecordsSides) {
    const auto triangles = makeVelocityTriangles(cylinder);
    ASSERT_EQ(triangles.size(), cylinder.stages.size());
    for (const StageTriangles& t : triangles) {
        SCOPED_TRACE(t.stage);
        const StageRecord& r = record(t.stage);
        for (const VelocityTriangle* v : {&t.inlet, &t.exit}) {
            EXPECT_NEAR(v->c.x, v->w.x + v->u.x, 1e-9);
            EXPECT_NEAR(v->c.y, v->w.y + v->u.y, 1e-9);
            EXPECT_EQ(v->u.y, 0.0);
        }
        // Inlet: c1 at alfa1 and u1 as recorded; the closing side w1 agrees with the record's w1
        // as far as the nozzle iteration converged it.
        EXPECT_NEAR(std::hypot(t.inlet.c.x, t.inlet.c.y), r.c1, 1e-9 * r.c1);
        EXPECT_NEAR(t.inlet.alphaDrawn, r.alfa1eff, 1e-12);
        EXPECT_EQ(t.inlet.u.x, r.u1);
        EXPECT_NEAR(std::hypot(t.inlet.w.x, t.inlet.w.y), r.w1, 1e-3 * r.w1);
        // Exit: w2 at beta2 and u2 as recorded; c2 by the law of cosines, as the record has it.
        EXPECT_NEAR(std::hypot(t.exit.w.x, t.exit.w.y), r.w2, 1e-9 * r.w2);
        EXPECT_NEAR(t.exit.betaDrawn, r.beta2eff, 1e-12);
        EXPECT_EQ(t.exit.u.x, r.u2);
        EXPECT_NEAR(std::hypot(t.exit.c.x, t.exit.c.y), r.c2, 1e-9 * r.c2);
        // The closing sides' angles are the sheet's β1 and α2, so the picture and the table
        // agree (β1 as far as w1 converged: within 0,002° in both examples).
        constexpr double kDegree = M_PI / 180;
        EXPECT_NEAR(t.inlet.betaDrawn, r.beta1, 0.01 * kDegree);
        EXPECT_NEAR(t.exit.alphaDrawn, r.alfa2, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ChartData, testing::Values(1, 2));

// The curves of a chart, without the marks of the base mode and the choked modes.
constexpr const char* kBeyondLimit = "За предельным режимом";

// The lines of the families, without the dashed parts past a limit load.
std::vector<const ChartSeries*> curves(const LineChart& chart) {
    std::vector<const ChartSeries*> found;
    for (const ChartSeries& s : chart.series) {
        if (s.line && !s.name.empty() && s.name != kBeyondLimit) found.push_back(&s);
    }
    return found;
}

const ChartSeries* named(const LineChart& chart, const std::string& name) {
    for (const ChartSeries& s : chart.series) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

TEST(SweepCharts, FailedModesAreGapsAndListed) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<OperatingMode> modes = {
        {0.5, std::nullopt}, {0.0, std::nullopt}, {0.7, std::nullopt}, {1.2, std::nullopt}};
    std::atomic<bool> cancel{false};
    const SweepResult sweep =
        runSweep(input, modes, 1, cancel, [&](size_t done, size_t) { cancel = done >= 3; });
    const SweepCharts charts = sweepCharts(sweep, ',');
    ASSERT_EQ(curves(charts.efficiency).size(), 1u);
    const ChartSeries& efficiency = charts.efficiency.series[0];
    ASSERT_EQ(efficiency.y.size(), 4u);
    EXPECT_EQ(efficiency.y[0], sweep.modes[0].totals->internalEfficiency);
    EXPECT_TRUE(std::isnan(efficiency.y[1]));  // no flow: the run failed
    EXPECT_EQ(efficiency.y[2], sweep.modes[2].totals->internalEfficiency);
    EXPECT_TRUE(std::isnan(efficiency.y[3]));  // cancelled before it ran
    EXPECT_EQ(charts.power.series[0].y[2], sweep.modes[2].totals->power / 1000);
    ASSERT_EQ(curves(charts.stageEfficiency).size(), 6u);
    EXPECT_EQ(charts.stageEfficiency.series[5].y[0], sweep.modes[0].cylinder->stages[5].KPDoi);
    EXPECT_TRUE(std::isnan(charts.stageEfficiency.series[5].y[1]));
    // A failed mode is listed with its message; the modes a cancel left, once, by number.
    ASSERT_EQ(charts.failures.size(), 2u);
    EXPECT_NE(charts.failures[0].find("G/G0 = 0, n = 50: "), std::string::npos);
    EXPECT_EQ(charts.failures[1], "Не рассчитано режимов: 1 из 4 (расчёт отменён)");
    EXPECT_EQ(charts.power.yTitle, "Pi, кВт");  // the sheets' symbol of power
    EXPECT_TRUE(charts.efficiency.emptyMessage.empty());
}

TEST(SweepCharts, EveryModeFailedGivesTheMessageInPlaceOfAxes) {
    InputDataSet input = exampleInputData(1, ',');
    input.flow.pk = "0,034.";
    const std::atomic<bool> never{false};
    const std::vector<OperatingMode> modes = {{0.5, std::nullopt}, {1.0, std::nullopt}};
    const SweepResult sweep = runSweep(input, modes, 1, never);
    const SweepCharts charts = sweepCharts(sweep, ',');
    EXPECT_EQ(charts.failures.size(), 2u);
    for (const LineChart* chart : {&charts.efficiency, &charts.power, &charts.stageEfficiency}) {
        EXPECT_NE(chart->emptyMessage.find("Ни один режим не рассчитан"), std::string::npos);
    }
}

TEST(SweepCharts, OneLinePerSpeed) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<double> flows = {0.6, 1.0};
    const std::vector<double> speeds = {45.0, 50.0};
    const auto modes = sweepModes(flows, speeds);
    const std::atomic<bool> never{false};
    const SweepCharts charts = sweepCharts(runSweep(input, modes, 2, never), ',');
    ASSERT_EQ(curves(charts.efficiency).size(), 2u);
    EXPECT_EQ(curves(charts.efficiency)[0]->name, "n = 45");
    EXPECT_EQ(curves(charts.efficiency)[1]->x, flows);
    EXPECT_TRUE(charts.failures.empty());
    // Every stage of every family on one chart would be twelve curves in six colours: the
    // stages' chart is the base family's, and each family has its charts of its own.
    EXPECT_EQ(curves(charts.stageEfficiency).size(), 6u);
    EXPECT_EQ(charts.stageEfficiency.title, "КПДoi ступеней (n = 50)");
    ASSERT_EQ(charts.families.size(), 2u);
    EXPECT_EQ(charts.families[0].name, "n = 45");
    EXPECT_EQ(charts.baseFamily, 1u);
    EXPECT_EQ(curves(charts.families[0].efficiency).size(), 1u);
    EXPECT_EQ(curves(charts.families[0].efficiency)[0]->name, "КПДoi цилиндра");
    EXPECT_EQ(named(charts.families[0].efficiency, "Исходный режим"), nullptr);
    EXPECT_NE(named(charts.families[1].efficiency, "Исходный режим"), nullptr);
    EXPECT_EQ(curves(charts.families[0].stageEfficiency).size(), 6u);
    // Dashes mean one thing on a chart, a curve past the limit load: not a stage, not Flügel's
    // line.
    for (const LineChart* chart :
         {&charts.stageEfficiency, &charts.swallowing, &charts.families[0].stageEfficiency}) {
        for (const ChartSeries& series : chart->series) {
            if (series.style == LineStyle::Dashed && !series.name.empty()) {
                EXPECT_EQ(series.name, kBeyondLimit) << chart->title;
            }
        }
    }
}

// A cancelled sweep draws, lists and tabulates only the modes it ran, and says so once.
TEST(SweepCharts, ACancelledSweepHoldsOnlyWhatRan) {
    const InputDataSet input = exampleInputData(1, ',');
    const auto modes = sweepModes(std::vector<double>{0.6, 1.0}, std::vector<double>{45, 50, 55});
    std::atomic<bool> cancel{false};
    const SweepResult sweep =
        runSweep(input, modes, 1, cancel, [&](size_t done, size_t) { cancel = done >= 2; });
    const size_t ran = static_cast<size_t>(std::count_if(
        sweep.modes.begin(), sweep.modes.end(), [](const ModeResult& m) { return m.ran; }));
    ASSERT_LT(ran, modes.size());
    const SweepCharts charts = sweepCharts(sweep, ',');
    EXPECT_EQ(charts.cancelled,
              "рассчитано режимов: " + std::to_string(ran) + " из 6 (расчёт отменён)");
    // The families that never ran have no curve and no entry in the legend.
    EXPECT_EQ(curves(charts.efficiency).size(), 1u);
    EXPECT_TRUE(charts.families.empty()) << "one family ran: nothing to pick";
    // The table: the heading, the base mode (n = 50 did not run: a row of its own) and each mode
    // that ran, under its number.
    EXPECT_EQ(charts.table.rowCount(), static_cast<int>(ran) + 2);
    EXPECT_EQ(charts.table.cell(0, 1), "исходный");
    EXPECT_EQ(charts.table.cell(0, 2), "1");
}

// Where a stage takes power (the inlet held, G/G0 0,3: stage 6), its КПДoi, which the method takes
// from the losses, is marked on the stages' chart as not to be believed.
TEST(SweepCharts, AStageThatTakesPowerIsMarkedDoubtful) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, std::vector<OperatingMode>{{0.3}, {0.6}}, 1, never,
                                       {}, {}, HeldState::Inlet);
    ASSERT_TRUE(sweep.modes[0].cylinder);
    const StageRecord& sixth = sweep.modes[0].cylinder->stages[5];
    ASSERT_LT(sixth.Pi, 0);
    ASSERT_GT(sixth.KPDoi, 0);
    const SweepCharts charts = sweepCharts(sweep, ',');
    const ChartSeries* doubtful =
        named(charts.stageEfficiency, "Ступень забирает мощность (Pi < 0): КПД недостоверны");
    ASSERT_NE(doubtful, nullptr);
    EXPECT_EQ(doubtful->marker, MarkerShape::Square);
    EXPECT_EQ(doubtful->x, std::vector<double>{0.3});
    EXPECT_EQ(doubtful->y, std::vector<double>{sixth.KPDoi});

    // The single run's stages chart marks both its efficiencies.
    const StagesDiagram stages = makeStagesDiagram(*sweep.modes[0].cylinder);
    const ChartSeries* marked =
        named(stages.efficiencies, "Ступень забирает мощность (Pi < 0): КПД недостоверны");
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->x, (std::vector<double>{6, 6}));
    EXPECT_EQ(marked->y, (std::vector<double>{sixth.KPDol, sixth.KPDoi}));
}

// Example 1 at the full flow, the inlet held, as the condenser pressure falls: the power peaks
// where the last stage reaches its limit load (its rotor's axial exit velocity sonic, between
// 0,035 and 0,03 bar). The curve is dashed past that point, which is marked, and the modes the
// method cannot calculate at all say why.
TEST(SweepCharts, PressureCurveMarksTheLimitLoad) {
    const InputDataSet input = exampleInputData(1, ',');
    const RangeValues pressures = rangeValues(0.01, 0.12, 0.01);
    const auto modes = sweepModes(std::vector<double>{1.0}, {}, pressures.values);
    const std::atomic<bool> never{false};
    SweepOptions options;
    options.decimalSeparator = ',';
    const SweepResult sweep = runSweep(input, modes, never, options);
    const SweepCharts charts = sweepCharts(sweep, ',');
    EXPECT_EQ(charts.power.xTitle, "Pk, бар");

    const ChartSeries* limit = named(charts.power, "Предельный режим");
    ASSERT_NE(limit, nullptr);
    ASSERT_EQ(limit->x.size(), 1u);
    EXPECT_NEAR(limit->x[0], 0.03, 1e-12);
    // The legend names the dashes once, in grey; the dashed part itself is the curve's colour.
    const ChartSeries* legend = named(charts.power, kBeyondLimit);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->x.empty());
    EXPECT_EQ(legend->style, LineStyle::Dashed);
    const ChartSeries* beyond = nullptr;
    for (const ChartSeries& series : charts.power.series) {
        if (series.style == LineStyle::Dashed && !series.x.empty()) beyond = &series;
    }
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(beyond->colour, curves(charts.power)[0]->colour);
    // The solid line holds the modes before the limit; the dashed one those past it and, to
    // join the two, the last mode before it.
    const ChartSeries* solid = curves(charts.power)[0];
    for (size_t i = 0; i < modes.size(); ++i) {
        const double pk = *modes[i].exitPressure;
        SCOPED_TRACE(pk);
        if (!sweep.modes[i].totals) continue;
        EXPECT_EQ(std::isfinite(beyond->y[i]), pk < 0.045);
        EXPECT_EQ(std::isfinite(solid->y[i]), pk > 0.035);
    }
    // The table says it of every mode past the limit: row 0 the headings, 1 the base mode.
    int warnings = -1;
    for (int c = 0; c < charts.table.columnCount(); ++c) {
        if (charts.table.cell(c, 0) == "Предупреждения") warnings = c;
    }
    ASSERT_GE(warnings, 0);
    for (size_t i = 0; i < modes.size(); ++i) {
        const std::string& cell = charts.table.cell(warnings, static_cast<int>(i) + 2);
        EXPECT_EQ(cell.find("за предельным режимом") != std::string::npos,
                  sweep.modes[i].totals && *modes[i].exitPressure < 0.035)
            << *modes[i].exitPressure << ": " << cell;
    }
    // The deepest mode fails where the oblique cut can turn the flow no further.
    ASSERT_FALSE(sweep.modes[0].cylinder);
    ASSERT_TRUE(sweep.modes[0].limitLoad);
    EXPECT_EQ(sweep.modes[0].error.value_or("").rfind(
                  "Ступень 6 за предельным режимом: расширение в косом срезе рабочей решётки "
                  "исчерпано",
                  0),
              0u)
        << sweep.modes[0].error.value_or("");
    ASSERT_FALSE(charts.failures.empty());
    EXPECT_NE(charts.failures[0].find("Ступень 6 за предельным режимом"), std::string::npos)
        << charts.failures[0];
}

// Along the flow the limit comes at G/G0 1 (Pk 0,034 bar): one mark, though the last mode is
// past it too.
TEST(SweepCharts, FlowCurveMarksTheLimitLoadOnce) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::atomic<bool> never{false};
    const SweepResult sweep =
        runSweep(input, sweepModes(rangeValues(0.8, 1.2, 0.1).values, {}), never, SweepOptions{});
    const SweepCharts charts = sweepCharts(sweep, ',');
    const ChartSeries* limit = named(charts.power, "Предельный режим");
    ASSERT_NE(limit, nullptr);
    ASSERT_EQ(limit->x.size(), 1u);
    EXPECT_NEAR(limit->x[0], 1.0, 1e-12);
    // On the stages' chart, stage 6 at each mode past it.
    const ChartSeries* stage = named(charts.stageEfficiency, "Ступень за предельным режимом");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->x, (std::vector<double>{1.0, 1.1, 1.2}));
    EXPECT_EQ(stage->y[0], sweep.modes[2].cylinder->stages[5].KPDoi);
}

// The base mode is marked on every chart, the modes with a choked row get a mark of their own,
// and the table names the first row that chokes.
TEST(SweepCharts, BaseAndChokedModesAreMarked) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<OperatingMode> modes = {{0.3}, {0.6}, {1.0}};
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, modes, 2, never, {}, {}, HeldState::Inlet);
    const SweepCharts charts = sweepCharts(sweep, ',');
    for (const LineChart* chart :
         {&charts.efficiency, &charts.power, &charts.stageEfficiency, &charts.swallowing}) {
        const ChartSeries* base = named(*chart, "Исходный режим");
        ASSERT_NE(base, nullptr) << chart->title;
        EXPECT_EQ(base->x.front(), 0.6);
        EXPECT_FALSE(base->line);
    }
    EXPECT_EQ(named(charts.efficiency, "Исходный режим")->y[0],
              sweep.base.totals->internalEfficiency);
    // Example 1 chokes a row from G/G0 = 0.4 on: the 0.6 and 1.0 modes are marked.
    const ChartSeries* choked = named(charts.power, "Запирание (M ≥ 1)");
    ASSERT_NE(choked, nullptr);
    EXPECT_EQ(choked->x, (std::vector<double>{0.6, 1.0}));
    ASSERT_TRUE(sweep.modes[2].choked);
    // Heading and three modes, the second of them the base mode (one row, with its results);
    // the choked row named in its column.
    ASSERT_EQ(charts.table.rowCount(), 4);
    EXPECT_EQ(charts.table.cell(0, 1), "1");
    EXPECT_EQ(charts.table.cell(0, 2), "2 (исходный)");
    EXPECT_EQ(sweep.modes[1].totals->power, sweep.base.totals->power);
    int chokeColumn = -1;
    for (int c = 0; c < charts.table.columnCount(); ++c) {
        if (charts.table.cell(c, 0) == "Запирание") chokeColumn = c;
    }
    ASSERT_GE(chokeColumn, 0);
    EXPECT_EQ(charts.table.cell(chokeColumn, 3), chokedRowText(*sweep.modes[2].choked));
}

// Flügel's line passes through the base mode exactly and the calculated p0 beside it.
TEST(SweepCharts, SwallowingLineThroughTheBaseMode) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<OperatingMode> modes = {{0.4}, {0.6}, {0.9}};
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, modes, 2, never, {}, {}, HeldState::Inlet);
    const SweepCharts charts = sweepCharts(sweep, ',');
    const ChartSeries* calculated = named(charts.swallowing, "p0 по расчёту");
    const ChartSeries* flugel = named(charts.swallowing, "по формуле Флюгеля");
    ASSERT_NE(calculated, nullptr);
    ASSERT_NE(flugel, nullptr);
    EXPECT_EQ(flugel->y[1], sweep.base.inlet->p0 / 1e5);
    EXPECT_EQ(calculated->y[1], sweep.base.inlet->p0 / 1e5);
    // Example 1 follows the law within a fraction of a per cent.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(flugel->y[i] / calculated->y[i], 1.0, 0.005);
}

// Only the exit pressure varies: the curves run against Pk.
TEST(SweepCharts, AgainstTheExitPressureWhenOnlyItVaries) {
    const InputDataSet input = exampleInputData(1, ',');
    const std::vector<double> flow = {0.6};
    const std::vector<double> pressures = {0.03, 0.05, 0.07};
    const std::atomic<bool> never{false};
    const SweepResult sweep =
        runSweep(input, sweepModes(flow, {}, pressures), 2, never, {}, {}, HeldState::Inlet);
    const SweepCharts charts = sweepCharts(sweep, ',');
    EXPECT_EQ(charts.power.xTitle, "Pk, бар");
    ASSERT_EQ(curves(charts.power).size(), 1u);
    EXPECT_EQ(charts.power.series[0].x, pressures);
    // The classic correction curve: the higher the condenser pressure, the less power.
    EXPECT_GT(charts.power.series[0].y[0], charts.power.series[0].y[2]);
}

}  // namespace
}  // namespace offdesign
