// The velocity triangles of a stage: the inlet triangle (c1, w1, u1) and the exit triangle
// (c2, w2, u2) side by side, to one scale, with their angles.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "canvas/text_box.h"
#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

namespace {

constexpr double kPi = 3.14159265358979323846;

double length(Point d) { return std::hypot(d.x, d.y); }

void paintArrow(Canvas& canvas, Point from, Point to, Colour colour) {
    canvas.line(from, to, Pen{colour, 2.2});
    const Point d = to - from;
    const double size = length(d);
    if (size < 1) return;
    const Point unit = d / size;
    const Point normal{-unit.y, unit.x};
    const double head = std::min(12.0, size / 3);
    const Point tip[] = {to, to - unit * head + normal * head * 0.35,
                         to - unit * head - normal * head * 0.35};
    canvas.polygon(tip, colour, std::nullopt);
}

std::string angleText(const char* symbol, double angle, char decimalSeparator) {
    return std::string(symbol) + " = " +
           chartNumber(angle * kDegreesPerRadian, 4, decimalSeparator) + "°";
}

// What a triangle's texts must keep clear of: its lines and the texts already placed.
class Obstacles {
  public:
    explicit Obstacles(const Rect& bounds) : bounds_(bounds) {}
    void add(const Segment& line) { lines_.push_back(line); }
    void add(const Rect& box) { boxes_.push_back(box); }
    bool clear(const Rect& box) const {
        if (!bounds_.contains(box)) return false;
        const auto crossesBox = [&](const Segment& line) {
            if (box.contains(line.a) || box.contains(line.b)) return true;
            const Point corners[] = {{box.left(), box.top()},
                                     {box.right(), box.top()},
                                     {box.right(), box.bottom()},
                                     {box.left(), box.bottom()}};
            for (int k = 0; k < 4; ++k) {
                if (crosses(line, {corners[k], corners[(k + 1) % 4]})) return true;
            }
            return false;
        };
        return std::none_of(lines_.begin(), lines_.end(), crossesBox) &&
               std::none_of(boxes_.begin(), boxes_.end(),
                            [&](const Rect& other) { return other.intersects(box); });
    }

