/*
 * Turns one calculation's stage records into the data of three diagrams: the h-s diagram, the
 * stages' losses, efficiencies and power, and the velocity triangles. The h-s diagram is made in
 * two steps: makeHsDiagram gathers the states in J and Pa and fixes the view around them, then
 * hsChart turns that into series and labels in kJ and bar. The view comes before the isobars
 * because they are computed across its entropy range. The other two diagrams read the records
 * directly and need no steam properties. Stage numbers are the record index plus one throughout.
 */
#include "sheets/diagram_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "input/number_text.h"
#include "steam/if97_constants.h"
#include "steam/saturation.h"
#include "steam/water_steam.h"

namespace offdesign {

// The position in this table is also the position in StageLossBar::losses, which makeStagesDiagram
// fills by walking it. Reordering the entries therefore reorders every bar's values with them, and
// a new loss needs kLossPartCount raised as well.
const std::array<LossPart, kLossPartCount> kStageLossParts = {{
    {"dHc", &StageRecord::dHc},
    {"dHp", &StageRecord::dHp},
    {"dHвл", &StageRecord::dHvl},
    {"dHтр", &StageRecord::dHtr},
    {"dHпарц", &StageRecord::dHparc},
    {"dHду", &StageRecord::dHdu},
    {"dHпу", &StageRecord::dHpu},
    {"dHвс", &StageRecord::dHvs},
}};

namespace {

// Each value starts one curve in addSaturationLines and is also the number printed in that curve's
// label.
constexpr std::array<double, 6> kDrynessValues = {0.70, 0.75, 0.80, 0.85, 0.90, 0.95};

// Pressures spread evenly on a logarithmic scale over the saturation line, below the critical
// point where liquid and vapour still differ.
std::vector<double> saturationPressures() {
    // Dividing by count - 1 puts the first pressure on the lower limit and the last on the upper
    // one. Equal steps in the logarithm give the low pressures as many points per decade as the
    // high ones.
    constexpr int count = 240;
    const double low = std::log(steam::if97::kMinSaturationPressure);
    const double high = std::log(steam::if97::kCriticalPressure * 0.9995);
    std::vector<double> pressures;
    for (int i = 0; i < count; ++i) {
        pressures.push_back(std::exp(low + (high - low) * i / (count - 1)));
    }
    return pressures;
}

// One pass over the pressures fills both saturation lines and all dryness lines. A pressure
// without a saturation state is skipped for all of them together, so point n of each line belongs
// to the same pressure until the reversal below.
void addSaturationLines(HsDiagram& diagram) {
    std::vector<HsCurve> dryness;
    for (const double x : kDrynessValues) dryness.push_back({x, {}});
    for (const double p : saturationPressures()) {
        const auto saturation = steam::saturationAt(p, steam::saturationModelAt(p));
        if (!saturation) continue;
        const auto& liquid = saturation->liquid;
        const auto& vapour = saturation->vapour;
        diagram.saturatedLiquid.push_back({liquid.s, liquid.h});
        diagram.saturatedVapour.push_back({vapour.s, vapour.h});
        // Wet steam of dryness x lies on the lever rule between the saturated states.
        for (HsCurve& line : dryness) {
            // With liquid at 400 kJ/kg, vapour at 2700 kJ/kg and x = 0.9, the point lies at 400 +
            // 0.9 * 2300 = 2470 kJ/kg; the entropy is interpolated with the same x.
            const double x = line.value;
            line.points.push_back(
                {liquid.s + x * (vapour.s - liquid.s), liquid.h + x * (vapour.h - liquid.h)});
        }
    }
    // The vapour line's entropy falls as the pressure rises: order it by increasing entropy.
    std::reverse(diagram.saturatedVapour.begin(), diagram.saturatedVapour.end());
    // The dryness lines run the same way as the vapour line and are turned too. The liquid line
    // stays as built, since its entropy already rises with the pressure.
    for (HsCurve& line : dryness) std::reverse(line.points.begin(), line.points.end());
    diagram.drynessLines = std::move(dryness);
}

// Needs diagram.stages and diagram.sRange to be filled already: the first gives the pressures, the
// second the entropies over which each isobar is computed.
void addIsobars(HsDiagram& diagram) {
    std::vector<double> pressures;
    for (const StageExpansion& stage : diagram.stages) {
        for (const double p : {stage.p0, stage.p1, stage.p2}) {
            // Neighbouring stages can share a pressure, one's p2 being the next one's p0. The
            // comparison is relative, so rounding does not make two isobars of one: at 1e5 Pa,
            // values within 1e-4 Pa count as equal.
            const bool known = std::any_of(pressures.begin(), pressures.end(), [&](double q) {
                return std::abs(q - p) <= 1e-9 * std::abs(p);
            });
            if (!known && std::isfinite(p) && p > 0) pressures.push_back(p);
        }
    }
    // Highest pressure first. hsChart keeps this order when it adds the labels, so the
    // high-pressure isobars come first in the choice of free places.
    std::sort(pressures.begin(), pressures.end(), std::greater<>());
    // Isobars reach a little beyond the view on both sides, so that they cross it whole.
    const double span = diagram.sRange.max - diagram.sRange.min;
    const double sFrom = diagram.sRange.min - 0.1 * span;
    const double sTo = diagram.sRange.max + 0.1 * span;
    constexpr int count = 80;
    for (const double p : pressures) {
        HsCurve isobar{p, {}};
        for (int i = 0; i < count; ++i) {
            const double s = sFrom + (sTo - sFrom) * i / (count - 1);
            const double h = steam::wspHPS(p, s);
            // Entropies without a finite enthalpy are left out, so an isobar can have fewer than
            // 80 points, or none; lineLabel then gives it no label.
            if (std::isfinite(h)) isobar.points.push_back({s, h});
        }
        diagram.isobars.push_back(std::move(isobar));
    }
}

// The margin is a share of the spread but at least `least`, so a single state still gets a view of
// some width. For 6500 to 6600 with 0.15 and 20 the share is only 15, so the range becomes 6480 to
// 6620.
ChartRange paddedRange(double low, double high, double fraction, double least) {
    const double margin = std::max((high - low) * fraction, least);
    return {low - margin, high + margin};
}

}  // namespace

HsDiagram makeHsDiagram(const CylinderRecords& cylinder) {
    HsDiagram diagram;
    // The extremes start inverted, so the first finite point replaces all four, and sLow > sHigh
    // after the loop means that none was found.
    double sLow = std::numeric_limits<double>::infinity(), sHigh = -sLow;
    double hLow = sLow, hHigh = -sLow;
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        StageExpansion e;
        e.stage = k + 1;
        e.p0 = r.p0;
        e.p1 = r.p1;
        // The exit pressure and enthalpy are asked of the cylinder by stage index, not read from
        // the record. The rotor exit and the stage exit below share this p2 and differ only in
        // enthalpy.
        e.p2 = cylinder.stageExitPressure(k);
        const double iexit = cylinder.stageExitEnthalpy(k);
        e.stagnation = {r.s1, r.i0torm};
        e.inlet = {r.s1, r.i0};
        e.between = {r.s2, r.i1};
        e.rotorExit = {steam::wspSPH(e.p2, r.i2), r.i2};
        e.exit = {steam::wspSPH(e.p2, iexit), iexit};
        for (const HsPoint& point : {e.stagnation, e.inlet, e.between, e.rotorExit, e.exit}) {
            // One non-finite coordinate would spoil the view's limits, so such a point does not
            // count towards them. The stage itself is still added, which keeps the list complete
            // and in order.
            if (!std::isfinite(point.s) || !std::isfinite(point.h)) continue;
            sLow = std::min(sLow, point.s);
            sHigh = std::max(sHigh, point.s);
            hLow = std::min(hLow, point.h);
            hHigh = std::max(hHigh, point.h);
        }
        diagram.stages.push_back(e);
    }
    if (sLow > sHigh) {  // no finite state at all: a neutral view of the turbine's region
        sLow = 6000;
        sHigh = 8000;
        hLow = 2000e3;
        hHigh = 3500e3;
    }
    // The least margins are 20 J/(kg K) and 10 kJ/kg. Both ranges must be set before addIsobars
    // runs.
    diagram.sRange = paddedRange(sLow, sHigh, 0.15, 20);
    diagram.hRange = paddedRange(hLow, hHigh, 0.08, 10e3);
    addSaturationLines(diagram);
    addIsobars(diagram);
    return diagram;
}

