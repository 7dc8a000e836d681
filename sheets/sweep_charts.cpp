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

ChartSeries markSeries(std::string name, int colour, MarkerShape shape, double size) {
    ChartSeries series;
    series.name = std::move(name);
    series.colour = colour;
    series.markers = true;
    series.line = false;
    series.marker = shape;
    series.markerSize = size;
    return series;
}

// A mode with a row past its limit load, calculated (the method's numbers there are not the
// machine's: its power too low) or failed there.
bool beyondLimit(const ModeResult& mode) { return mode.limitLoad.has_value(); }

// The chart's curves of one quantity of a mode (NaN: a gap), with the base mode and the choked
// modes marked on it. The part of a curve past the limit load is dashed from the last mode before
// it, and the first mode past it is marked.
template <typename Value>
void addCurves(LineChart& chart, const std::vector<Family>& families, Quantity axis,
               const SweepResult& sweep, const std::string& singleName, Value value) {
    ChartSeries choked = markSeries("Запирание (M ≥ 1)", kChokedColour, MarkerShape::Ring, 6);
    ChartSeries limit = markSeries("Предельный режим", kLimitColour, MarkerShape::Dot, 5);
    for (size_t f = 0; f < families.size(); ++f) {
        const Family& family = families[f];
        ChartSeries curve{family.name.empty() ? singleName : family.name,
                          {},
                          {},
                          static_cast<int>(f),
                          LineStyle::Solid,
                          true};
        ChartSeries beyond{kBeyondLimitName, {}, {}, static_cast<int>(f), LineStyle::Dashed, false};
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
    }
    if (!choked.x.empty()) chart.series.push_back(std::move(choked));
    if (!limit.x.empty()) chart.series.push_back(std::move(limit));
    const double baseY = value(sweep.base);
    if (std::isfinite(baseY)) {
        ChartSeries base = markSeries("Исходный режим", kBaseColour, MarkerShape::Diamond, 6);
        base.x.push_back(valueOf(sweep.base, axis, sweep.base));
        base.y.push_back(baseY);
        chart.series.push_back(std::move(base));
    }
}

double efficiencyOf(const ModeResult& m) { return m.totals ? m.totals->internalEfficiency : kGap; }
double powerOf(const ModeResult& m) { return m.totals ? m.totals->power / 1000 : kGap; }
double inletPressureOf(const ModeResult& m) { return m.inlet ? m.inlet->p0 / 1e5 : kGap; }

// ---- the table --------------------------------------------------------------------------------

void fillTable(TextGrid& table, const SweepResult& sweep, int stageCount, char decimalSeparator) {
    const std::vector<std::string> heading = modeTableHeadings(stageCount);
    const std::vector<ModeTableRow> rows = modeTableRows(sweep);
    table = TextGrid(static_cast<int>(rows.size()) + 1, static_cast<int>(heading.size()));
    for (size_t c = 0; c < heading.size(); ++c) table.setCell(static_cast<int>(c), 0, heading[c]);

    const auto text = [decimalSeparator](double v, int digits) {
        return std::isfinite(v) ? chartNumber(v, digits, decimalSeparator) : std::string();
    };
    const auto writeRow = [&](int row, const ModeResult& m, const std::string& label) {
        const std::vector<std::string> cells =
            modeTableCells(modeRow(m, sweep.base, stageCount, decimalSeparator), label, text);
        for (size_t c = 0; c < cells.size(); ++c) table.setCell(static_cast<int>(c), row, cells[c]);
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        writeRow(static_cast<int>(i) + 1, *rows[i].mode, rows[i].label);
    }
}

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
    ChartSeries base = markSeries("Исходный режим", kBaseColour, MarkerShape::Diamond, 6);
};

// The rows at or past their limit load in each of the family's modes.
using FamilyLimits = std::vector<std::vector<LimitLoad>>;