  private:
    Rect bounds_;
    std::vector<Segment> lines_;
    std::vector<Rect> boxes_;
};

// A place for a text beside `anchor`, in the direction `away` (a unit vector) if it is free, else
// farther out or turned a little either way, so that in a flat triangle no text lies on a line.
Rect placeText(const TextMetrics& metrics, const std::string& s, Point anchor, Point away,
               Obstacles& obstacles) {
    const double width = metrics.width(s) + 4, height = metrics.height() + 2;
    auto boxAt = [&](Point direction, double distance) {
        const double reach = std::abs(direction.x) * width / 2 + std::abs(direction.y) * height / 2;
        const Point centre = anchor + direction * (distance + reach);
        return Rect{centre.x - width / 2, centre.y - height / 2, width, height};
    };
    const double base = std::atan2(away.y, away.x);
    for (const double distance : {6.0, 14.0, 26.0, 40.0}) {
        for (const double turn : {0.0, 0.4, -0.4, 0.8, -0.8, 1.3, -1.3, 2.0, -2.0, 3.14159}) {
            const Point direction{std::cos(base + turn), std::sin(base + turn)};
            const Rect box = boxAt(direction, distance);
            if (obstacles.clear(box)) {
                obstacles.add(box);
                return box;
            }
        }
    }
    const Rect fallback = boxAt(away, 6.0);
    obstacles.add(fallback);
    return fallback;
}

// The arc of an angle at `apex` from the direction `from` to `to` (screen angles, radians), the
// shorter way round, as a polyline.
std::vector<Point> arcPoints(Point apex, double radius, double from, double to) {
    const double sweep = std::remainder(to - from, 2 * kPi);
    constexpr int kSteps = 32;
    std::vector<Point> points;
    points.reserve(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) {
        const double a = from + sweep * i / kSteps;
        points.push_back(apex + Point{std::cos(a), std::sin(a)} * radius);
    }
    return points;
}

// One triangle with its apex at `apex`, `scale` pixels per m/s; axial velocity points down. The
// angles are drawn as arcs at the apex from the plane of rotation: from the direction of u at
// the inlet, from the opposite direction at the exit.
void paintTriangle(Canvas& canvas, Point apex, double scale, const VelocityTriangle& t, bool inlet,
                   char decimalSeparator, const Rect& bounds) {
    auto tip = [&](const Velocity& v) { return apex + Point{v.x * scale, v.y * scale}; };
    const Point cEnd = tip(t.c);
    const Point wEnd = tip(t.w);
    const Colour cColour = chartColour(0), wColour = chartColour(3), uColour = chartColour(2);
    paintArrow(canvas, apex, cEnd, cColour);
    paintArrow(canvas, apex, wEnd, wColour);
    paintArrow(canvas, wEnd, cEnd, uColour);
    const char* index = inlet ? "1" : "2";
    const TextMetrics& metrics = canvas.metrics();
    Obstacles obstacles(bounds);
    for (const Segment& side : {Segment{apex, cEnd}, Segment{apex, wEnd}, Segment{wEnd, cEnd}}) {
        obstacles.add(side);
    }

    // The plane of rotation through the apex, and the two angles' arcs.
    const double reference = inlet ? 0.0 : kPi;
    const double cLength = length(cEnd - apex);
    const double wLength = length(wEnd - apex);
    const double referenceLength = std::max(40.0, 0.6 * std::max(cLength, wLength));
    const Point referenceEnd = apex + Point{std::cos(reference), 0} * referenceLength;
    canvas.line(apex, referenceEnd, Pen{{120, 120, 120}, 1, Dash::Dotted});
    obstacles.add(Segment{apex, referenceEnd});
    // Each arc a third of the way along its own vector, clear of the label at its middle, and the
    // two arcs kept apart.
    double alphaRadius = std::clamp(0.33 * cLength, 18.0, 0.9 * referenceLength);
    double betaRadius = std::clamp(0.33 * wLength, 18.0, 0.9 * referenceLength);
    if (std::abs(alphaRadius - betaRadius) < 14) {
        (alphaRadius < betaRadius ? betaRadius : alphaRadius) =
            std::min(alphaRadius, betaRadius) + 14;
    }
    const struct {
        const char* symbol;
        Point end;
        double drawn;
        Colour colour;
        double radius;
    } arcs[] = {{inlet ? "α1" : "α2", cEnd, t.alphaDrawn, cColour, alphaRadius},
                {inlet ? "β1" : "β2", wEnd, t.betaDrawn, wColour, betaRadius}};
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y - apex.y, arc.end.x - apex.x);
        const std::vector<Point> points = arcPoints(apex, arc.radius, reference, direction);
        canvas.polyline(points, Pen{arc.colour, 1.2});
        for (size_t i = 0; i + 1 < points.size(); ++i)
            obstacles.add(Segment{points[i], points[i + 1]});
    }
    // Each side's label outside the triangle, beside the side's middle.
    const Point centroid = (apex + cEnd + wEnd) / 3;
    auto label = [&](Point from, Point to, Colour colour, const std::string& s) {
        const Point middle = (from + to) / 2;
        Point away = middle - centroid;
        const double size = length(away);
        away = size > 0 ? away / size : Point{0, -1};
        const Rect box = placeText(metrics, s, middle, away, obstacles);
        textInBox(canvas, box, s, kCentred, {colour});
    };
    const auto magnitude = [&](double v) { return chartNumber(v, 5, decimalSeparator) + " м/с"; };
    label(apex, cEnd, cColour, std::string("c") + index + " = " + magnitude(t.cSheet));
    label(apex, wEnd, wColour, std::string("w") + index + " = " + magnitude(t.wSheet));
    label(wEnd, cEnd, uColour, std::string("u") + index + " = " + magnitude(t.uSheet));
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y - apex.y, arc.end.x - apex.x);
        const double middle = reference + std::remainder(direction - reference, 2 * kPi) / 2;
        const Point unit{std::cos(middle), std::sin(middle)};
        const std::string s = angleText(arc.symbol, arc.drawn, decimalSeparator);
        const Rect box = placeText(metrics, s, apex + unit * arc.radius, unit, obstacles);
        textInBox(canvas, box, s, kCentred, {arc.colour});
    }
}

}  // namespace