std::string chartNumber(double value, int digits, char decimalSeparator) {
    return numberText(value, digits, decimalSeparator);
}

namespace {

// Points stay in J until here; the chart's ranges and label places are divided by 1000 likewise,
// so all of them must change together.
ChartSeries curveSeries(const std::vector<HsPoint>& points, int colour, LineStyle style) {
    ChartSeries series;
    series.colour = colour;
    series.style = style;
    for (const HsPoint& p : points) {
        series.x.push_back(p.s / 1000);
        series.y.push_back(p.h / 1000);
    }
    return series;
}

// Compares in J units, before any scaling. The limits belong to the view, and a NaN coordinate
// fails the comparisons and counts as outside.
bool inView(const HsPoint& p, const HsDiagram& d) {
    return p.s >= d.sRange.min && p.s <= d.sRange.max && p.h >= d.hRange.min && p.h <= d.hRange.max;
}

// The places of a line's label along the line inside the view, in kJ units: an isobar's from
// where it leaves the view back to where it enters (its label sits at the right end, where the
// isobars fan out), a dryness line's from the left. Between the computed points the line is
// divided further, so that the painter finds a free place close to the preferred one.
std::optional<ChartLabel> lineLabel(const std::vector<HsPoint>& points, const HsDiagram& d,
                                    bool fromRight, std::string text, int colour) {
    std::vector<ChartPoint> places;
    constexpr int kPartsPerSegment = 4;
    // Written as i + 1 < size so that an empty list does not wrap around. The parts lie at 0,
    // 0.25, 0.5 and 0.75 of a segment; its end is the start of the next one, so no place is listed
    // twice.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        for (int part = 0; part < kPartsPerSegment; ++part) {
            const double t = static_cast<double>(part) / kPartsPerSegment;
            const HsPoint p{points[i].s + t * (points[i + 1].s - points[i].s),
                            points[i].h + t * (points[i + 1].h - points[i].h)};
            if (inView(p, d)) places.push_back({p.s / 1000, p.h / 1000});
        }
    }
    if (places.empty()) return std::nullopt;
    if (fromRight) std::reverse(places.begin(), places.end());
    // The first place is the preferred one and the rest become fallbacks in order of distance
    // along the line. The reversal above has to come before this.
    ChartLabel label{places.front().x, places.front().y, std::move(text), colour, {}};
    label.fallbacks.assign(places.begin() + 1, places.end());
    return label;
}

