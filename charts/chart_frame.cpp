#include "charts/chart_frame.h"

#include <algorithm>
#include <cmath>

#include "canvas/text_box.h"
#include "charts/chart_painting.h"
#include "sheets/diagram_data.h"

namespace offdesign::chart {
namespace {

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts the range into about `parts` pieces.
double niceStep(double span, int parts, bool integer) {
    // Written as a negation so that NaN, like zero or a negative span, gives 1 and stays out of
    // the logarithm.
    if (!(span > 0)) return 1;
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Holds when the rough step exceeds five times the power: 7 becomes 10. Otherwise the loop
    // takes the first candidate that is large enough, so a span of 100 in 8 parts, 12.5 each, gets
    // a step of 20.
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    }
    // An integer axis cannot use 2.5 or a fraction: 2.5 is rounded to 3 and 0.2 is raised to 1.
    return integer ? std::max(1.0, std::round(step)) : step;
}

// Whether a step is 1, 2, 2.5 or 5 times a power of ten.
bool isNiceStep(double step) {
    constexpr double kNice[] = {1.0, 2.0, 2.5, 5.0, 10.0};
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    return std::any_of(std::begin(kNice), std::end(kNice),
                       [&](double m) { return std::abs(mantissa - m) < 1e-6; });
}

// Every how many ticks a label is written so that neighbouring labels keep `room` pixels
// between their middles when ticks stand `spacing` pixels apart: the grid keeps every tick, and
// the labels stay on round values (every half year rather than every quarter).
long labelEvery(double spacing, double room, double step) {
    if (!(spacing > 0)) return 1;
    for (long every = 1; every <= 1000; ++every) {
        const double apart = spacing * static_cast<double>(every);
        if (apart >= room && isNiceStep(step * static_cast<double>(every))) return every;
    }
    return 1000;
}

// Ticks at whole multiples of the step inside the axis.
std::vector<double> ticks(const Axis& axis) {
    std::vector<double> values;
    const double first = std::ceil(axis.min / axis.step - 1e-9) * axis.step;
    // Each tick is computed from the first one instead of from its neighbour, so rounding errors
    // do not add up. The bound of 200 ends the loop when the step is tiny against the range.
    for (double v = first; v <= axis.max + 1e-9 * axis.step && values.size() < 200;
         v = first + static_cast<double>(values.size()) * axis.step) {
        values.push_back(std::abs(v) < 1e-12 * axis.step ? 0.0 : v);
    }
    return values;
}

}  // namespace

Axis fixedAxis(const ChartRange& range, bool integer) {
    // The given ends are kept as they are, so ticks need not fall on them: 0.3 to 1.7 has a step
    // of 0.2 and ticks from 0.4 to 1.6.
    return {range.min, range.max, niceStep(range.max - range.min, 8, integer)};
}

Axis fittedAxis(double low, double high, bool integer, bool fromZero) {
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    // A flat range would make Frame::map divide by zero or nearly so. A constant 100 becomes 95 to
    // 105; a constant 0 gets 0.001 to each side, or 1 on an integer axis.
    if (high - low < 1e-12 * std::max(1.0, std::abs(high))) {
        const double room = std::max(std::abs(high) * 0.05, integer ? 1.0 : 1e-3);
        low -= room;
        high += room;
    }
    if (integer) {
        return {std::floor(low) - 0.5, std::ceil(high) + 0.5, niceStep(high - low, 8, true)};
    }
    // A little room, so that no point sits on the frame.
    const double pad = (high - low) * 0.03;
    const double step = niceStep(high - low, 8, false);
    // An axis that starts at zero keeps zero on the frame's edge, so that bars stand directly on
    // it.
    const double padLow = fromZero && low == 0 ? 0 : pad;
    return {std::floor((low - padLow) / step + 1e-9) * step,
            std::ceil((high + pad) / step - 1e-9) * step, step};
}

Rect plotRect(const Rect& area, double legend) { return area.adjusted(92, 34, -18 - legend, -56); }

