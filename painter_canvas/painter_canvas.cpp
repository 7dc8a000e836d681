/*
 * Translates the canvas's drawing calls into QPainter calls. Each call sets the pen and brush its
 * shape needs, so a shape does not depend on what the one before left in the painter. Saved
 * painter states nest: the constructor's is outermost, and each open clip adds one, counted in
 * clips_. The destructor unwinds them in reverse.
 */
#include "painter_canvas/painter_canvas.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <cmath>

namespace offdesign {
namespace {

// The length is passed because a string_view need not end in a null.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor qColour(Colour c) { return QColor(c.red, c.green, c.blue, c.alpha); }

// A solid line is QPen's default. Qt measures dashes in pen widths, so a thicker pen also gets
// longer dashes.
QPen qPen(const Pen& pen) {
    QPen q(qColour(pen.colour), pen.width);
    if (pen.dash == Dash::Dashed) q.setStyle(Qt::DashLine);
    if (pen.dash == Dash::Dotted) q.setStyle(Qt::DotLine);
    return q;
}

QPolygonF qPolygon(std::span<const Point> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

}  // namespace

QtTextMetrics::QtTextMetrics(const QFont& font) : font_(font), bold_(font) { bold_.setBold(true); }

double QtTextMetrics::width(std::string_view text, bool bold) const {
    return QFontMetricsF(bold ? bold_ : font_).horizontalAdvance(qText(text));
}

double QtTextMetrics::ascent() const { return QFontMetricsF(font_).ascent(); }

double QtTextMetrics::descent() const { return QFontMetricsF(font_).descent(); }

// The font is copied here, so a later setFont on the painter changes neither the measuring nor the
// drawing of texts.
PainterCanvas::PainterCanvas(QPainter& painter, const TextMetrics* metrics)
    : painter_(painter),
      ownMetrics_(painter.font()),
      metrics_(metrics ? metrics : &ownMetrics_),
      font_(painter.font()) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
}

// Clips still open are popped first, as restore undoes only the latest save: with two open clips,
// three restores are needed.
PainterCanvas::~PainterCanvas() {
    while (clips_ > 0) popClip();
    painter_.restore();
}

void PainterCanvas::fillRect(const Rect& rect, Colour colour) {
    painter_.fillRect(toQRectF(rect.normalized()), qColour(colour));
}

void PainterCanvas::strokeRect(const Rect& rect, const Pen& pen) {
    painter_.setPen(qPen(pen));
    // drawRect also fills with the current brush, so a colour left by polygon would cover the
    // inside.
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toQRectF(rect.normalized()));
}

void PainterCanvas::line(Point from, Point to, const Pen& pen) {
    painter_.setPen(qPen(pen));
    painter_.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void PainterCanvas::polyline(std::span<const Point> points, const Pen& pen) {
    painter_.setPen(qPen(pen));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(qPolygon(points));
}

void PainterCanvas::polygon(std::span<const Point> points, Colour fill,
                            const std::optional<Pen>& outline) {
    painter_.setPen(outline ? qPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(qColour(fill));
    painter_.drawPolygon(qPolygon(points));
}

void PainterCanvas::circle(Point centre, double radius, const std::optional<Colour>& fill,
                           const std::optional<Pen>& outline) {
    painter_.setPen(outline ? qPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? QBrush(qColour(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
}

void PainterCanvas::text(Point baseline, std::string_view text, TextAnchor anchor,
                         const TextStyle& style) {
    if (text.empty()) return;
    double start = 0;
    if (anchor != TextAnchor::Start) {
        const double width = metrics_->width(text, style.bold);
        // A text 40 wide starts at 0, -20 or -40 from the baseline point for Start, Middle and
        // End.
        start = anchor == TextAnchor::Middle ? -width / 2 : -width;
    }
    QFont font = font_;
    font.setBold(style.bold);
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(qColour(style.colour));
    // Moving the origin to the baseline point first makes the text turn about that point. The
    // start offset then runs along the text, and -90 makes it read upwards.
    painter_.translate(baseline.x, baseline.y);
    if (style.upright) painter_.rotate(-90);
    painter_.drawText(QPointF(start, 0), qText(text));
    painter_.restore();
}

void PainterCanvas::pushClip(const Rect& rect) {
    painter_.save();
    // Intersecting means an inner clip can only narrow the outer one.
    painter_.setClipRect(toQRectF(rect.normalized()), Qt::IntersectClip);
    ++clips_;
}

void PainterCanvas::popClip() {
    // Keeps an unmatched pop from undoing the constructor's save.
    if (clips_ == 0) return;
    painter_.restore();
    --clips_;
}

}  // namespace offdesign
