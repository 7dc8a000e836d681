// The canvas's geometry, text layout and SVG back end.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "canvas/canvas.h"
#include "canvas/sans_metrics.h"
#include "canvas/svg_canvas.h"
#include "canvas/text_box.h"

namespace offdesign {
namespace {

// Checks the drawing layer from the bottom up: plane geometry first, then text widths and line
// breaking, then the SVG text a canvas builds. No picture is compared whole: a test paints a few
// shapes on an SvgCanvas, takes its document() and searches that string for exact attributes. Text
// widths expected in the SVG come from the canvas's own metrics, not from fixed numbers. The
// locale fixture changes a setting of the whole process and has to put it back for the tests that
// follow.
TEST(CanvasGeometry, SegmentsCrossWhenTheyShareAPoint) {
    const struct {
        Segment s, t;
        bool crossing;
    } cases[] = {
        {{{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, true},    // an X
        {{{0, 0}, {2, 0}}, {{2, 0}, {2, 3}}, true},    // touching at an end
        {{{0, 0}, {2, 0}}, {{3, -1}, {3, 1}}, false},  // beyond the end
        {{{0, 0}, {2, 0}}, {{0, 1}, {2, 1}}, false},   // parallel
        {{{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false},   // overlapping on one line: parallel
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crosses(c.s, c.t), c.crossing)
            << c.s.a.x << "," << c.s.a.y << " " << c.t.a.x << "," << c.t.a.y;
        // Crossing is symmetric, so each pair is asked in both orders; a formula that handles the
        // ends of one argument differently would show up here.
        EXPECT_EQ(crosses(c.t, c.s), c.crossing);
    }
}

// contains() takes the edges in, intersects() leaves them out. Neighbours that share an edge
// therefore do not collide, while a point on that edge belongs to both.
TEST(CanvasGeometry, RectanglesThatOnlyTouchDoNotIntersect) {
    const Rect r{0, 0, 10, 5};
    EXPECT_TRUE(r.contains(Point{10, 5}));  // edges included
    EXPECT_TRUE(r.contains(Rect{0, 0, 10, 5}));
    // The members are x, y, width and height, so this one ends at x = 1 + 10 = 11, one past the
    // right edge at 10.
    EXPECT_FALSE(r.contains(Rect{1, 1, 10, 1}));
    EXPECT_FALSE(r.intersects(Rect{10, 0, 3, 3}));
    EXPECT_TRUE(r.intersects(Rect{9.5, 4.5, 3, 3}));
    // The corners may come in any order: the smaller coordinates (1, 2) become the origin and the
    // differences 3 and 4 the size. Normalizing a negative size does the same, 4 - 3 = 1 and 6 - 4
    // = 2.
    EXPECT_EQ(Rect::spanning({4, 6}, {1, 2}), (Rect{1, 2, 3, 4}));
    EXPECT_EQ((Rect{4, 6, -3, -4}).normalized(), (Rect{1, 2, 3, 4}));
}

TEST(SansTextMetrics, MeasuresCyrillicGreekAndBoldFromTheFontsWidths) {
    const SansTextMetrics metrics(12);
    EXPECT_GT(metrics.width("Ш"), metrics.width("i"));
    EXPECT_GT(metrics.width("Потери", true), metrics.width("Потери"));
    EXPECT_NEAR(metrics.width("αβ"), metrics.width("α") + metrics.width("β"), 1e-12);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), metrics.height(), 1e-12);
    // The height scales with the size given to the constructor: 12 * 2384 / 2048 = 13.96875
    // pixels.
    EXPECT_NEAR(metrics.height(), 12 * (1901.0 + 483.0) / 2048, 1e-9);
    // A character outside the table, and bytes that are no UTF-8, still take room.
    EXPECT_GT(metrics.width("漢"), 0);
    // Two stray bytes are wider than one, so a run of invalid bytes is not collapsed into a single
    // character.
    EXPECT_GT(metrics.width("\xff\xfe"), metrics.width("\xff"));
    EXPECT_EQ(metrics.width(""), 0);
}

TEST(TextLayout, BreaksAtSpacesAndKeepsALongWordWhole) {
    const SansTextMetrics metrics(10);
    const double word = metrics.width("слово");
    // A limit of two and a half words holds two words and the space between them but not a third.
    // The double space falls at the break and must appear on neither line.
    const auto lines = wrapText(metrics, "слово слово  слово", word * 2.5);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "слово слово");
    EXPECT_EQ(lines[1], "слово");
    // The limit of 5 is narrower than the word, which still comes out uncut on a line of its own:
    // wrapped lines can be wider than the limit.
    EXPECT_EQ(wrapText(metrics, "длиннющееслово", 5), std::vector<std::string>{"длиннющееслово"});
    EXPECT_TRUE(wrapText(metrics, "   ", 100).empty());
}

// A locale that writes decimal commas, as our users' desktops do, for as long as a test runs.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        // setlocale returns null when the system lacks the locale. Skipping in SetUp keeps the
        // test body from running under the plain C locale, where it would pass without testing
        // anything.
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, SvgNumbersHaveAPointAndHundredthsOfAPixel) {
    SvgCanvas canvas(200.5, 100);
    // The values exercise the rounding: 0.004 becomes 0 and 10000 / 3 becomes 3333.33. With
    // decimal commas, "1,5,2,25" would read as four coordinates instead of two.
    const Point points[] = {{1.5, 2.25}, {-3, 0.004}, {1e4 / 3, 7}};
    canvas.polyline(points, Pen{Colour::rgb(0x1f4e9c), 1.1, Dash::Dashed});
    const std::string svg = canvas.document();
    EXPECT_NE(svg.find("width=\"200.5\" height=\"100\" viewBox=\"0 0 200.5 100\""),
              std::string::npos);
    EXPECT_NE(svg.find("points=\"1.5,2.25 -3,0 3333.33,7\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("stroke=\"#1f4e9c\" stroke-width=\"1.1\""), std::string::npos) << svg;
    // The dash pattern follows the pen's width: 4 * 1.1 = 4.4 drawn and 2 * 1.1 = 2.2 left open.
    EXPECT_NE(svg.find("stroke-dasharray=\"4.4,2.2\""), std::string::npos) << svg;
}

// Each text carries the width it was laid out with, so that a browser whose font renders wider at
// the size shown (hinting, kerning, a scaled picture) fits it into that width instead of running
// past a legend's frame.
TEST(SvgCanvas, EscapesTextsAndWritesTheirStyleAndLaidOutWidth) {
    SvgCanvas canvas(100, 100);
    const std::string_view escaped = "a < b & \"c\" > d", upright = "h, кДж/кг";
    canvas.text({10, 20}, escaped, TextAnchor::Middle, {Colour{1, 2, 3}, true});
    canvas.text({5, 50}, upright, TextAnchor::End, {kBlack, false, true});
    const std::string svg = canvas.document("Заголовок & <t>");
    const auto width = [&](std::string_view text, bool bold) {
        return canvas.metrics().width(text, bold);
    };
    EXPECT_NE(svg.find("<title>Заголовок &amp; &lt;t&gt;</title>"), std::string::npos);
    const std::regex first(
        "<text x=\"10\" y=\"20\" text-anchor=\"middle\" font-weight=\"bold\" "
        "fill=\"#010203\" textLength=\"([0-9.]+)\">a &lt; b &amp; &quot;c&quot; &gt; "
        "d</text>");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, first)) << svg;
    // The width is written in hundredths, which can be off by 0.005; the tolerance lies just above
    // that.
    EXPECT_NEAR(std::stod(match[1].str()), width(escaped, true), 0.006);
    // An upright text turns by -90 degrees about its own baseline point, so the point is repeated
    // in the transform. A text that is not bold has no font-weight attribute at all.
    const std::regex second(
        "text-anchor=\"end\" transform=\"rotate\\(-90 5 50\\)\" fill=\"#000000\" "
        "textLength=\"([0-9.]+)\">h, кДж/кг</text>");
    ASSERT_TRUE(std::regex_search(svg, match, second)) << svg;
    EXPECT_NEAR(std::stod(match[1].str()), width(upright, false), 0.006);
}