void paintVelocityTriangles(Canvas& canvas, const Rect& area, const StageTriangles& t,
                            char decimalSeparator) {
    canvas.fillRect(area, kWhite);
    paintTitle(canvas, area,
               "Треугольники скоростей ступени " + std::to_string(t.stage) +
                   " (направление вращения — вправо, поток — вниз)");

    // One scale for both triangles: the widest and the deepest of them fit their halves.
    double extentX = 1, extentY = 1;
    for (const VelocityTriangle* v : {&t.inlet, &t.exit}) {
        for (const Velocity& p : {v->c, v->w}) {
            extentY = std::max(extentY, std::abs(p.y));
        }
        extentX =
            std::max(extentX, std::max({v->c.x, v->w.x, 0.0}) - std::min({v->c.x, v->w.x, 0.0}));
    }
    const double halfWidth = area.width / 2;
    const double available = area.height - 200;
    const double scale = std::min((halfWidth - 180) / extentX, available / extentY);
    const double lineHeight = canvas.metrics().height();
    const struct {
        const VelocityTriangle* triangle;
        bool inlet;
        const char* caption;
    } halves[] = {{&t.inlet, true, "На входе в рабочую решётку"},
                  {&t.exit, false, "На выходе из рабочей решётки"}};
    const TextStyle black{kBlack};
    for (int i = 0; i < 2; ++i) {
        const VelocityTriangle& v = *halves[i].triangle;
        const double left = area.left() + i * halfWidth;
        const double minX = std::min({v.c.x, v.w.x, 0.0});
        const double maxX = std::max({v.c.x, v.w.x, 0.0});
        // The triangle centred in its half, the deeper one of the two filling the height.
        const double top = area.top() + 80 + (available - extentY * scale) / 2;
        const Point apex{left + halfWidth / 2 - (minX + maxX) / 2 * scale, top};
        textInBox(canvas, Rect{left, area.top() + 34, halfWidth, lineHeight + 4}, halves[i].caption,
                  {Horizontal::Centre, Vertical::Top}, black);
        const Rect half{left + 4, area.top() + 34 + lineHeight + 6, halfWidth - 8, available + 40};
        paintTriangle(canvas, apex, scale, v, halves[i].inlet, decimalSeparator, half);
        const double textTop = area.bottom() - 3 * (lineHeight + 4) - 10;
        const std::string a =
            angleText(halves[i].inlet ? "α1" : "α2", v.alphaDrawn, decimalSeparator);
        const std::string b =
            angleText(halves[i].inlet ? "β1" : "β2", v.betaDrawn, decimalSeparator);
        textInBox(canvas, Rect{left + 20, textTop, halfWidth - 40, lineHeight + 4}, a, {}, black);
        textInBox(canvas, Rect{left + 20, textTop + lineHeight + 4, halfWidth - 40, lineHeight + 4},
                  b, {}, black);
    }
    textInBox(
        canvas,
        Rect{area.left() + 20, area.bottom() - lineHeight - 8, area.width - 40, lineHeight + 4},
        "Углы отсчитываются от плоскости вращения: на входе — от направления u, на выходе — "
        "от противоположного.",
        {}, {{90, 90, 90}});
}

}  // namespace offdesign