bool anyInView(const std::vector<HsPoint>& points, const HsDiagram& d) {
    return std::any_of(points.begin(), points.end(),
                       [&](const HsPoint& p) { return inView(p, d); });
}

}  // namespace

LineChart hsChart(const HsDiagram& d, char decimalSeparator) {
    LineChart chart;
    chart.title = "h-s диаграмма";
    chart.xTitle = "s, кДж/(кг·К)";
    chart.yTitle = "h, кДж/кг";
    chart.xRange = ChartRange{d.sRange.min / 1000, d.sRange.max / 1000};
    chart.yRange = ChartRange{d.hRange.min / 1000, d.hRange.max / 1000};

    ChartSeries liquid = curveSeries(d.saturatedLiquid, -1, LineStyle::Solid);
    ChartSeries vapour = curveSeries(d.saturatedVapour, -1, LineStyle::Solid);
    // The legend names the saturation line only when the view shows it.
    if (anyInView(d.saturatedVapour, d)) vapour.name = "x = 1";
    chart.series.push_back(std::move(liquid));
    chart.series.push_back(std::move(vapour));
    // Labels in order of importance: the earlier ones get the free places first.
    for (const HsCurve& isobar : d.isobars) {
        chart.series.push_back(curveSeries(isobar.points, 1, LineStyle::Dashed));
        // The pressure is in Pa, and 1e5 Pa make one bar.
        if (auto label =
                lineLabel(isobar.points, d, true,
                          chartNumber(isobar.value / 1e5, 4, decimalSeparator) + " бар", 1)) {
            chart.labels.push_back(std::move(*label));
        }
    }
    // Added after the isobars and before the dryness lines, which sets its rank when places are
    // short.
    if (auto label = lineLabel(d.saturatedVapour, d, false, "x = 1", -1)) {
        chart.labels.push_back(std::move(*label));
    }
    for (const HsCurve& line : d.drynessLines) {
        chart.series.push_back(curveSeries(line.points, -1, LineStyle::Thin));
        if (auto label = lineLabel(line.points, d, false,
                                   "x = " + chartNumber(line.value, 2, decimalSeparator), -1)) {
            chart.labels.push_back(std::move(*label));
        }
    }
    // The expansion line: static states along the flow, each stage's stagnation state joined
    // to its static inlet state by a thin line; the cylinder's exit state (Pk, ik) marked apart.
    ChartSeries expansion;
    expansion.name = "Процесс расширения";
    expansion.colour = 0;
    expansion.markers = true;
    ChartSeries stagnation;
    stagnation.name = "Параметры торможения i0торм";
    stagnation.colour = 4;
    stagnation.style = LineStyle::Thin;
    stagnation.markers = true;
    for (const StageExpansion& e : d.stages) {
        for (const HsPoint& p : {e.stagnation, e.inlet}) {
            stagnation.x.push_back(p.s / 1000);
            stagnation.y.push_back(p.h / 1000);
        }
        // A gap, so that each stage's pair is a line of its own.
        stagnation.x.push_back(std::numeric_limits<double>::quiet_NaN());
        stagnation.y.push_back(std::numeric_limits<double>::quiet_NaN());
        // No gap is put between stages, so one stage's exit is joined to the next one's inlet and
        // the process reads as one line.
        for (const HsPoint& p : {e.inlet, e.between, e.rotorExit, e.exit}) {
            expansion.x.push_back(p.s / 1000);
            expansion.y.push_back(p.h / 1000);
        }
        const ChartPoint between{e.between.s / 1000, e.between.h / 1000};
        // The stage number has no fallbacks: it belongs to its own point between the rows, and
        // elsewhere it could be read as another stage's.
        chart.labels.push_back({between.x, between.y, std::to_string(e.stage), 0, {}});
    }
    chart.series.push_back(std::move(expansion));
    chart.series.push_back(std::move(stagnation));
    // back() on an empty list is undefined, so a cylinder without stages gets no end mark.
    if (!d.stages.empty()) {
        // The last stage of the cylinder is the last of the list: its exit is the given Pk, ik.
        const HsPoint& end = d.stages.back().exit;
        ChartSeries exit{
            "Конец процесса (Pk, ik)", {end.s / 1000}, {end.h / 1000}, 3, LineStyle::Solid, true};
        exit.line = false;
        exit.markerSize = 5;
        chart.series.push_back(std::move(exit));
    }
    return chart;
}