TEST(SvgCanvas, LeavesOutWhatIsNotFiniteAndClosesItsClips) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    SvgCanvas canvas(100, 100);
    canvas.pushClip(Rect{0, 0, 50, 50});
    canvas.pushClip(Rect{10, 10, 50, 50});
    // One bad point is enough to drop the whole polyline, the good point included.
    const Point broken[] = {{1, 1}, {nan, 2}};
    canvas.polyline(broken, Pen{});
    canvas.line({0, 0}, {INFINITY, 1}, Pen{});
    canvas.circle({nan, 1}, 2, kBlack, std::nullopt);
    canvas.fillRect(Rect{0, 0, nan, 1}, kBlack);
    canvas.text({nan, 0}, "x", TextAnchor::Start, {});
    canvas.popClip();
    // Painted after one popClip, so it lies in the outer clip, which is still open when the
    // document is taken. The opacity is 225 / 255 = 0.882, written as 0.88.
    canvas.fillRect(Rect{1, 2, 3, 4}, Colour{255, 255, 255, 225});
    const std::string svg = canvas.document();
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
    EXPECT_EQ(svg.find("<line"), std::string::npos);
    EXPECT_EQ(svg.find("<circle"), std::string::npos);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\" fill=\"#ffffff\" "
                       "fill-opacity=\"0.88\"/>"),
              std::string::npos)
        << svg;
    // Two clip groups opened, one closed by the painting and one by the document.
    size_t opened = 0, closed = 0;
    for (size_t at = svg.find("<g "); at != std::string::npos; at = svg.find("<g ", at + 1))
        ++opened;
    for (size_t at = svg.find("</g>"); at != std::string::npos; at = svg.find("</g>", at + 1))
        ++closed;
    EXPECT_EQ(opened, 2u);
    EXPECT_EQ(closed, 2u);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
}  // namespace offdesign