void paintTitle(Canvas& canvas, const Rect& area, const std::string& title) {
    textInBox(canvas, Rect{area.left(), area.top() + 4, area.width, 22}, title, kCentred,
              {kBlack, true});
}

void paintAxes(Canvas& canvas, const Frame& frame, const std::string& xTitle,
               const std::string& yTitle, char decimalSeparator, bool integerX) {
    const Rect& plot = frame.plot();
    const double lineHeight = canvas.metrics().height();
    const Pen grid{{225, 225, 225}, 1};
    const auto xTicks = ticks(frame.x());
    const auto yTicks = ticks(frame.y());
    for (const double x : xTicks) {
        canvas.line(frame.map(x, frame.y().min), frame.map(x, frame.y().max), grid);
    }
    for (const double y : yTicks) {
        canvas.line(frame.map(frame.x().min, y), frame.map(frame.x().max, y), grid);
    }
    const Pen black{kBlack, 1};
    const TextStyle labels{kBlack};
    canvas.strokeRect(plot, black);
    const auto xLabel = [&](double x) {
        return integerX ? std::to_string(std::lround(x)) : chartNumber(x, 6, decimalSeparator);
    };
    double widestX = 0;
    for (const double x : xTicks) widestX = std::max(widestX, canvas.metrics().width(xLabel(x)));
    const auto spacing = [](const Axis& axis, double pixels) {
        return pixels * axis.step / (axis.max - axis.min);
    };
    const long everyX = labelEvery(spacing(frame.x(), plot.width), widestX + 10, frame.x().step);
    const long everyY = labelEvery(spacing(frame.y(), plot.height), lineHeight + 2, frame.y().step);
    // Which ticks carry a label: those on whole multiples of `every` steps.
    const auto labelled = [](double value, const Axis& axis, long every) {
        return std::lround(value / axis.step) % every == 0;
    };
    for (const double x : xTicks) {
        const Point at = frame.map(x, frame.y().min);
        canvas.line(at, at + Point{0, 4}, black);
        if (!labelled(x, frame.x(), everyX)) continue;
        textInBox(canvas, Rect{at.x - 40, at.y + 5, 80, lineHeight}, xLabel(x),
                  {Horizontal::Centre, Vertical::Top}, labels);
    }
    for (const double y : yTicks) {
        const Point at = frame.map(frame.x().min, y);
        canvas.line(at, at - Point{4, 0}, black);
        if (!labelled(y, frame.y(), everyY)) continue;
        textInBox(canvas, Rect{plot.left() - 66, at.y - lineHeight / 2, 60, lineHeight},
                  chartNumber(y, 6, decimalSeparator), {Horizontal::Right, Vertical::Centre},
                  labels);
    }
    textInBox(canvas, Rect{plot.left(), plot.bottom() + 6 + lineHeight, plot.width, lineHeight + 4},
              xTitle, {Horizontal::Centre, Vertical::Top}, labels);
    // Read upwards, its top towards the tick labels' left.
    const Point yTitleAt{plot.left() - 70 - lineHeight + canvas.metrics().ascent(),
                         plot.centre().y};
    canvas.text(yTitleAt, yTitle, TextAnchor::Middle, {kBlack, false, true});
}

void drawMarker(Canvas& canvas, Point at, MarkerShape shape, double size, Colour colour) {
    switch (shape) {
        case MarkerShape::Dot:
            canvas.circle(at, size, colour, std::nullopt);
            break;
        case MarkerShape::Ring:
            canvas.circle(at, size, std::nullopt, Pen{colour, 2});
            break;
        case MarkerShape::Diamond: {
            const Point diamond[] = {at + Point{0, -size}, at + Point{size, 0}, at + Point{0, size},
                                     at + Point{-size, 0}};
            canvas.polygon(diamond, colour, Pen{kWhite, 1});
            break;
        }
        case MarkerShape::Square: {
            // Hollow, the point it marks still seen inside.
            const Point square[] = {at + Point{-size, -size}, at + Point{size, -size},
                                    at + Point{size, size}, at + Point{-size, size},
                                    at + Point{-size, -size}};
            canvas.polyline(square, Pen{colour, 1.6});
            break;
        }
    }
}

