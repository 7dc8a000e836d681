// The velocity triangles of a stage: the inlet triangle (c1, w1, u1) and the exit triangle
// (c2, w2, u2) side by side, to one scale, with their angles.

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "charts/chart_painting.h"

namespace offdesign {

using namespace chart;

namespace {

void paintArrow(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
    painter.setPen(QPen(colour, 2.2));
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 1) return;
    const QPointF unit = d / length;
    const QPointF normal(-unit.y(), unit.x());
    const double head = std::min(12.0, length / 3);
    QPolygonF tip;
    tip << to << to - unit * head + normal * head * 0.35 << to - unit * head - normal * head * 0.35;
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(tip);
    painter.setBrush(Qt::NoBrush);
}

QString angleText(const char* symbol, double angle, char separator) {
    return QString::fromUtf8(symbol) + " = " + number(angle * kDegreesPerRadian, 4, separator) +
           "°";
}

// What a triangle's texts must keep clear of: its lines and the texts already placed.
class Obstacles {
  public:
    explicit Obstacles(const QRectF& bounds) : bounds_(bounds) {}
    void add(const QLineF& line) { lines_.push_back(line); }
    void add(const QRectF& box) { boxes_.push_back(box); }
    bool clear(const QRectF& box) const {
        if (!bounds_.contains(box)) return false;
        const auto crosses = [&](const QLineF& line) {
            if (box.contains(line.p1()) || box.contains(line.p2())) return true;
            const QLineF edges[] = {{box.topLeft(), box.topRight()},
                                    {box.topRight(), box.bottomRight()},
                                    {box.bottomRight(), box.bottomLeft()},
                                    {box.bottomLeft(), box.topLeft()}};
            return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
                return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
            });
        };
        return std::none_of(lines_.begin(), lines_.end(), crosses) &&
               std::none_of(boxes_.begin(), boxes_.end(),
                            [&](const QRectF& other) { return other.intersects(box); });
    }

  private:
    QRectF bounds_;
    std::vector<QLineF> lines_;
    std::vector<QRectF> boxes_;
};

// A place for a text beside `anchor`, in the direction `away` (a unit vector) if it is free, else
// farther out or turned a little either way, so that in a flat triangle no text lies on a line.
QRectF placeText(const QFontMetricsF& metrics, const QString& s, QPointF anchor, QPointF away,
                 Obstacles& obstacles) {
    const QSizeF size(metrics.horizontalAdvance(s) + 4, metrics.height() + 2);
    auto boxAt = [&](QPointF direction, double distance) {
        const double reach = std::abs(direction.x()) * size.width() / 2 +
                             std::abs(direction.y()) * size.height() / 2;
        const QPointF centre = anchor + direction * (distance + reach);
        return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const double base = std::atan2(away.y(), away.x());
    for (const double distance : {6.0, 14.0, 26.0, 40.0}) {
        for (const double turn : {0.0, 0.4, -0.4, 0.8, -0.8, 1.3, -1.3, 2.0, -2.0, 3.14159}) {
            const QPointF direction(std::cos(base + turn), std::sin(base + turn));
            const QRectF box = boxAt(direction, distance);
            if (obstacles.clear(box)) {
                obstacles.add(box);
                return box;
            }
        }
    }
    const QRectF fallback = boxAt(away, 6.0);
    obstacles.add(fallback);
    return fallback;
}

// The arc of an angle at `apex` from the direction `from` to `to` (screen angles, radians), the
// shorter way round, as a polyline.
QPainterPath arcPath(QPointF apex, double radius, double from, double to) {
    double sweep = std::remainder(to - from, 2 * 3.14159265358979323846);
    QPainterPath path;
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i) {
        const double a = from + sweep * i / kSteps;
        const QPointF at = apex + QPointF(std::cos(a), std::sin(a)) * radius;
        if (i == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    return path;
}

// One triangle with its apex at `apex`, `scale` pixels per m/s; axial velocity points down. The
// angles are drawn as arcs at the apex from the plane of rotation: from the direction of u at
// the inlet, from the opposite direction at the exit.
void paintTriangle(QPainter& painter, QPointF apex, double scale, const VelocityTriangle& t,
                   bool inlet, char separator, const QRectF& bounds) {
    auto tip = [&](const Velocity& v) { return apex + QPointF(v.x * scale, v.y * scale); };
    const QPointF cEnd = tip(t.c);
    const QPointF wEnd = tip(t.w);
    const QColor cColour = chartColour(0), wColour = chartColour(3), uColour = chartColour(2);
    paintArrow(painter, apex, cEnd, cColour);
    paintArrow(painter, apex, wEnd, wColour);
    paintArrow(painter, wEnd, cEnd, uColour);
    const char* index = inlet ? "1" : "2";
    const QFontMetricsF metrics(painter.font());
    Obstacles obstacles(bounds);
    for (const QLineF& side : {QLineF(apex, cEnd), QLineF(apex, wEnd), QLineF(wEnd, cEnd)}) {
        obstacles.add(side);
    }

    // The plane of rotation through the apex, and the two angles' arcs.
    const double reference = inlet ? 0.0 : 3.14159265358979323846;
    const double cLength = std::hypot(cEnd.x() - apex.x(), cEnd.y() - apex.y());
    const double wLength = std::hypot(wEnd.x() - apex.x(), wEnd.y() - apex.y());
    const double referenceLength = std::max(40.0, 0.6 * std::max(cLength, wLength));
    const QPointF referenceEnd = apex + QPointF(std::cos(reference), 0) * referenceLength;
    painter.setPen(QPen(QColor(120, 120, 120), 1, Qt::DotLine));
    painter.drawLine(apex, referenceEnd);
    obstacles.add(QLineF(apex, referenceEnd));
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
        QPointF end;
        double drawn;
        const QColor* colour;
        double radius;
    } arcs[] = {{inlet ? "α1" : "α2", cEnd, t.alphaDrawn, &cColour, alphaRadius},
                {inlet ? "β1" : "β2", wEnd, t.betaDrawn, &wColour, betaRadius}};
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y() - apex.y(), arc.end.x() - apex.x());
        const QPainterPath path = arcPath(apex, arc.radius, reference, direction);
        painter.setPen(QPen(*arc.colour, 1.2));
        painter.drawPath(path);
        for (int i = 0; i + 1 < path.elementCount(); ++i) {
            obstacles.add(QLineF(path.elementAt(i), path.elementAt(i + 1)));
        }
    }
    // Each side's label outside the triangle, beside the side's middle.
    const QPointF centroid = (apex + cEnd + wEnd) / 3;
    auto label = [&](QPointF from, QPointF to, const QColor& colour, const QString& s) {
        const QPointF middle = (from + to) / 2;
        QPointF away = middle - centroid;
        const double length = std::hypot(away.x(), away.y());
        away = length > 0 ? away / length : QPointF(0, -1);
        const QRectF box = placeText(metrics, s, middle, away, obstacles);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignCenter, s);
    };
    const auto magnitude = [&](double v) { return number(v, 5, separator) + " м/с"; };
    label(apex, cEnd, cColour, "c" + QString(index) + " = " + magnitude(t.cSheet));
    label(apex, wEnd, wColour, "w" + QString(index) + " = " + magnitude(t.wSheet));
    label(wEnd, cEnd, uColour, "u" + QString(index) + " = " + magnitude(t.uSheet));
    for (const auto& arc : arcs) {
        const double direction = std::atan2(arc.end.y() - apex.y(), arc.end.x() - apex.x());
        const double middle =
            reference + std::remainder(direction - reference, 2 * 3.14159265358979323846) / 2;
        const QPointF unit(std::cos(middle), std::sin(middle));
        const QString s = QString::fromUtf8(arc.symbol) + " = " +
                          number(arc.drawn * kDegreesPerRadian, 4, separator) + "°";
        const QRectF box = placeText(metrics, s, apex + unit * arc.radius, unit, obstacles);
        painter.setPen(*arc.colour);
        painter.drawText(box, Qt::AlignCenter, s);
    }
}

}  // namespace

