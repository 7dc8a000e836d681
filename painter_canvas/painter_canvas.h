#pragma once
// The QPainter back end of the canvas: the window's views, their PNG pictures, the PDF report and
// print paint the pictures through it.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <string_view>

#include "canvas/canvas.h"

namespace offdesign {

// The metrics of a Qt font, and of its bold form for bold texts.
class QtTextMetrics : public TextMetrics {
  public:
    explicit QtTextMetrics(const QFont& font);
    double width(std::string_view text, bool bold = false) const override;
    double ascent() const override;
    double descent() const override;

  private:
    QFont font_, bold_;
};

class PainterCanvas : public Canvas {
  public:
    // Paints with `painter` in its current font, antialiased; the painter's state is restored
    // when the canvas goes. Texts are measured in the painter's font unless `metrics` (which must
    // outlive the canvas) is given.
    explicit PainterCanvas(QPainter& painter, const TextMetrics* metrics = nullptr);
    ~PainterCanvas() override;
    PainterCanvas(const PainterCanvas&) = delete;
    PainterCanvas& operator=(const PainterCanvas&) = delete;

    const TextMetrics& metrics() const override { return *metrics_; }

    void fillRect(const Rect& rect, Colour colour) override;
    void strokeRect(const Rect& rect, const Pen& pen) override;
    void line(Point from, Point to, const Pen& pen) override;
    void polyline(std::span<const Point> points, const Pen& pen) override;
    void polygon(std::span<const Point> points, Colour fill,
                 const std::optional<Pen>& outline) override;
    void circle(Point centre, double radius, const std::optional<Colour>& fill,
                const std::optional<Pen>& outline) override;
    void text(Point baseline, std::string_view text, TextAnchor anchor,
              const TextStyle& style) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;

  private:
    QPainter& painter_;
    QtTextMetrics ownMetrics_;
    const TextMetrics* metrics_;
    QFont font_;
    int clips_ = 0;
};

inline Rect toRect(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }
inline QRectF toQRectF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace offdesign
