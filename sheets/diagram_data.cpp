#include "sheets/diagram_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/number_text.h"
#include "steam/if97_constants.h"
#include "steam/saturation.h"
#include "steam/water_steam.h"

namespace offdesign {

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

constexpr std::array<double, 6> kDrynessValues = {0.70, 0.75, 0.80, 0.85, 0.90, 0.95};

// Pressures spread evenly on a logarithmic scale over the saturation line, below the critical
// point where liquid and vapour still differ.
std::vector<double> saturationPressures() {
    constexpr int count = 240;
    const double low = std::log(steam::if97::kMinSaturationPressure);
    const double high = std::log(steam::if97::kCriticalPressure * 0.9995);
    std::vector<double> pressures;
    for (int i = 0; i < count; ++i) {
        pressures.push_back(std::exp(low + (high - low) * i / (count - 1)));
    }
    return pressures;
}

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
            const double x = line.value;
            line.points.push_back(
                {liquid.s + x * (vapour.s - liquid.s), liquid.h + x * (vapour.h - liquid.h)});
        }
    }
    // The vapour line's entropy falls as the pressure rises: order it by increasing entropy.
    std::reverse(diagram.saturatedVapour.begin(), diagram.saturatedVapour.end());
    for (HsCurve& line : dryness) std::reverse(line.points.begin(), line.points.end());
    diagram.drynessLines = std::move(dryness);
}

void addIsobars(HsDiagram& diagram) {
    std::vector<double> pressures;
    for (const StageExpansion& stage : diagram.stages) {
        for (const double p : {stage.p0, stage.p1, stage.p2}) {
            const bool known = std::any_of(pressures.begin(), pressures.end(), [&](double q) {
                return std::abs(q - p) <= 1e-9 * std::abs(p);
            });
            if (!known && std::isfinite(p) && p > 0) pressures.push_back(p);
        }
    }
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
            if (std::isfinite(h)) isobar.points.push_back({s, h});
        }
        diagram.isobars.push_back(std::move(isobar));
    }
}

ChartRange paddedRange(double low, double high, double fraction, double least) {
    const double margin = std::max((high - low) * fraction, least);
    return {low - margin, high + margin};
}

}  // namespace

