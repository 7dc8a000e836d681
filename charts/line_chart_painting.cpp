// Line charts: the characteristics, the stages' efficiencies and power, and the h-s diagram.

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

namespace {

// Both the curve and its legend sample take their pen from here, so a style changed here changes
// in both. A solid line with a negative colour index is thinner, 1.3 against 2.0, so that
// background lines stay behind the data.
QPen seriesPen(const ChartSeries& series) {
    QPen pen(chartColour(series.colour));
    switch (series.style) {
        case LineStyle::Solid:
            pen.setWidthF(series.colour < 0 ? 1.3 : 2.0);
            break;
        case LineStyle::Dashed:
            pen.setWidthF(1.1);
            pen.setStyle(Qt::DashLine);
            break;
        case LineStyle::Thin:
            pen.setWidthF(0.8);
            break;
    }
    return pen;
}

// Pairs x with y up to the shorter of the two vectors. A non-finite coordinate ends the current
// stroke and the next finite point starts a new one: y = 1, 2, NaN, 4, 5 gives two strokes. A
// single point between two gaps gets only a moveTo, so it shows only if the series has markers.
void paintSeries(QPainter& painter, const Frame& frame, const ChartSeries& series) {
    painter.setPen(series.line ? seriesPen(series) : QPen(Qt::NoPen));
    QPainterPath path;
    bool open = false;
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (!std::isfinite(series.x[i]) || !std::isfinite(series.y[i])) {
            open = false;  // a gap
            continue;
        }
        const QPointF at = frame.map(series.x[i], series.y[i]);
        if (open) {
            path.lineTo(at);
        } else {
            path.moveTo(at);
            open = true;
        }
    }
    // drawPath also fills with the current brush, which would turn an open curve into a filled
    // shape.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (!series.markers) return;
    for (size_t i = 0; i < series.x.size() && i < series.y.size(); ++i) {
        if (std::isfinite(series.x[i]) && std::isfinite(series.y[i])) {
            drawMarker(painter, frame.map(series.x[i], series.y[i]), series.marker,
                       series.markerSize, chartColour(series.colour));
        }
    }
}

// Series without a name get no entry, and of several with the same name only the first is listed,
// with its pen and marker. The entries keep the order of the series.
LegendEntries seriesLegend(const std::vector<ChartSeries>& series) {
    LegendEntries entries;
    for (const ChartSeries& s : series) {
        if (s.name.empty()) continue;
        const QString name = text(s.name);
        const bool listed = std::any_of(entries.begin(), entries.end(),
                                        [&](const LegendEntry& e) { return e.text == name; });
        if (listed) continue;
        entries.push_back({name, s.line ? seriesPen(s) : QPen(Qt::NoPen),
                           s.markers ? std::min(s.markerSize, 5.0) : 0, s.marker});
        // For a series without a line the pen keeps its NoPen style and only carries the colour of
        // the marker.
        if (s.markers) entries.back().pen.setColor(chartColour(s.colour));
    }
    return entries;
}

// The box of a label's text with its left end on the baseline point `at`, a little off the
// point so that the line it names stays visible beside it.
QRectF labelBox(const QFontMetricsF& metrics, const QPointF& at, const QString& s) {
    constexpr double kPad = 2;
    const double width = metrics.horizontalAdvance(s) + 2 * kPad;
    const double height = metrics.height() + 2 * kPad;
    // With an ascent of 12 and a point at y = 100 the box starts at 82, which puts the baseline at
    // 82 + 2 + 12 = 96, 4 above the point; the text starts 4 to its right.
    return QRectF(at.x() + 4 - kPad, at.y() - 4 - metrics.ascent() - kPad, width, height);
}

// Greedy, in the order of the labels: a placed box never moves again, so earlier labels get the
// better places and reordering them changes the layout. Returns exactly one box per label, which
// callers rely on to match by index.
std::vector<QRectF> placeLabels(const QFont& font, const Frame& frame,
                                const std::vector<ChartLabel>& labels) {
    const QFontMetricsF metrics(font);
    std::vector<QRectF> placed;
    placed.reserve(labels.size());
    for (const ChartLabel& label : labels) {
        const QString s = text(label.text);
        const QRectF first = labelBox(metrics, frame.map(label.x, label.y), s);
        // Boxes that merely share an edge do not count as intersecting.
        auto free = [&](const QRectF& box) {
            if (!frame.plot().contains(box)) return false;
            return std::none_of(placed.begin(), placed.end(),
                                [&](const QRectF& other) { return other.intersects(box); });
        };
        // Stays the result when no fallback is free either, so such a label may overlap another or
        // reach past the plot.
        QRectF chosen = first;
        if (!free(first)) {
            for (const ChartPoint& p : label.fallbacks) {
                const QRectF box = labelBox(metrics, frame.map(p.x, p.y), s);
                if (free(box)) {
                    chosen = box;
                    break;
                }
            }
        }
        placed.push_back(chosen);
    }
    return placed;
}

}  // namespace

