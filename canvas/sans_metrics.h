#pragma once
// Text metrics of the sans-serif font the SVG pictures name first (DejaVu Sans), from a table of
// its advance widths, so that a picture is laid out alike wherever it is written, with no font
// library at hand.

#include <string_view>

#include "canvas/canvas.h"

namespace offdesign {

class SansTextMetrics : public TextMetrics {
  public:
    explicit SansTextMetrics(double pixelSize);
    double width(std::string_view text, bool bold = false) const override;
    double ascent() const override;
    double descent() const override;
    double pixelSize() const { return pixelSize_; }

  private:
    double pixelSize_;
};

}  // namespace offdesign