HsDiagram makeHsDiagram(const CylinderRecords& cylinder) {
    HsDiagram diagram;
    double sLow = std::numeric_limits<double>::infinity(), sHigh = -sLow;
    double hLow = sLow, hHigh = -sLow;
    for (int k = 0; k < cylinder.stageCount(); ++k) {
        const StageRecord& r = cylinder.stages[static_cast<size_t>(k)];
        StageExpansion e;
        e.stage = k + 1;
        e.p0 = r.p0;
        e.p1 = r.p1;
        e.p2 = cylinder.stageExitPressure(k);
        const double iexit = cylinder.stageExitEnthalpy(k);
        e.stagnation = {r.s1, r.i0torm};
        e.inlet = {r.s1, r.i0};
        e.between = {r.s2, r.i1};
        e.rotorExit = {steam::wspSPH(e.p2, r.i2), r.i2};
        e.exit = {steam::wspSPH(e.p2, iexit), iexit};
        for (const HsPoint& point : {e.stagnation, e.inlet, e.between, e.rotorExit, e.exit}) {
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
    diagram.sRange = paddedRange(sLow, sHigh, 0.15, 20);
    diagram.hRange = paddedRange(hLow, hHigh, 0.08, 10e3);
    addSaturationLines(diagram);
    addIsobars(diagram);
    return diagram;
}

std::string chartNumber(double value, int digits, char decimalSeparator) {
    std::string out = numberText(value, digits);
    if (decimalSeparator != '.') std::replace(out.begin(), out.end(), '.', decimalSeparator);
    return out;
}

namespace {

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

// An isobar's label goes at its last point inside the view, pulled back from the right edge so
// that the text stays inside; a dryness line's at its first point from the left edge, away from
// the isobars' labels.
std::optional<HsPoint> labelPlace(const std::vector<HsPoint>& points, const HsDiagram& d,
                                  bool atRight) {
    const double span = d.sRange.max - d.sRange.min;
    const double sLeft = d.sRange.min + 0.01 * span;
    const double sRight = d.sRange.max - 0.12 * span;
    const double hBottom = d.hRange.min + 0.02 * (d.hRange.max - d.hRange.min);
    std::optional<HsPoint> place;
    for (const HsPoint& p : points) {
        if (p.s >= sLeft && p.s <= sRight && p.h >= hBottom && p.h <= d.hRange.max) {
            place = p;
            if (!atRight) break;
        }
    }
    return place;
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
    vapour.name = "x = 1";
    chart.series.push_back(std::move(liquid));
    chart.series.push_back(std::move(vapour));
    if (const auto place = labelPlace(d.saturatedVapour, d, false)) {
        chart.labels.push_back({place->s / 1000, place->h / 1000, "x = 1", -1});
    }
    for (const HsCurve& line : d.drynessLines) {
        chart.series.push_back(curveSeries(line.points, -1, LineStyle::Thin));
        if (const auto place = labelPlace(line.points, d, false)) {
            chart.labels.push_back({place->s / 1000, place->h / 1000,
                                    "x = " + chartNumber(line.value, 2, decimalSeparator), -1});
        }
    }
    for (const HsCurve& isobar : d.isobars) {
        chart.series.push_back(curveSeries(isobar.points, 1, LineStyle::Dashed));
        if (const auto place = labelPlace(isobar.points, d, true)) {
            chart.labels.push_back({place->s / 1000, place->h / 1000,
                                    chartNumber(isobar.value / 1e5, 4, decimalSeparator) + " бар",
                                    1});
        }
    }
    // The expansion line: static states along the flow, each stage's stagnation state joined
    // to its static inlet state by a thin line.
    ChartSeries expansion;
    expansion.name = "Процесс расширения";
    expansion.colour = 0;
    expansion.markers = true;
    for (const StageExpansion& e : d.stages) {
        ChartSeries stagnation;
        stagnation.colour = 0;
        stagnation.style = LineStyle::Thin;
        stagnation.markers = true;
        for (const HsPoint& p : {e.stagnation, e.inlet}) {
            stagnation.x.push_back(p.s / 1000);
            stagnation.y.push_back(p.h / 1000);
        }
        chart.series.push_back(std::move(stagnation));
        for (const HsPoint& p : {e.inlet, e.between, e.rotorExit, e.exit}) {
            expansion.x.push_back(p.s / 1000);
            expansion.y.push_back(p.h / 1000);
        }
        chart.labels.push_back(
            {e.between.s / 1000, e.between.h / 1000, " " + std::to_string(e.stage), 0});
    }
    chart.series.push_back(std::move(expansion));
    return chart;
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
    diagram.efficiencies.series = {std::move(blade), std::move(internal)};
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
        in.c = {r.c1 * std::cos(r.alfa1eff), r.c1 * std::sin(r.alfa1eff)};
        in.u = {r.u1, 0};
        in.w = {in.c.x - in.u.x, in.c.y - in.u.y};
        in.cSheet = r.c1;
        in.wSheet = r.w1;
        in.uSheet = r.u1;
        in.alphaSheet = r.alfa1eff;
        in.betaSheet = r.beta1;
        in.alphaDrawn = std::atan2(in.c.y, in.c.x);
        in.betaDrawn = std::atan2(in.w.y, in.w.x);

        // w2 leaves the rotor against the rotation.
        VelocityTriangle& out = t.exit;
        out.w = {-r.w2 * std::cos(r.beta2eff), r.w2 * std::sin(r.beta2eff)};
        out.u = {r.u2, 0};
        out.c = {out.w.x + out.u.x, out.w.y + out.u.y};
        out.cSheet = r.c2;
        out.wSheet = r.w2;
        out.uSheet = r.u2;
        out.alphaSheet = r.alfa2;
        out.betaSheet = r.beta2eff;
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