QColor chartColour(int index) {
    static constexpr std::array<QRgb, 10> kPalette = {0x1f4e9c, 0xb5651d, 0x2a9d3f, 0xc0392b,
                                                      0x7d3c98, 0x222222, 0x17a2b8, 0x7f8c1d,
                                                      0xd35490, 0x34495e};
    // Must come before the cast below, which would turn -1 into a huge index. Larger indices wrap
    // round: 12 takes the entry at 12 % 10 = 2.
    if (index < 0) return QColor(150, 150, 150);
    return QColor(kPalette[static_cast<size_t>(index) % kPalette.size()]);
}

namespace {

// The frame of a line chart in `area`; empty when no series has a point to draw.
std::optional<Frame> lineChartFrame(const QFont& font, const QRectF& area, const LineChart& chart) {
    // The range starts reversed, so the first finite point sets both ends, and a range still
    // reversed after the loop means that no point was found.
    double xLow = std::numeric_limits<double>::infinity(), xHigh = -xLow;
    double yLow = xLow, yHigh = -xLow;
    for (const ChartSeries& s : chart.series) {
        for (size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            // The same test as in paintSeries, so a point that is not drawn does not stretch the
            // axes.
            if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
            xLow = std::min(xLow, s.x[i]);
            xHigh = std::max(xHigh, s.x[i]);
            yLow = std::min(yLow, s.y[i]);
            yHigh = std::max(yHigh, s.y[i]);
        }
    }
    // Testing x is enough, since all four limits are updated together. With no points and no
    // emptyMessage the frame is still built, and an axis without a fixed range then passes the
    // reversed infinite limits to fittedAxis.
    if (!(xLow <= xHigh) && !chart.emptyMessage.empty()) return std::nullopt;
    const Axis x = chart.xRange ? fixedAxis(*chart.xRange, chart.integerX)
                                : fittedAxis(xLow, xHigh, chart.integerX, false);
    const Axis y =
        chart.yRange ? fixedAxis(*chart.yRange, false) : fittedAxis(yLow, yHigh, false, false);
    // The width is measured on the same entries that paintLegend receives later, so a change to
    // seriesLegend affects both.
    return Frame(plotRect(area, legendWidth(font, seriesLegend(chart.series))), x, y);
}

}  // namespace

std::optional<LabelLayout> layOutLabels(const QFont& font, const QRectF& area,
                                        const LineChart& chart) {
    // Takes the same two steps as paintLineChart, so the boxes agree with the painted ones only if
    // `font` is the font the painter has there.
    const std::optional<Frame> frame = lineChartFrame(font, area, chart);
    if (!frame) return std::nullopt;
    return LabelLayout{frame->plot(), placeLabels(font, *frame, chart.labels)};
}

void paintLineChart(QPainter& painter, const QRectF& area, const LineChart& chart,
                    char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area, chart.title);
    const std::optional<Frame> frame = lineChartFrame(painter.font(), area, chart);
    if (!frame) {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(area.adjusted(20, 40, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                         text(chart.emptyMessage));
        painter.restore();
        return;
    }
    paintAxes(painter, *frame, chart.xTitle, chart.yTitle, decimalSeparator, chart.integerX);

    // The nested save limits the clip to series and labels: curves that run beyond a fixed range
    // are cut at the plot's edge, while the legend is painted after the clip is gone.
    painter.save();
    painter.setClipRect(frame->plot());
    for (const ChartSeries& s : chart.series) paintSeries(painter, *frame, s);
    // Placed after the series are drawn, so that the labels lie on top of the curves.
    const std::vector<QRectF> places = placeLabels(painter.font(), *frame, chart.labels);
    for (size_t i = 0; i < chart.labels.size(); ++i) {
        const ChartLabel& label = chart.labels[i];
        // A white ground keeps the label's own line from striking it through.
        painter.fillRect(places[i], QColor(255, 255, 255, 225));
        painter.setPen(label.colour < 0 ? QColor(110, 110, 110) : chartColour(label.colour));
        painter.drawText(places[i], Qt::AlignCenter, text(label.text));
    }
    painter.restore();

    paintLegend(painter, frame->plot(), seriesLegend(chart.series));
    painter.restore();
}

}  // namespace offdesign
