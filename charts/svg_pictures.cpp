/*
 * Turns chart data into named SVG documents held in memory; nothing is written to disk here. Each
 * public list function pairs a fixed or numbered file name with a painting callback, and
 * svgDocument runs that callback on a fresh SvgCanvas and returns the text. Plain line charts take
 * the shortcut through lineChartPicture, while the composite pages pass their own callback. The
 * callbacks capture by reference, which holds because svgDocument calls them before it returns and
 * does not keep them.
 */
#include "charts/svg_pictures.h"

#include "canvas/svg_canvas.h"
#include "charts/chart_painting.h"

namespace offdesign {
namespace {

// The chart's title serves twice: paintLineChart paints it on the picture and svgDocument gives it
// to the document. The size is the default one.
SvgPicture lineChartPicture(std::string fileName, const LineChart& chart, char decimalSeparator) {
    return {std::move(fileName), svgDocument(
                                     [&](Canvas& canvas, const Rect& area) {
                                         paintLineChart(canvas, area, chart, decimalSeparator);
                                     },
                                     chart.title)};
}

}  // namespace

std::string svgDocument(const CanvasPainting& paint, std::string_view title, double width,
                        double height) {
    SvgCanvas canvas(width, height);
    // Painting must come before document(), since each call makes a new canvas that starts with
    // nothing on it. The area begins at the origin and covers the whole picture.
    paint(canvas, Rect{0, 0, width, height});
    return canvas.document(title);
}

std::vector<SvgPicture> diagramPictures(const DiagramSet& diagrams, char decimalSeparator) {
    std::vector<SvgPicture> pictures;
    // The chart made by hsChart is needed only during this statement, as the picture is finished
    // text by the time lineChartPicture returns.
    pictures.push_back(lineChartPicture("diagram-hs.svg", hsChart(diagrams.hs, decimalSeparator),
                                        decimalSeparator));
    pictures.push_back({"diagram-stages.svg",
                        svgDocument(
                            [&](Canvas& canvas, const Rect& area) {
                                paintStagesDiagram(canvas, area, diagrams.stages, decimalSeparator);
                            },
                            "Ступени")});
    // The name carries the stage's own number, not its place in the list: stage 3 gives
    // diagram-triangles-3.svg. Names are therefore distinct only as long as the stage numbers are.
    for (const StageTriangles& t : diagrams.triangles) {
        pictures.push_back({"diagram-triangles-" + std::to_string(t.stage) + ".svg",
                            svgDocument(
                                [&](Canvas& canvas, const Rect& area) {
                                    paintVelocityTriangles(canvas, area, t, decimalSeparator);
                                },
                                "Треугольники скоростей ступени " + std::to_string(t.stage))});
    }
    return pictures;
}

std::vector<SvgPicture> sweepPictures(const SweepCharts& charts) {
    // The separator comes with the charts here, while the other two functions take it as an
    // argument.
    const char decimalSeparator = charts.decimalSeparator;
    return {
        lineChartPicture("characteristics-efficiency.svg", charts.efficiency, decimalSeparator),
        lineChartPicture("characteristics-power.svg", charts.power, decimalSeparator),
        lineChartPicture("characteristics-stages.svg", charts.stageEfficiency, decimalSeparator),
        lineChartPicture("characteristics-swallowing.svg", charts.swallowing, decimalSeparator),
        lineChartPicture("characteristics-stage-pressures.svg", charts.stageInlets.pressures,
                         decimalSeparator),
        lineChartPicture("characteristics-stage-temperatures.svg", charts.stageInlets.temperatures,
                         decimalSeparator)};
}

std::vector<SvgPicture> diagnosisPictures(const Diagnosis& diagnosis, char decimalSeparator) {
    // Kept in a local because the callback below refers to it while painting.
    const AreaChangeChart areas = areaChangeChart(diagnosis);
    std::vector<SvgPicture> pictures = {
        {"diagnosis-areas.svg", svgDocument(
                                    [&](Canvas& canvas, const Rect& area) {
                                        paintAreaChanges(canvas, area, areas, decimalSeparator);
                                    },
                                    "Изменение эффективных площадей ступеней")},
        lineChartPicture("diagnosis-pressures.svg", pressureChart(diagnosis, decimalSeparator),
                         decimalSeparator)};
    // A single test has no course over time to show, so the result holds two pictures then and
    // three otherwise.
    if (diagnosis.tests.size() > 1) {
        const HistoryCharts history = historyCharts(diagnosis, decimalSeparator);
        // Twice the usual height because paintHistory splits the area in two: of 1400 each chart
        // gets 700, the height of an ordinary picture. If the velocity chart has no series, the
        // other one takes the whole height.
        pictures.push_back(
            {"diagnosis-history.svg", svgDocument(
                                          [&](Canvas& canvas, const Rect& area) {
                                              paintHistory(canvas, area, history, decimalSeparator);
                                          },
                                          "Динамика", kSvgPictureWidth, 2 * kSvgPictureHeight)});
    }
    return pictures;
}

}  // namespace offdesign