void paintVelocityTriangles(QPainter& painter, const QRectF& area, const StageTriangles& t,
                            char decimalSeparator) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    paintTitle(painter, area,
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
    const double halfWidth = area.width() / 2;
    const double available = area.height() - 200;
    const double scale = std::min((halfWidth - 180) / extentX, available / extentY);
    const QFontMetricsF metrics(painter.font());
    const struct {
        const VelocityTriangle* triangle;
        bool inlet;
        const char* caption;
    } halves[] = {{&t.inlet, true, "На входе в рабочую решётку"},
                  {&t.exit, false, "На выходе из рабочей решётки"}};
    for (int i = 0; i < 2; ++i) {
        const VelocityTriangle& v = *halves[i].triangle;
        const double left = area.left() + i * halfWidth;
        const double minX = std::min({v.c.x, v.w.x, 0.0});
        const double maxX = std::max({v.c.x, v.w.x, 0.0});
        // The triangle centred in its half.
        // The triangle centred in its half, the deeper one of the two filling the height.
        const double top = area.top() + 80 + (available - extentY * scale) / 2;
        const QPointF apex(left + halfWidth / 2 - (minX + maxX) / 2 * scale, top);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(left, area.top() + 34, halfWidth, metrics.height() + 4),
                         Qt::AlignHCenter, QString::fromUtf8(halves[i].caption));
        const QRectF half(left + 4, area.top() + 34 + metrics.height() + 6, halfWidth - 8,
                          available + 40);
        paintTriangle(painter, apex, scale, v, halves[i].inlet, decimalSeparator, half);
        painter.setPen(Qt::black);
        const double textTop = area.bottom() - 3 * (metrics.height() + 4) - 10;
        const QString a = angleText(halves[i].inlet ? "α1" : "α2", v.alphaDrawn, decimalSeparator);
        const QString b = angleText(halves[i].inlet ? "β1" : "β2", v.betaDrawn, decimalSeparator);
        painter.drawText(QRectF(left + 20, textTop, halfWidth - 40, metrics.height() + 4),
                         Qt::AlignLeft, a);
        painter.drawText(
            QRectF(left + 20, textTop + metrics.height() + 4, halfWidth - 40, metrics.height() + 4),
            Qt::AlignLeft, b);
    }
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(area.left() + 20, area.bottom() - metrics.height() - 8,
                            area.width() - 40, metrics.height() + 4),
                     Qt::AlignLeft,
                     "Углы отсчитываются от плоскости вращения: на входе — от направления u, на "
                     "выходе — от противоположного.");
    painter.restore();
}

}  // namespace offdesign