ChartSeries drivenStageMarks() {
    constexpr int kBrown = 1;
    return markSeries("Ступень забирает мощность (Pi < 0): КПД недостоверны", kBrown,
                      MarkerShape::Square, 6);
}

StagesDiagram makeStagesDiagram(const CylinderRecords& cylinder) {
    StagesDiagram diagram;
    diagram.efficiencies.title = "КПД ступеней";
    diagram.efficiencies.xTitle = "Ступень";
    diagram.efficiencies.yTitle = "КПД";
    diagram.efficiencies.integerX = true;
    diagram.power.title = "Мощность ступеней";
    diagram.power.xTitle = "Ступень";
    diagram.power.yTitle = "Pi, кВт";
    diagram.power.integerX = true;
    ChartSeries blade{"КПДол", {}, {}, 0, LineStyle::Solid, true};
    ChartSeries internal{"КПДoi", {}, {}, 2, LineStyle::Solid, true};
    ChartSeries power{"Pi", {}, {}, 3, LineStyle::Solid, true};
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        StageLossBar bar;
        bar.stage = k + 1;
        for (size_t i = 0; i < kStageLossParts.size(); ++i) {
            // The pointer to member picks the loss out of this stage's record, so no loss is named
            // here.
            bar.losses[i] = r.*kStageLossParts[i].quantity;
        }
        diagram.bars.push_back(bar);
        const auto x = static_cast<double>(k + 1);
        blade.x.push_back(x);
        blade.y.push_back(r.KPDol);
        internal.x.push_back(x);
        internal.y.push_back(r.KPDoi);
        power.x.push_back(x);
        power.y.push_back(r.Pi / 1000);
    }
    ChartSeries driven = drivenStageMarks();
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        // Written as a negation so that a NaN power is passed over as well. A stage 3 with Pi =
        // -50 kW gets two marks at x = 3, one on each efficiency curve.
        if (!(r.Pi < 0)) continue;
        for (const double efficiency : {r.KPDol, r.KPDoi}) {
            driven.x.push_back(static_cast<double>(k + 1));
            driven.y.push_back(efficiency);
        }
    }
    diagram.efficiencies.series = {std::move(blade), std::move(internal)};
    // Added only when it has points, so the chart carries no entry for driven stages when there
    // are none.
    if (!driven.x.empty()) diagram.efficiencies.series.push_back(std::move(driven));
    diagram.power.series = {std::move(power)};
    return diagram;
}

