/*
 * Builds a picture as SVG text: each drawing call appends its element to body_, so call order is
 * paint order, and document() wraps the body in the root element. Coordinates are rounded by
 * number(), and a shape with a NaN or infinite coordinate is dropped whole, as SVG has no way to
 * write one. Each clip opens a group counted in open_; popClip() closes it, and document() closes
 * those still open in its output.
 */
#include "canvas/svg_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "input/number_text.h"

namespace offdesign {
namespace {

bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// An empty span passes as finite, so polyline() and polygon() test for emptiness themselves.
bool finite(std::span<const Point> points) {
    return std::all_of(points.begin(), points.end(), [](Point p) { return finite(p); });
}

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

// A coordinate to a hundredth of a pixel, without trailing zeros ("12.5", "-3", "0.07"; "0" for
// -0.004, as fixedNumberText drops the sign of a value that rounds to zero).
std::string number(double value) {
    std::string text = fixedNumberText(value, 2);
    // Zeros may go only behind a decimal point, or "100" would shrink to "1". "3.00" loses its
    // zeros first and then the bare point.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// Alpha is not part of this text; the fill and stroke attributes carry it as an opacity.
std::string colourText(Colour c) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : {c.red, c.green, c.blue}) {
        // High four bits, then low four: 200 gives digits 12 and 8, "c8".
        text += kHex[part >> 4];
        text += kHex[part & 15];
    }
    return text;
}

// The value goes between the quotes unescaped, so it must hold no quote, ampersand or less-than
// sign. Free text has to go through escapeInto() instead.
std::string attribute(std::string_view name, std::string_view value) {
    std::string text = " ";
    text += name;
    text += "=\"";
    text += value;
    text += '"';
    return text;
}

std::string fillAttributes(Colour colour) {
    std::string text = attribute("fill", colourText(colour));
    // Opaque is SVG's default and is left out. Two decimals remain of the quotient: alpha 128
    // gives 0.5, alpha 1 gives 0.
    if (colour.alpha != 255) text += attribute("fill-opacity", number(colour.alpha / 255.0));
    return text;
}

// The stroke as QPainter draws a pen: square ends, bevelled joins, dashes in pen widths.
std::string strokeAttributes(const Pen& pen) {
    std::string text = attribute("stroke", colourText(pen.colour));
    if (pen.colour.alpha != 255)
        text += attribute("stroke-opacity", number(pen.colour.alpha / 255.0));
    text += attribute("stroke-width", number(pen.width));
    text += " stroke-linecap=\"square\" stroke-linejoin=\"bevel\"";
    // A pen thinner than a pixel gets the pattern of a one-pixel pen, so its dashes stay visible:
    // width 0.5 gives "4,2", width 2 gives "8,4".
    const double unit = std::max(pen.width, 1.0);
    if (pen.dash == Dash::Dashed) {
        text += attribute("stroke-dasharray", number(4 * unit) + "," + number(2 * unit));
    } else if (pen.dash == Dash::Dotted) {
        // Square ends lengthen every dash by half the pen width at both ends: at width 2 the
        // pattern "2,4" shows marks of 4 pixels with gaps of 2.
        text += attribute("stroke-dasharray", number(unit) + "," + number(2 * unit));
    }
    return text;
}

std::string pointList(std::span<const Point> points) {
    std::string text;
    for (const Point& p : points) {
        if (!text.empty()) text += ' ';
        text += number(p.x) + "," + number(p.y);
    }
    return text;
}

void escapeInto(std::string& out, std::string_view text) {
    // Working by bytes keeps UTF-8 intact, since every byte of a multibyte character has its top
    // bit set and matches none of the cases.
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            // Needed for the font family, which document() writes inside a quoted attribute.
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

std::string rectAttributes(const Rect& rect) {
    // SVG does not allow a negative width or height.
    const Rect r = rect.normalized();
    return attribute("x", number(r.x)) + attribute("y", number(r.y)) +
           attribute("width", number(r.width)) + attribute("height", number(r.height));
}

}  // namespace

// The pixel size is read from font_ because the parameter has been moved from; font_ must
// therefore be declared before ownMetrics_, as members are initialized in order of declaration.
SvgCanvas::SvgCanvas(double width, double height, SvgFont font)
    : width_(width),
      height_(height),
      font_(std::move(font)),
      ownMetrics_(font_.pixelSize),
      metrics_(&ownMetrics_) {}

// The caller's metrics are held by address and must outlive the drawing of texts. They should
// describe the same font and size as `font`, since their widths are imposed on the text the viewer
// sets in that font.
SvgCanvas::SvgCanvas(double width, double height, SvgFont font, const TextMetrics& metrics)
    : width_(width),
      height_(height),
      font_(std::move(font)),
      ownMetrics_(font_.pixelSize),
      metrics_(&metrics) {}

void SvgCanvas::fillRect(const Rect& rect, Colour colour) {
    if (!finite(rect)) return;
    body_ += "<rect" + rectAttributes(rect) + fillAttributes(colour) + "/>\n";
}

void SvgCanvas::strokeRect(const Rect& rect, const Pen& pen) {
    if (!finite(rect)) return;
    // SVG fills a shape black unless told otherwise, so an absent fill has to be written out.
    body_ += "<rect" + rectAttributes(rect) + " fill=\"none\"" + strokeAttributes(pen) + "/>\n";
}

void SvgCanvas::line(Point from, Point to, const Pen& pen) {
    if (!finite(from) || !finite(to)) return;
    body_ += "<line" + attribute("x1", number(from.x)) + attribute("y1", number(from.y)) +
             attribute("x2", number(to.x)) + attribute("y2", number(to.y)) + strokeAttributes(pen) +
             "/>\n";
}

void SvgCanvas::polyline(std::span<const Point> points, const Pen& pen) {
    // One bad point drops the whole line, not just the segments that touch it.
    if (points.empty() || !finite(points)) return;
    body_ += "<polyline" + attribute("points", pointList(points)) + " fill=\"none\"" +
             strokeAttributes(pen) + "/>\n";
}

void SvgCanvas::polygon(std::span<const Point> points, Colour fill,
                        const std::optional<Pen>& outline) {
    if (points.empty() || !finite(points)) return;
    body_ += "<polygon" + attribute("points", pointList(points)) + fillAttributes(fill) +
             (outline ? strokeAttributes(*outline) : std::string()) + "/>\n";
}

void SvgCanvas::circle(Point centre, double radius, const std::optional<Colour>& fill,
                       const std::optional<Pen>& outline) {
    if (!finite(centre) || !std::isfinite(radius)) return;
    body_ += "<circle" + attribute("cx", number(centre.x)) + attribute("cy", number(centre.y)) +
             attribute("r", number(radius)) +
             (fill ? fillAttributes(*fill) : std::string(" fill=\"none\"")) +
             (outline ? strokeAttributes(*outline) : std::string()) + "/>\n";
}

void SvgCanvas::text(Point baseline, std::string_view text, TextAnchor anchor,
                     const TextStyle& style) {
    if (!finite(baseline) || text.empty()) return;
    // The rotation below reuses these rounded texts, so its centre is exactly the point the text
    // is placed at.
    const std::string x = number(baseline.x), y = number(baseline.y);
    body_ += "<text" + attribute("x", x) + attribute("y", y);
    // Start is SVG's default and needs no attribute.
    if (anchor == TextAnchor::Middle) body_ += " text-anchor=\"middle\"";
    if (anchor == TextAnchor::End) body_ += " text-anchor=\"end\"";
    if (style.bold) body_ += " font-weight=\"bold\"";
    // With y downwards a positive angle turns clockwise, hence -90 for text that reads upwards.
    if (style.upright) body_ += attribute("transform", "rotate(-90 " + x + " " + y + ")");
    // The width the picture was laid out with: a browser fits the text to it, whatever its own
    // font's hinting and kerning at the size shown make of the advances, so that a text never
    // runs past the box or the neighbour it was measured against.
    body_ += fillAttributes(style.colour) +
             attribute("textLength", number(metrics_->width(text, style.bold))) + ">";
    // Escaped only now, after measuring, so an ampersand counts as one character of width and not
    // as the five of its escape.
    escapeInto(body_, text);
    body_ += "</text>\n";
}

void SvgCanvas::pushClip(const Rect& rect) {
    // The counter never goes back when a clip is closed, so no id repeats within one canvas.
    const std::string id = "clip" + std::to_string(++clips_);
    // A rectangle that is not finite becomes an empty one, which hides what is painted inside. The
    // group is opened all the same, so that the matching popClip() closes this clip and not an
    // outer one.
    body_ += "<clipPath" + attribute("id", id) + "><rect" +
             rectAttributes(finite(rect) ? rect : Rect{}) + "/></clipPath>\n";
    body_ += "<g" + attribute("clip-path", "url(#" + id + ")") + ">\n";
    ++open_;
}

void SvgCanvas::popClip() {
    // A pop without an open clip is ignored, as a stray closing tag would make the document
    // malformed.
    if (open_ == 0) return;
    body_ += "</g>\n";
    --open_;
}

std::string SvgCanvas::document(std::string_view title) const {
    const std::string w = number(width_), h = number(height_);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The viewBox repeats the size, so one drawing unit is one pixel until a viewer scales the
    // picture.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\"" + attribute("width", w) +
           attribute("height", h) + attribute("viewBox", "0 0 " + w + " " + h);
    out += " font-family=\"";
    escapeInto(out, font_.family);
    out += "\"" + attribute("font-size", number(font_.pixelSize)) + ">\n";
    if (!title.empty()) {
        out += "<title>";
        escapeInto(out, title);
        out += "</title>\n";
    }
    out += body_;
    // Closes the remaining groups in the output only. body_ and open_ stay as they are, so drawing
    // can go on inside those clips and document() can be called again.
    for (int k = 0; k < open_; ++k) out += "</g>\n";
    out += "</svg>\n";
    return out;
}

}  // namespace offdesign
