#pragma once
// What the pictures are painted on: a small drawing surface with two back ends, QPainter (the
// window, the PDF report, print) and SVG text (the page, offdesign-cli --svg). The pictures lay
// themselves out with the surface's text metrics and give every text its baseline point, so that
// both back ends draw the same geometry. Coordinates are pixels, y downwards.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace offdesign {

struct Point {
    double x = 0, y = 0;

    friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    friend Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
    friend Point operator/(Point a, double k) { return {a.x / k, a.y / k}; }
    friend bool operator==(Point, Point) = default;
};

// A segment from a to b.
struct Segment {
    Point a, b;
};

// Whether two segments cross or touch. Parallel segments never do, as a line never cuts its own
// direction.
bool crosses(const Segment& s, const Segment& t);

// An axis-aligned rectangle; a negative width or height is allowed until normalized().
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    // The rectangle with the corners a and b, whichever way round they are given.
    static Rect spanning(Point a, Point b);

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    // Each edge moved by its own amount, right and down positive (as QRectF::adjusted).
    Rect adjusted(double dLeft, double dTop, double dRight, double dBottom) const {
        return {x + dLeft, y + dTop, width - dLeft + dRight, height - dTop + dBottom};
    }
    Rect normalized() const;
    // Edges included.
    bool contains(Point p) const;
    bool contains(const Rect& r) const;
    // Rectangles that only touch do not intersect.
    bool intersects(const Rect& r) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;

    // 0xRRGGBB, opaque.
    static constexpr Colour rgb(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value), 255};
    }
    friend bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

enum class Dash { Solid, Dashed, Dotted };

struct Pen {
    Colour colour;
    double width = 1;  // pixels
    Dash dash = Dash::Solid;
};

// Where a text's baseline point lies along the text.
enum class TextAnchor { Start, Middle, End };

struct TextStyle {
    Colour colour;
    bool bold = false;
    // A quarter turn anticlockwise about the baseline point: the text reads upwards.
    bool upright = false;
};

// The size of texts in the surface's font, pixels.
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // The advance of `text` (UTF-8) on one line.
    virtual double width(std::string_view text, bool bold = false) const = 0;
    // Above and below the baseline; a line of text takes their sum.
    virtual double ascent() const = 0;
    virtual double descent() const = 0;
    double height() const { return ascent() + descent(); }
};

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual const TextMetrics& metrics() const = 0;

    virtual void fillRect(const Rect& rect, Colour colour) = 0;
    virtual void strokeRect(const Rect& rect, const Pen& pen) = 0;
    virtual void line(Point from, Point to, const Pen& pen) = 0;
    // An open line through the points.
    virtual void polyline(std::span<const Point> points, const Pen& pen) = 0;
    // A closed figure, filled, outlined by `outline` if given.
    virtual void polygon(std::span<const Point> points, Colour fill,
                         const std::optional<Pen>& outline) = 0;
    virtual void circle(Point centre, double radius, const std::optional<Colour>& fill,
                        const std::optional<Pen>& outline) = 0;
    // One line of text (UTF-8) on its baseline point.
    virtual void text(Point baseline, std::string_view text, TextAnchor anchor,
                      const TextStyle& style) = 0;

    // What is painted until the matching popClip() is cut to `rect` (and to the clips outside).
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
};

}  // namespace offdesign