namespace {

// A legend as a grid right of the plot: as tall as the plot lets it be, in as many columns as
// its entries need, but never more than takes half the picture; what does not fit then is
// counted in the last place.
struct LegendGrid {
    size_t columns = 1, rows = 0;
    size_t shown = 0;  // entries drawn; the rest are counted
    double columnWidth = 0, line = 0;
};

LegendGrid legendGrid(const TextMetrics& metrics, const LegendEntries& entries, const Rect& area) {
    LegendGrid grid;
    if (entries.empty()) return grid;
    double widest = 0;
    for (const LegendEntry& entry : entries) widest = std::max(widest, metrics.width(entry.text));
    grid.columnWidth = widest + 36;
    grid.line = metrics.height() + 3;
    const size_t count = entries.size();
    const double plotHeight = plotRect(area, 0).height;
    const auto rowsFit =
        static_cast<size_t>(std::max(1.0, std::floor((plotHeight - 8) / grid.line)));
    const auto columnsFit =
        static_cast<size_t>(std::max(1.0, std::floor(area.width * 0.45 / grid.columnWidth)));
    grid.columns = std::min(columnsFit, (count + rowsFit - 1) / rowsFit);
    grid.rows = std::min(rowsFit, (count + grid.columns - 1) / grid.columns);
    const size_t places = grid.rows * grid.columns;
    grid.shown = count <= places ? count : places - 1;
    return grid;
}

}  // namespace

double legendWidth(const TextMetrics& metrics, const LegendEntries& entries, const Rect& area) {
    if (entries.empty()) return 0;
    const LegendGrid grid = legendGrid(metrics, entries, area);
    return static_cast<double>(grid.columns) * grid.columnWidth + 12;
}

void paintLegend(Canvas& canvas, const Rect& plot, const LegendEntries& entries, const Rect& area) {
    if (entries.empty()) return;
    const LegendGrid grid = legendGrid(canvas.metrics(), entries, area);
    const Rect box{plot.right() + 10, plot.top(),
                   static_cast<double>(grid.columns) * grid.columnWidth,
                   static_cast<double>(grid.rows) * grid.line + 8};
    canvas.fillRect(box, kWhite);
    canvas.strokeRect(box, Pen{{180, 180, 180}, 1});
    const auto place = [&](size_t i) {
        return Point{
            box.left() + 5 + static_cast<double>(i / grid.rows) * grid.columnWidth,
            box.top() + 4 + static_cast<double>(i % grid.rows) * grid.line + grid.line / 2};
    };
    for (size_t i = 0; i < grid.shown; ++i) {
        const auto [x, y] = place(i);
        const LegendEntry& entry = entries[i];
        if (entry.pen) {
            // Lines end in square caps half their width long: drawn inset by that, a wide sample
            // (a bar's colour) keeps the gap to the box and to its text that a thin one has.
            const double cap = entry.pen->width / 2;
            canvas.line(Point{x + cap, y}, Point{x + 20 - cap, y}, *entry.pen);
        }
        if (entry.marker > 0) {
            drawMarker(canvas, Point{x + 10, y}, entry.shape, entry.marker, entry.markerColour);
        }
        textInBox(canvas, Rect{x + 25, y - grid.line / 2, grid.columnWidth - 30, grid.line},
                  entry.text, {Horizontal::Left, Vertical::Centre}, {kBlack});
    }
    if (grid.shown < entries.size()) {
        const auto [x, y] = place(grid.shown);
        textInBox(canvas, Rect{x + 25, y - grid.line / 2, grid.columnWidth - 30, grid.line},
                  "… ещё " + std::to_string(entries.size() - grid.shown),
                  {Horizontal::Left, Vertical::Centre}, {{90, 90, 90}});
    }
}

}  // namespace offdesign::chart