// Stage k's КПДoi over the family's modes; its choked modes and those past its limit load go to
// the marks. With several families each stage's curves share a colour.
ChartSeries stageCurve(const Family& family, const FamilyLimits& limits, size_t familyIndex,
                       size_t familyCount, int k, Quantity axis, const SweepResult& sweep,
                       StageMarks& marks) {
    const std::string name = "ст. " + std::to_string(k);
    ChartSeries curve{family.name.empty() ? name : name + ", " + family.name,
                      {},
                      {},
                      familyCount > 1 ? static_cast<int>(familyIndex) : k - 1,
                      familyCount > 1 && k % 2 == 0 ? LineStyle::Dashed : LineStyle::Solid,
                      true};
    for (size_t i = 0; i < family.modes.size(); ++i) {
        const ModeResult* mode = family.modes[i];
        const bool has = mode->totals && mode->cylinder && k <= mode->cylinder->stageCount();
        const double xv = valueOf(*mode, axis, sweep.base);
        const double yv = has ? mode->cylinder->stages[static_cast<size_t>(k - 1)].KPDoi : kGap;
        curve.x.push_back(xv);
        curve.y.push_back(yv);
        // Every stage with a choked row is marked on its own curve.
        const bool chokedStage =
            has && (mode->cylinder->stages[static_cast<size_t>(k - 1)].M1 >= 1 ||
                    mode->cylinder->stages[static_cast<size_t>(k - 1)].M2 >= 1);
        if (chokedStage && std::isfinite(yv)) {
            marks.choked.x.push_back(xv);
            marks.choked.y.push_back(yv);
        }
        const bool pastLimit =
            std::any_of(limits[i].begin(), limits[i].end(),
                        [k](const LimitLoad& limit) { return limit.stage == k; });
        if (pastLimit && std::isfinite(yv)) {
            marks.beyond.x.push_back(xv);
            marks.beyond.y.push_back(yv);
        }
    }
    return curve;
}

// Every stage a curve of every family, then the choked rows, the stages past their limit load
// and the base mode's stages marked.
void addStageCurves(LineChart& chart, const std::vector<Family>& families, Quantity axis,
                    const SweepResult& sweep, int stageCount) {
    StageMarks marks;
    for (size_t f = 0; f < families.size(); ++f) {
        FamilyLimits limits;
        for (const ModeResult* mode : families[f].modes) {
            limits.push_back(mode->cylinder ? limitLoads(*mode->cylinder)
                                            : std::vector<LimitLoad>{});
        }
        for (int k = 1; k <= stageCount; ++k) {
            chart.series.push_back(
                stageCurve(families[f], limits, f, families.size(), k, axis, sweep, marks));
        }
    }
    if (sweep.base.totals && sweep.base.cylinder) {
        for (const StageRecord& r : sweep.base.cylinder->stages) {
            marks.base.x.push_back(valueOf(sweep.base, axis, sweep.base));
            marks.base.y.push_back(r.KPDoi);
        }
    }
    for (ChartSeries* mark : {&marks.choked, &marks.beyond, &marks.base}) {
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
        ChartSeries line{
            "по формуле Флюгеля" + (family.name.empty() ? std::string() : ", " + family.name),
            {},
            {},
            // One family: a colour apart from the calculated curve's.
            static_cast<int>(families.size() > 1 ? f : 1),
            LineStyle::Dashed,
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

}  // namespace

SweepCharts sweepCharts(const SweepResult& sweep, char decimalSeparator) {
    SweepCharts charts;
    charts.decimalSeparator = decimalSeparator;
    const Quantity axis = chartAxis(sweep);
    const char* x = axisTitle(axis);
    charts.efficiency = emptyChart("Внутренний КПД цилиндра", x, "КПДoi цилиндра");
    charts.power = emptyChart("Мощность цилиндра", x, "Pi, кВт");
    charts.stageEfficiency = emptyChart("КПДoi ступеней", x, "КПДoi");
    charts.swallowing = emptyChart("Пропускная способность", x, "p0 перед первой ступенью, бар");

    const int stageCount = sweepStageCount(sweep);
    const std::vector<Family> families = familiesOf(sweep, axis, decimalSeparator);
    addCurves(charts.efficiency, families, axis, sweep, "КПДoi цилиндра", efficiencyOf);
    addCurves(charts.power, families, axis, sweep, "Pi цилиндра", powerOf);
    addStageCurves(charts.stageEfficiency, families, axis, sweep, stageCount);
    addCurves(charts.swallowing, families, axis, sweep, "p0 по расчёту", inletPressureOf);
    addFlugelLines(charts.swallowing, families, axis, sweep);
    markChartsWithoutResults(charts, sweep);
    charts.failures = failureLines(sweep, decimalSeparator);
    fillTable(charts.table, sweep, stageCount, decimalSeparator);
    charts.stageInlets = stageInletCharts(sweep, decimalSeparator);
    return charts;
}

}  // namespace offdesign
