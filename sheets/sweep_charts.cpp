#include "sheets/sweep_charts.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/flugel_law.h"
#include "calc/limit_load.h"
#include "sheets/diagram_data.h"
#include "sheets/mode_columns.h"
#include "sheets/mode_row.h"

namespace offdesign {
namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr int kBaseColour = 5;    // near black
constexpr int kChokedColour = 3;  // red
constexpr int kLimitColour = 4;   // purple
constexpr const char* kBeyondLimitName = "За предельным режимом";

// The three quantities that set a mode.
enum class Quantity { Flow, Speed, ExitPressure };

double valueOf(const ModeResult& mode, Quantity q, const ModeResult& base) {
    switch (q) {
        case Quantity::Flow:
            return mode.mode.flowRatio;
        case Quantity::Speed:
            return modeSpeed(mode, base);
        case Quantity::ExitPressure:
            return modeExitPressure(mode, base);
    }
    return kGap;
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::vector<double> distinct(const std::vector<ModeResult>& modes, Quantity q,
                             const ModeResult& base) {
    std::vector<double> values;
    for (const ModeResult& mode : modes) {
        const double v = valueOf(mode, q, base);
        if (std::none_of(values.begin(), values.end(), [&](double w) { return same(v, w); })) {
            values.push_back(v);
        }
    }
    return values;
}

const char* axisTitle(Quantity q) {
    switch (q) {
        case Quantity::Flow:
            return "G/G0";
        case Quantity::Speed:
            return "n, 1/с";
        case Quantity::ExitPressure:
            return "Pk, бар";
    }
    return "";
}

// The modes drawn as one curve: those alike in every quantity but the axis's.
struct Family {
    double speed = kGap, exitPressure = kGap;
    std::string name;  // the quantities that tell the families apart; empty when one family
    std::vector<const ModeResult*> modes;
};

std::vector<Family> familiesOf(const SweepResult& sweep, Quantity axis, char decimalSeparator) {
    const bool severalSpeeds =
        axis != Quantity::Speed && distinct(sweep.modes, Quantity::Speed, sweep.base).size() > 1;
    const bool severalPressures =
        axis != Quantity::ExitPressure &&
        distinct(sweep.modes, Quantity::ExitPressure, sweep.base).size() > 1;
    std::vector<Family> families;
    for (const ModeResult& mode : sweep.modes) {
        const double n =
            axis == Quantity::Speed ? kGap : valueOf(mode, Quantity::Speed, sweep.base);
        const double pk = axis == Quantity::ExitPressure
                              ? kGap
                              : valueOf(mode, Quantity::ExitPressure, sweep.base);
        auto family = std::find_if(families.begin(), families.end(), [&](const Family& f) {
            return same(f.speed, n) && same(f.exitPressure, pk);
        });
        if (family == families.end()) {
            Family f{n, pk, {}, {}};
            if (severalSpeeds) f.name = "n = " + chartNumber(n, 6, decimalSeparator);
            if (severalPressures) {
                f.name += (f.name.empty() ? "" : ", ") + std::string("Pk = ") +
                          chartNumber(pk, 6, decimalSeparator) + " бар";
            }
            families.push_back(std::move(f));
            family = families.end() - 1;
        }
        family->modes.push_back(&mode);
    }
    return families;
}

LineChart emptyChart(std::string title, const char* xTitle, std::string yTitle) {
    LineChart chart;
    chart.title = std::move(title);
    chart.xTitle = xTitle;
    chart.yTitle = std::move(yTitle);
    return chart;
}

// A mode with a row past its limit load, calculated (the method's numbers there are not the
// machine's: its power too low) or failed there.
bool beyondLimit(const ModeResult& mode) { return mode.limitLoad.has_value(); }

// The chart's curves of one quantity of a mode (NaN: a gap), with the base mode and the choked
// modes marked on it. The part of a curve past the limit load is dashed from the last mode before
// it, and the first mode past it is marked.
template <typename Value>
void addCurves(LineChart& chart, const std::vector<Family>& families, Quantity axis,
               const SweepResult& sweep, const std::string& singleName, Value value,
               bool withBase = true) {
    ChartSeries choked = markSeries("Запирание (M ≥ 1)", kChokedColour, MarkerShape::Ring, 6);
    ChartSeries limit = markSeries("Предельный режим", kLimitColour, MarkerShape::Dot, 5);
    bool pastLimit = false;
    for (size_t f = 0; f < families.size(); ++f) {
        const Family& family = families[f];
        // Beyond the palette's ten colours a family's line is thin, so that two families of one
        // colour are still told apart.
        ChartSeries curve{
            family.name.empty() ? singleName : family.name, {},  {}, static_cast<int>(f % 10),
            f < 10 ? LineStyle::Solid : LineStyle::Thin,    true};
        // The legend names the dashes once, in grey, not in the first family's colour.
        ChartSeries beyond{{}, {}, {}, static_cast<int>(f % 10), LineStyle::Dashed, false};
        const size_t count = family.modes.size();
        const auto isBeyond = [&](size_t i) { return beyondLimit(*family.modes[i]); };
        for (size_t i = 0; i < count; ++i) {
            const ModeResult* mode = family.modes[i];
            const double x = valueOf(*mode, axis, sweep.base);
            const double y = value(*mode);
            const bool past = isBeyond(i);
            const bool edge =
                (i > 0 && isBeyond(i - 1) != past) || (i + 1 < count && isBeyond(i + 1) != past);
            // The dashed part reaches back to the last mode before the limit, so the lines meet.
            curve.x.push_back(x);
            curve.y.push_back(!past ? y : kGap);
            beyond.x.push_back(x);
            beyond.y.push_back(past || edge ? y : kGap);
            if (past && edge && std::isfinite(y)) {
                limit.x.push_back(x);
                limit.y.push_back(y);
            }
            if (mode->choked && std::isfinite(y)) {
                choked.x.push_back(x);
                choked.y.push_back(y);
            }
        }
        const bool anyBeyond = std::any_of(family.modes.begin(), family.modes.end(),
                                           [](const ModeResult* m) { return beyondLimit(*m); });
        chart.series.push_back(std::move(curve));
        if (anyBeyond) chart.series.push_back(std::move(beyond));
        pastLimit = pastLimit || anyBeyond;
    }
    if (pastLimit) {
        // No points of its own: it only names the dashes in the legend.
        chart.series.push_back({kBeyondLimitName, {}, {}, -1, LineStyle::Dashed, false});
    }
    if (!choked.x.empty()) chart.series.push_back(std::move(choked));
    if (!limit.x.empty()) chart.series.push_back(std::move(limit));
    const double baseY = value(sweep.base);
    if (withBase && std::isfinite(baseY)) {
        ChartSeries base = markSeries("Исходный режим", kBaseColour, MarkerShape::Diamond, 6);
        base.x.push_back(valueOf(sweep.base, axis, sweep.base));
        base.y.push_back(baseY);
        chart.series.push_back(std::move(base));
    }
}

// The curves of the cylinder's efficiency and power are named as the table's columns are.
std::string efficiencyName() { return std::string(modeColumn(&ModeRow::efficiency).name); }
std::string powerName() { return std::string(modeColumn(&ModeRow::powerKw).name); }

double efficiencyOf(const ModeResult& m) { return m.totals ? m.totals->internalEfficiency : kGap; }
double powerOf(const ModeResult& m) { return m.totals ? m.totals->power / 1000 : kGap; }
double inletPressureOf(const ModeResult& m) { return m.inlet ? m.inlet->p0 / 1e5 : kGap; }

// ---- the charts -------------------------------------------------------------------------------

// Against G/G0, unless only n or only Pk varies.
Quantity chartAxis(const SweepResult& sweep) {
    if (distinct(sweep.modes, Quantity::Flow, sweep.base).size() > 1) return Quantity::Flow;
    if (distinct(sweep.modes, Quantity::ExitPressure, sweep.base).size() > 1) {
        return Quantity::ExitPressure;
    }
    if (distinct(sweep.modes, Quantity::Speed, sweep.base).size() > 1) return Quantity::Speed;
    return Quantity::Flow;
}

// The marks on the stages' curves, drawn over them.
struct StageMarks {
    ChartSeries choked = markSeries("Запирание (M ≥ 1)", kChokedColour, MarkerShape::Ring, 6);
    ChartSeries beyond =
        markSeries("Ступень за предельным режимом", kLimitColour, MarkerShape::Dot, 5);
    ChartSeries driven = drivenStageMarks();
    ChartSeries base = markSeries("Исходный режим", kBaseColour, MarkerShape::Diamond, 6);
};

// The rows at or past their limit load in each of the family's modes.
using FamilyLimits = std::vector<std::vector<LimitLoad>>;

// Stage k's КПДoi over the family's modes, a colour per stage (thin beyond the palette's ten:
// dashes mean nothing else on this chart than on the others); its choked modes, those past its
// limit load and those where it takes power go to the marks.
ChartSeries stageCurve(const Family& family, const FamilyLimits& limits, int k, Quantity axis,
                       const SweepResult& sweep, StageMarks& marks) {
    ChartSeries curve{"ст. " + std::to_string(k),
                      {},
                      {},
                      (k - 1) % 10,
                      k > 10 ? LineStyle::Thin : LineStyle::Solid,
                      true};
    for (size_t i = 0; i < family.modes.size(); ++i) {
        const ModeResult* mode = family.modes[i];
        const bool has = mode->totals && mode->cylinder && k <= mode->cylinder->stageCount();
        const StageRecord* r = has ? &mode->cylinder->stages[static_cast<size_t>(k - 1)] : nullptr;
        const double xv = valueOf(*mode, axis, sweep.base);
        const double yv = r != nullptr ? r->KPDoi : kGap;
        curve.x.push_back(xv);
        curve.y.push_back(yv);
        if (!std::isfinite(yv)) continue;
        const auto mark = [xv, yv](ChartSeries& series) {
            series.x.push_back(xv);
            series.y.push_back(yv);
        };
        // Every stage with a choked row is marked on its own curve.
        if (r->M1 >= 1 || r->M2 >= 1) mark(marks.choked);
        if (std::any_of(limits[i].begin(), limits[i].end(),
                        [k](const LimitLoad& limit) { return limit.stage == k; })) {
            mark(marks.beyond);
        }
        if (r->Pi < 0) mark(marks.driven);
    }
    return curve;
}

// Every stage of one family a curve (every family's at once would be families × stages curves),
// then the choked rows, the stages past their limit load, those that take power and, in the
// base mode's family, the base mode's stages marked.
void addStageCurves(LineChart& chart, const Family& family, Quantity axis, const SweepResult& sweep,
                    int stageCount, bool withBase) {
    StageMarks marks;
    FamilyLimits limits;
    for (const ModeResult* mode : family.modes) {
        limits.push_back(mode->cylinder ? limitLoads(*mode->cylinder) : std::vector<LimitLoad>{});
    }
    for (int k = 1; k <= stageCount; ++k) {
        chart.series.push_back(stageCurve(family, limits, k, axis, sweep, marks));
    }
    if (withBase && sweep.base.totals && sweep.base.cylinder) {
        for (const StageRecord& r : sweep.base.cylinder->stages) {
            marks.base.x.push_back(valueOf(sweep.base, axis, sweep.base));
            marks.base.y.push_back(r.KPDoi);
        }
    }
    for (ChartSeries* mark : {&marks.choked, &marks.beyond, &marks.driven, &marks.base}) {
        if (!mark->x.empty()) chart.series.push_back(std::move(*mark));
    }
}

// Flügel's line through the base mode for each family, at each mode's own exit pressure and
// inlet temperature, beside the calculated p0 of the swallowing capacity.
void addFlugelLines(LineChart& chart, const std::vector<Family>& families, Quantity axis,
                    const SweepResult& sweep) {
    if (!sweep.base.inlet || !sweep.base.mode.exitPressure) return;
    const FlugelBase flugelBase{sweep.base.mode.flowRatio, sweep.base.inlet->p0,
                                *sweep.base.mode.exitPressure * 1e5, sweep.base.inlet->T0};
    for (size_t f = 0; f < families.size(); ++f) {
        const Family& family = families[f];
        // Thin, for dashes mean the limit load here as on the other charts; several families:
        // each family's line in its colour, named once below.
        ChartSeries line{families.size() > 1 ? std::string() : "по формуле Флюгеля",
                         {},
                         {},
                         // One family: a colour apart from the calculated curve's.
                         static_cast<int>(families.size() > 1 ? f % 10 : 1),
                         LineStyle::Thin,
                         false};
        for (const ModeResult* mode : family.modes) {
            line.x.push_back(valueOf(*mode, axis, sweep.base));
            const double pk = valueOf(*mode, Quantity::ExitPressure, sweep.base) * 1e5;
            line.y.push_back(mode->inlet ? flugelInletPressure(flugelBase, mode->mode.flowRatio, pk,
                                                               mode->inlet->T0) /
                                               1e5
                                         : kGap);
        }
        chart.series.push_back(std::move(line));
    }
    if (families.size() > 1) {
        chart.series.push_back(
            {"по формуле Флюгеля (тонкие линии)", {}, {}, -1, LineStyle::Thin, false});
    }
}

// Charts with no mode to show say why instead of standing empty.
void markChartsWithoutResults(SweepCharts& charts, const SweepResult& sweep) {
    const bool anyResult = std::any_of(sweep.modes.begin(), sweep.modes.end(),
                                       [](const ModeResult& m) { return m.totals.has_value(); });
    if (anyResult || sweep.modes.empty()) return;
    for (LineChart* chart :
         {&charts.efficiency, &charts.power, &charts.stageEfficiency, &charts.swallowing}) {
        chart->emptyMessage = "Ни один режим не рассчитан: сообщения — в списке ниже.";
    }
}

// The modes without results and why, under the charts.
std::vector<std::string> failureLines(const SweepResult& sweep, char decimalSeparator) {
    std::vector<std::string> failures;
    // A cancelled sweep says once how many modes it left, not once a mode.
    const auto notRun = std::count_if(sweep.modes.begin(), sweep.modes.end(),
                                      [](const ModeResult& m) { return !m.ran; });
    // A base mode that failed is the one cause of every mode's gap: said once.
    if (sweep.baseFailure) failures.push_back(*sweep.baseFailure);
    for (const ModeResult& mode : sweep.modes) {
        if (mode.totals || !mode.ran || sweep.baseFailure) continue;
        const std::string message = mode.error.value_or("нет итогов цилиндра");
        std::string name =
            "G/G0 = " + chartNumber(mode.mode.flowRatio, 6, decimalSeparator) +
            ", n = " + chartNumber(valueOf(mode, Quantity::Speed, sweep.base), 6, decimalSeparator);
        if (mode.mode.exitPressure) {
            name += ", Pk = " + chartNumber(*mode.mode.exitPressure, 6, decimalSeparator) + " бар";
        }
        failures.push_back(name + ": " + message);
    }
    if (notRun > 0) {
        failures.push_back("Не рассчитано режимов: " + std::to_string(notRun) + " из " +
                           std::to_string(sweep.modes.size()) + " (расчёт отменён)");
    }
    return failures;
}

// The family the base mode belongs to: the one of its n and Pk, else the first.
size_t baseFamilyOf(const std::vector<Family>& families, const SweepResult& sweep, Quantity axis) {
    const double n =
        axis == Quantity::Speed ? kGap : valueOf(sweep.base, Quantity::Speed, sweep.base);
    const double pk = axis == Quantity::ExitPressure
                          ? kGap
                          : valueOf(sweep.base, Quantity::ExitPressure, sweep.base);
    for (size_t f = 0; f < families.size(); ++f) {
        if (same(families[f].speed, n) && same(families[f].exitPressure, pk)) return f;
    }
    return 0;
}

// One family's charts alone, its curves under the quantities' own names.
SweepFamilyCharts familyCharts(const SweepCharts& all, Family family, Quantity axis,
                               const SweepResult& sweep, int stageCount, bool base) {
    SweepFamilyCharts charts;
    charts.name = family.name;
    const std::string of = " (" + family.name + ")";
    family.name.clear();
    const std::vector<Family> one = {family};
    const char* x = axisTitle(axis);
    charts.efficiency = emptyChart(all.efficiency.title + of, x, all.efficiency.yTitle);
    charts.power = emptyChart(all.power.title + of, x, all.power.yTitle);
    charts.stageEfficiency = emptyChart("КПДoi ступеней" + of, x, "КПДoi");
    charts.swallowing = emptyChart(all.swallowing.title + of, x, all.swallowing.yTitle);
    addCurves(charts.efficiency, one, axis, sweep, efficiencyName(), efficiencyOf, base);
    addCurves(charts.power, one, axis, sweep, powerName(), powerOf, base);
    addStageCurves(charts.stageEfficiency, family, axis, sweep, stageCount, base);
    addCurves(charts.swallowing, one, axis, sweep, "p0 по расчёту", inletPressureOf, base);
    addFlugelLines(charts.swallowing, one, axis, sweep);
    return charts;
}

// A series whose points are all gaps (a family that never ran) goes, legend entry and all; one
// without points at all only names something in the legend and stays.
void pruneEmpty(LineChart& chart) {
    std::erase_if(chart.series, [](const ChartSeries& series) {
        if (series.x.empty()) return false;
        for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
            if (std::isfinite(series.x[i]) && std::isfinite(series.y[i])) return false;
        }
        return true;
    });
}

}  // namespace

