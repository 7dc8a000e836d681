// The pictures as SVG documents: what offdesign-cli --svg writes and the page shows.

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <vector>

#include "calc/cylinder_records.h"
#include "canvas/svg_canvas.h"
#include "charts/chart_painting.h"
#include "charts/svg_pictures.h"
#include "input/examples.h"
#include "sheets/diagram_data.h"
#include "sheets/sweep_charts.h"
#include "sweep/sweep.h"

namespace offdesign {
namespace {

// Turns real calculations into SVG strings and checks them as text, without an XML parser. A
// calculated cylinder or a sweep becomes chart data, the chart data becomes named pictures, and
// each of those goes through expectWellFormed, which uses count() to balance opening and closing
// tags. What one picture must hold, such as a label or a number of curves, is then searched for in
// its text. count() resumes one byte after each hit and gives 0 when the part is absent.
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A whole document: one root, its groups closed, no coordinate that is not a plain number.
void expectWellFormed(const SvgPicture& picture) {
    const std::string& svg = picture.svg;
    // rfind with position 0 can match only at the very start, so this is a prefix test that does
    // not search the rest of the document.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u)
        << picture.fileName;
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n") << picture.fileName;
    EXPECT_EQ(count(svg, "<g "), count(svg, "</g>")) << picture.fileName;
    EXPECT_EQ(count(svg, "<text"), count(svg, "</text>")) << picture.fileName;
    // The leading space keeps stroke-width from being taken for width. The raw string needs its
    // own delimiter because the pattern itself contains a parenthesis followed by a quote.
    static const std::regex coordinate(R"re( (x|y|x1|y1|x2|y2|cx|cy|r|width|height)="([^"]*)")re");
    // At most two decimals and no exponent: "-3.25" passes, while "1e+06", "1,5" and "nan" fail.
    static const std::regex plain(R"(-?[0-9]+(\.[0-9]{1,2})?)");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), coordinate);
         it != std::sregex_iterator(); ++it) {
        EXPECT_TRUE(std::regex_match((*it)[2].str(), plain))
            << picture.fileName << ": " << (*it)[0].str();
    }
}

TEST(SvgPictures, TheDiagramsOfACalculationOnePerStageForTheTriangles) {
    const CylinderRun run = runCylinder(exampleInputData(1, ','));
    ASSERT_TRUE(run.cylinder);
    const std::vector<SvgPicture> pictures = diagramPictures(makeDiagrams(*run.cylinder), ',');
    std::vector<std::string> names;
    for (const SvgPicture& p : pictures) {
        names.push_back(p.fileName);
        expectWellFormed(p);
    }
    // Comparing the whole list pins the order as well as the names; the checks below rely on it
    // when they take index 0 for the h-s diagram and index 2 for the first stage's triangles.
    EXPECT_EQ(names,
              (std::vector<std::string>{"diagram-hs.svg", "diagram-stages.svg",
                                        "diagram-triangles-1.svg", "diagram-triangles-2.svg",
                                        "diagram-triangles-3.svg", "diagram-triangles-4.svg",
                                        "diagram-triangles-5.svg", "diagram-triangles-6.svg"}));
    const std::string& hs = pictures[0].svg;
    EXPECT_NE(hs.find("<title>h-s диаграмма</title>"), std::string::npos);
    EXPECT_NE(hs.find(">Процесс расширения</text>"), std::string::npos);
    // The sheets' separator in the texts, a point in the coordinates.
    EXPECT_NE(hs.find(">0,034 бар</text>"), std::string::npos);
    EXPECT_GE(count(hs, "<polyline"), 10u);
    EXPECT_NE(pictures[2].svg.find(">c1 = 318,15 м/с</text>"), std::string::npos);
}

TEST(SvgPictures, TheCharacteristicsOfASweep) {
    const InputDataSet input = exampleInputData(2, '.');
    const std::vector<OperatingMode> modes = {
        {0.6, std::nullopt}, {0.8, std::nullopt}, {1.0, std::nullopt}};
    const std::atomic<bool> never{false};
    const SweepResult sweep = runSweep(input, modes, never);
    const std::vector<SvgPicture> pictures = sweepPictures(sweepCharts(sweep, '.'));
    // Stops the test here if the number differs, since the lines below index up to 5.
    ASSERT_EQ(pictures.size(), 6u);
    EXPECT_EQ(pictures[0].fileName, "characteristics-efficiency.svg");
    EXPECT_EQ(pictures[3].fileName, "characteristics-swallowing.svg");
    EXPECT_EQ(pictures[4].fileName, "characteristics-stage-pressures.svg");
    EXPECT_EQ(pictures[5].fileName, "characteristics-stage-temperatures.svg");
    for (const SvgPicture& p : pictures) {
        expectWellFormed(p);
        // An empty chart paints its message and no polyline, so one polyline shows that the
        // sweep's values reached the picture.
        EXPECT_GE(count(p.svg, "<polyline"), 1u) << p.fileName;
    }
}

// A chart with nothing to plot says so, its message broken into lines that fit the picture.
TEST(SvgPictures, AnEmptyChartShowsItsMessageInLines) {
    LineChart chart;
    chart.title = "Пусто";
    // Three words of 40 letters: two of them do not fit side by side in a picture 500 wide, so the
    // breaks fall at the two spaces and give three lines.
    chart.emptyMessage =
        std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z');
    const std::string svg = svgDocument(
        [&](Canvas& canvas, const Rect& area) { paintLineChart(canvas, area, chart, ','); },
        chart.title, 500, 300);
    EXPECT_EQ(count(svg, "<text"), 4u);  // the title and three lines
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
}

}  // namespace
}  // namespace offdesign
