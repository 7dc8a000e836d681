/*
 * Crossing, containment and overlap tests for the drawing geometry. The rectangle tests normalize
 * their operands first, so a negative width or height does not change the answer, and all
 * comparisons are exact, without a tolerance.
 */
#include <algorithm>

#include "canvas/canvas.h"

namespace offdesign {
namespace {

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

}  // namespace

bool crosses(const Segment& s, const Segment& t) {
    // s.a + u (s.b - s.a) = t.a + v (t.b - t.a) with u and v both in [0, 1].
    const Point d = s.b - s.a;
    const Point e = t.b - t.a;
    const double denominator = cross(d, e);
    // A segment of zero length ends here too, even when it lies on the other one.
    if (denominator == 0) return false;
    const Point f = t.a - s.a;
    // With f = u d - v e, the product with e removes v and the product with d removes u. For
    // (0,0)-(2,2) and (0,2)-(2,0) the denominator is -8 and both products are -4, so u = v = 0.5.
    const double u = cross(f, e) / denominator;
    const double v = cross(f, d) / denominator;
    return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

Rect Rect::spanning(Point a, Point b) { return Rect{a.x, a.y, b.x - a.x, b.y - a.y}.normalized(); }

Rect Rect::normalized() const {
    Rect r = *this;
    if (r.width < 0) {
        // The corner moves before the sign turns: x 10, width -4 becomes x 6, width 4.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool Rect::contains(Point p) const {
    const Rect r = normalized();
    return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

bool Rect::contains(const Rect& other) const {
    const Rect r = normalized();
    const Rect o = other.normalized();
    return o.left() >= r.left() && o.right() <= r.right() && o.top() >= r.top() &&
           o.bottom() <= r.bottom();
}

bool Rect::intersects(const Rect& other) const {
    const Rect r = normalized();
    const Rect o = other.normalized();
    // Being strict, this also denies a rectangle of zero width or height lying inside the other.
    return std::max(r.left(), o.left()) < std::min(r.right(), o.right()) &&
           std::max(r.top(), o.top()) < std::min(r.bottom(), o.bottom());
}

}  // namespace offdesign