std::vector<StageTriangles> makeVelocityTriangles(const CylinderRecords& cylinder) {
    std::vector<StageTriangles> triangles;
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        StageTriangles t;
        t.stage = k + 1;

        VelocityTriangle& in = t.inlet;
        // For c1 = 300 m/s at 15° and u1 = 150 m/s, c is (289.8, 77.6) and w is (139.8, 77.6),
        // which gives a drawn beta of about 29°.
        in.c = {r.c1 * std::cos(r.alfa1eff), r.c1 * std::sin(r.alfa1eff)};
        in.u = {r.u1, 0};
        in.w = {in.c.x - in.u.x, in.c.y - in.u.y};
        in.cSheet = r.c1;
        in.wSheet = r.w1;
        in.uSheet = r.u1;
        in.alphaDrawn = std::atan2(in.c.y, in.c.x);
        // atan2 keeps the angle right when u exceeds the component of c along the rotation: w.x is
        // then negative and beta comes out above 90°.
        in.betaDrawn = std::atan2(in.w.y, in.w.x);

        // w2 leaves the rotor against the rotation.
        VelocityTriangle& out = t.exit;
        // For w2 = 200 m/s at 20° and u2 = 150 m/s, w is (-187.9, 68.4) and c is (-37.9, 68.4).
        out.w = {-r.w2 * std::cos(r.beta2eff), r.w2 * std::sin(r.beta2eff)};
        out.u = {r.u2, 0};
        out.c = {out.w.x + out.u.x, out.w.y + out.u.y};
        out.cSheet = r.c2;
        out.wSheet = r.w2;
        out.uSheet = r.u2;
        // The x component is negated because exit angles are measured from the direction against
        // the rotation; the example above gives alpha of about 61°.
        out.alphaDrawn = std::atan2(out.c.y, -out.c.x);
        out.betaDrawn = std::atan2(out.w.y, -out.w.x);
        triangles.push_back(t);
    }
    return triangles;
}

DiagramSet makeDiagrams(const CylinderRecords& cylinder) {
    return {makeHsDiagram(cylinder), makeStagesDiagram(cylinder), makeVelocityTriangles(cylinder)};
}

}  // namespace offdesign
