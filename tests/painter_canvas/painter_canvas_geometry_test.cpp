// The window's painter and the SVG back end draw the same pictures: the three diagrams of both
// examples painted through QPainter into Qt's own SVG generator and through the SVG back end,
// measured with the same text metrics, give the same lines, figures and texts in the same order.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "canvas/svg_canvas.h"
#include "charts/chart_painting.h"
#include "input/examples.h"
#include "input/number_text.h"
#include "painter_canvas/painter_canvas.h"
#include "sheets/diagram_data.h"

namespace offdesign {
namespace {

constexpr double kWidth = 1060, kHeight = 700;

using Picture = std::function<void(Canvas&, const Rect&)>;

// The picture as Qt's SVG generator writes what QPainter paints.
std::string paintedSvg(const Picture& picture, const TextMetrics& metrics) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(static_cast<int>(kWidth), static_cast<int>(kHeight)));
    generator.setViewBox(QRectF(0, 0, kWidth, kHeight));
    {
        QPainter painter(&generator);
        PainterCanvas canvas(painter, &metrics);
        picture(canvas, Rect{0, 0, kWidth, kHeight});
    }
    return bytes.toStdString();
}

std::string backEndSvg(const Picture& picture) {
    SvgCanvas canvas(kWidth, kHeight);
    picture(canvas, Rect{0, 0, kWidth, kHeight});
    return canvas.document();
}

// The points of every figure of an SVG text, in document order: polylines, polygons, paths of
// straight segments and single lines; a circle as its centre and (r, r).
std::vector<std::vector<Point>> figuresOf(const std::string& svg) {
    static const std::regex element(R"(<(polyline|polygon|line|path|circle)\b([^>]*)>)");
    static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(e-?[0-9]+)?)");
    std::vector<std::vector<Point>> lines;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string kind = (*it)[1];
        const std::string attributes = (*it)[2];
        std::string coordinates;
        if (kind == "line" || kind == "circle") {
            const auto names = kind == "line" ? std::vector<std::string>{"x1", "y1", "x2", "y2"}
                                              : std::vector<std::string>{"cx", "cy", "r", "r"};
            for (const std::string& name : names) {
                const std::regex value(" " + name + R"(="([^"]*)\")");
                std::smatch m;
                if (std::regex_search(attributes, m, value)) coordinates += m[1].str() + " ";
            }
        } else {
            const std::regex value(kind == "path" ? R"( d="([^"]*)\")" : R"( points="([^"]*)\")");
            std::smatch m;
            if (std::regex_search(attributes, m, value)) coordinates = m[1];
        }
        std::vector<double> values;
        for (auto n = std::sregex_iterator(coordinates.begin(), coordinates.end(), number);
             n != std::sregex_iterator(); ++n) {
            values.push_back(parseReal(n->str()).value_or(NAN));
        }
        std::vector<Point> points;
        for (size_t k = 0; k + 1 < values.size(); k += 2)
            points.push_back({values[k], values[k + 1]});
        // A closed figure may repeat its first point at the end.
        if (points.size() > 2 && std::abs(points.back().x - points.front().x) < 1e-6 &&
            std::abs(points.back().y - points.front().y) < 1e-6) {
            points.pop_back();
        }
        lines.push_back(points);
    }
    return lines;
}

// The texts of an SVG document in order, run together: Qt's generator writes a text in one
// element per script (Latin, Cyrillic), the back end in one element.
std::string textsOf(const std::string& svg) {
    static const std::regex element(R"(<text\b[^>]*>([\s\S]*?)</text>)");
    static const std::regex tag(R"(<[^>]*>)");
    std::string texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        texts += std::regex_replace((*it)[1].str(), tag, "");
    }
    return texts;
}

void expectSameGeometry(const Picture& picture, const std::string& name) {
    // The back end's own metrics, at the size it writes its texts in.
    const SansTextMetrics metrics(SvgFont().pixelSize);
    const std::string painted = paintedSvg(picture, metrics);
    const std::string written = backEndSvg(picture);
    const auto paintedFigures = figuresOf(painted);
    const auto writtenFigures = figuresOf(written);
    ASSERT_FALSE(writtenFigures.empty()) << name;
    ASSERT_EQ(paintedFigures.size(), writtenFigures.size()) << name;
    for (size_t i = 0; i < writtenFigures.size(); ++i) {
        ASSERT_EQ(paintedFigures[i].size(), writtenFigures[i].size()) << name << ", figure " << i;
        for (size_t k = 0; k < writtenFigures[i].size(); ++k) {
            // Qt writes six significant digits, the back end hundredths of a pixel; the lines
            // that run far beyond the plot (and its clip) have more than four whole digits.
            const Point p = paintedFigures[i][k], w = writtenFigures[i][k];
            EXPECT_NEAR(p.x, w.x, std::max(0.01, std::abs(w.x) * 1e-5))
                << name << ", figure " << i << ", point " << k;
            EXPECT_NEAR(p.y, w.y, std::max(0.01, std::abs(w.y) * 1e-5))
                << name << ", figure " << i << ", point " << k;
        }
    }
    EXPECT_FALSE(textsOf(written).empty()) << name;
    EXPECT_EQ(textsOf(painted), textsOf(written)) << name;
}

TEST(PainterAndSvgBackEnd, DrawTheSameThreeDiagrams) {
    for (const int example : {1, 2}) {
        const CylinderRun run = runCylinder(exampleInputData(example, ','));
        ASSERT_TRUE(run.cylinder);
        const DiagramSet diagrams = makeDiagrams(*run.cylinder);
        const std::string which = "example " + std::to_string(example);
        const LineChart hs = hsChart(diagrams.hs, ',');
        expectSameGeometry(
            [&](Canvas& canvas, const Rect& area) { paintLineChart(canvas, area, hs, ','); },
            which + ", h-s diagram");
        expectSameGeometry(
            [&](Canvas& canvas, const Rect& area) {
                paintStagesDiagram(canvas, area, diagrams.stages, ',');
            },
            which + ", stages");
        for (const StageTriangles& t : diagrams.triangles) {
            expectSameGeometry(
                [&](Canvas& canvas, const Rect& area) {
                    paintVelocityTriangles(canvas, area, t, ',');
                },
                which + ", triangles of stage " + std::to_string(t.stage));
        }
    }
}

}  // namespace
}  // namespace offdesign
