// What frames every chart, as it is painted: the legends, whose samples keep their gap to the box
// and to their texts in both back ends (lines end in square caps, which reach half the pen's
// width past their ends), and the axes, whose tick labels never run into each other.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/sans_metrics.h"
#include "charts/chart_painting.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagram_data.h"
#include "sheets/line_chart.h"

namespace offdesign {
namespace {

// Records the lines, the outlined rectangles and the texts painted on it.
class RecordingCanvas : public Canvas {
  public:
    struct Line {
        Point from, to;
        Pen pen;
    };
    struct Text {
        Point baseline;
        std::string text;
    };

    const TextMetrics& metrics() const override { return metrics_; }
    void fillRect(const Rect&, Colour) override {}
    void strokeRect(const Rect& rect, const Pen& pen) override { boxes.push_back({rect, pen}); }
    void line(Point from, Point to, const Pen& pen) override { lines.push_back({from, to, pen}); }
    void polyline(std::span<const Point>, const Pen&) override {}
    void polygon(std::span<const Point>, Colour, const std::optional<Pen>&) override {}
    void circle(Point, double, const std::optional<Colour>&, const std::optional<Pen>&) override {}
    void text(Point baseline, std::string_view text, TextAnchor, const TextStyle&) override {
        texts.push_back({baseline, std::string(text)});
    }
    void pushClip(const Rect&) override {}
    void popClip() override {}

    std::vector<std::pair<Rect, Pen>> boxes;
    std::vector<Line> lines;
    std::vector<Text> texts;

  private:
    SansTextMetrics metrics_{12};
};

// The legend is the one box outlined in its grey; each sample line in it has its text on its
// row, right of it.
void expectSamplesClearOfBoxAndText(const RecordingCanvas& canvas, const char* picture) {
    const Colour legendGrey{180, 180, 180};
    const Rect* box = nullptr;
    for (const auto& [rect, pen] : canvas.boxes) {
        if (pen.colour == legendGrey) box = &rect;
    }
    ASSERT_NE(box, nullptr) << picture;
    int samples = 0;
    for (const RecordingCanvas::Line& line : canvas.lines) {
        if (!box->contains(line.from) || !box->contains(line.to)) continue;
        ++samples;
        const double cap = line.pen.width / 2;
        const double left = std::min(line.from.x, line.to.x) - cap;
        const double right = std::max(line.from.x, line.to.x) + cap;
        EXPECT_GE(left - box->left(), 3) << picture << ": sample at y " << line.from.y;
        const RecordingCanvas::Text* label = nullptr;
        for (const RecordingCanvas::Text& text : canvas.texts) {
            if (text.baseline.x > right - 1 && text.baseline.y > line.from.y &&
                text.baseline.y - line.from.y < 12 && box->contains(text.baseline)) {
                label = &text;
            }
        }
        ASSERT_NE(label, nullptr) << picture << ": sample at y " << line.from.y;
        EXPECT_GE(label->baseline.x - right, 3) << picture << ": " << label->text;
    }
    EXPECT_GT(samples, 0) << picture;
}

TEST(ChartLegend, BarSamplesKeepTheirGapToTheBoxAndTheText) {
    std::vector<StageLossBar> bars(3);
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].stage = static_cast<int>(i) + 1;
        bars[i].losses.fill(1000.0 * static_cast<double>(i + 1));
    }
    RecordingCanvas losses;
    paintLossBars(losses, Rect{0, 0, 900, 500}, bars, ',');
    expectSamplesClearOfBoxAndText(losses, "loss bars");

    AreaChangeChart chart;
    chart.stageCount = 3;
    chart.thresholdPercent = 0.5;
    chart.bars = {{1, AreaRow::Both, 0.1, 0.2, false},
                  {2, AreaRow::Nozzle, -3, 0.3, true},
                  {2, AreaRow::Rotor, -0.2, 0.3, false},
                  {3, AreaRow::Both, 0.05, std::nullopt, false}};
    RecordingCanvas areas;
    paintAreaChanges(areas, Rect{0, 0, 900, 500}, chart, ',');
    expectSamplesClearOfBoxAndText(areas, "area changes");
}

// A history over two years in a small picture (the page "Динамика" beside the window's other
// pages): ticks every quarter, but the labels of neighbours on either axis never touch, and those
// written stand on round values.
TEST(ChartAxes, TickLabelsOfACrowdedAxisAreThinnedNotOverlapped) {
    LineChart chart;
    chart.title = "Изменение коэффициентов скорости по испытаниям";
    chart.xTitle = "Год испытания";
    chart.yTitle = "Δφ, %";
    chart.series.push_back({"ступень 4",
                            {2024.2, 2024.7, 2025.2, 2025.7, 2026.2},
                            {0, -0.6, -1.2, -1.8, -2.4},
                            1,
                            LineStyle::Solid,
                            true});
    chart.series.push_back({"ступень 1", {2024.2, 2026.2}, {1.5, -3.5}, -1});
    RecordingCanvas canvas;
    const SansTextMetrics metrics(12);
    paintLineChart(canvas, Rect{0, 0, 620, 270}, chart, ',');
    std::vector<RecordingCanvas::Text> below, left;
    for (const RecordingCanvas::Text& text : canvas.texts) {
        const bool number = text.text.find_first_not_of("-0123456789,") == std::string::npos;
        if (!number) continue;
        if (text.baseline.x < 92)
            left.push_back(text);  // the plot starts 92 pixels in
        else if (text.baseline.y > 214)
            below.push_back(text);  // and ends 56 above the foot
    }
    ASSERT_GE(below.size(), 3u);
    ASSERT_GE(left.size(), 3u);
    for (size_t i = 1; i < below.size(); ++i) {
        const double gap = below[i].baseline.x - below[i - 1].baseline.x -
                           (metrics.width(below[i].text) + metrics.width(below[i - 1].text)) / 2;
        EXPECT_GE(gap, 6) << below[i - 1].text << " | " << below[i].text;
        EXPECT_EQ(below[i].text.find(",25"), std::string::npos) << below[i].text;
    }
    for (size_t i = 1; i < left.size(); ++i) {
        EXPECT_GE(std::abs(left[i].baseline.y - left[i - 1].baseline.y), metrics.height())
            << left[i - 1].text << " | " << left[i].text;
    }
}

}  // namespace
}  // namespace offdesign
