#pragma once
// The SVG back end of the canvas: every painting call becomes an element of an SVG document,
// written as text (UTF-8, numbers with a point whatever the process's locale). The page shows
// such pictures, offdesign-cli --svg writes them, the window saves them.

#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/sans_metrics.h"

namespace offdesign {

struct SvgFont {
    // A CSS font-family list: the first family is the one the metrics measure.
    std::string family = "DejaVu Sans, Verdana, sans-serif";
    double pixelSize = 12;
};

class SvgCanvas : public Canvas {
  public:
    // A picture `width` by `height` pixels in `font`, laid out with the table metrics of
    // SansTextMetrics at the font's size.
    SvgCanvas(double width, double height, SvgFont font = {});
    // The same, laid out with `metrics` (which must outlive the canvas): the window measures
    // with the font it shows.
    SvgCanvas(double width, double height, SvgFont font, const TextMetrics& metrics);
    SvgCanvas(const SvgCanvas&) = delete;
    SvgCanvas& operator=(const SvgCanvas&) = delete;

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

    // The whole document: the elements painted so far (clips still open are closed), under
    // `title` if one is given.
    std::string document(std::string_view title = {}) const;

  private:
    double width_, height_;
    SvgFont font_;
    SansTextMetrics ownMetrics_;
    const TextMetrics* metrics_;
    std::string body_;
    int clips_ = 0;  // clip paths made so far, for their ids
    int open_ = 0;   // clip groups not yet closed
};

}  // namespace offdesign