SweepCharts sweepCharts(const SweepResult& sweep, char decimalSeparator) {
    SweepCharts charts;
    charts.decimalSeparator = decimalSeparator;
    const Quantity axis = chartAxis(sweep);
    const char* x = axisTitle(axis);
    charts.efficiency = emptyChart("Внутренний КПД цилиндра", x, efficiencyName());
    charts.power = emptyChart("Мощность цилиндра", x, "Pi, кВт");
    charts.stageEfficiency = emptyChart("КПДoi ступеней", x, "КПДoi");
    charts.swallowing = emptyChart("Пропускная способность", x, "p0 перед первой ступенью, бар");

    const int stageCount = sweepStageCount(sweep);
    const std::vector<Family> families = familiesOf(sweep, axis, decimalSeparator);
    addCurves(charts.efficiency, families, axis, sweep, efficiencyName(), efficiencyOf);
    addCurves(charts.power, families, axis, sweep, powerName(), powerOf);
    const size_t baseFamily = families.empty() ? 0 : baseFamilyOf(families, sweep, axis);
    if (!families.empty()) {
        addStageCurves(charts.stageEfficiency, families[baseFamily], axis, sweep, stageCount, true);
    }
    if (families.size() > 1) charts.stageEfficiency.title += " (" + families[baseFamily].name + ")";
    addCurves(charts.swallowing, families, axis, sweep, "p0 по расчёту", inletPressureOf);
    addFlugelLines(charts.swallowing, families, axis, sweep);
    // Each family alone, when there are several; one that never ran has nothing to show.
    for (size_t f = 0; families.size() > 1 && f < families.size(); ++f) {
        const bool ran = std::any_of(families[f].modes.begin(), families[f].modes.end(),
                                     [](const ModeResult* m) { return m->totals.has_value(); });
        if (!ran) continue;
        if (f == baseFamily) charts.baseFamily = charts.families.size();
        charts.families.push_back(
            familyCharts(charts, families[f], axis, sweep, stageCount, f == baseFamily));
    }
    // One family with results is the whole chart: nothing to pick.
    if (charts.families.size() < 2) {
        charts.families.clear();
        charts.baseFamily = 0;
    }
    markChartsWithoutResults(charts, sweep);
    charts.failures = failureLines(sweep, decimalSeparator);
    const auto ran = std::count_if(sweep.modes.begin(), sweep.modes.end(),
                                   [](const ModeResult& m) { return m.ran; });
    if (static_cast<size_t>(ran) < sweep.modes.size()) {
        charts.cancelled = "рассчитано режимов: " + std::to_string(ran) + " из " +
                           std::to_string(sweep.modes.size()) + " (расчёт отменён)";
    }
    // The legend lists what is drawn: a family that never ran has no curve and no entry.
    for (LineChart* chart :
         {&charts.efficiency, &charts.power, &charts.stageEfficiency, &charts.swallowing}) {
        pruneEmpty(*chart);
    }
    for (SweepFamilyCharts& family : charts.families) {
        for (LineChart* chart :
             {&family.efficiency, &family.power, &family.stageEfficiency, &family.swallowing}) {
            pruneEmpty(*chart);
        }
    }
    // The table's numbers to the digits of the window's table; a mode without a value, empty.
    const auto text = [decimalSeparator](double v, int digits) {
        return std::isfinite(v) ? chartNumber(v, digits, decimalSeparator) : std::string();
    };
    charts.table = modeTable(sweep, stageCount, decimalSeparator, text);
    charts.stageInlets = stageInletCharts(sweep, decimalSeparator);
    return charts;
}

}  // namespace offdesign
