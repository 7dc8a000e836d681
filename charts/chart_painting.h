#pragma once
// The pictures, painted on a canvas (canvas/canvas.h): the window and the report paint them with
// QPainter, the page and offdesign-cli --svg as SVG, from this one code. Every function paints
// the whole of `area` (background included) and nothing outside it.

#include <optional>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagram_data.h"
#include "sheets/line_chart.h"

namespace offdesign {

// The colour of a series' colour index; -1 is the grey of background lines.
Colour chartColour(int index);

void paintLineChart(Canvas& canvas, const Rect& area, const LineChart& chart,
                    char decimalSeparator);

// Where paintLineChart puts the chart's labels in `area` measured with `metrics`: the plot
// rectangle and one box per label, in the order of chart.labels. Empty when the chart has
// nothing to plot.
struct LabelLayout {
    Rect plot;
    std::vector<Rect> boxes;
};
std::optional<LabelLayout> layOutLabels(const TextMetrics& metrics, const Rect& area,
                                        const LineChart& chart);

// The losses of every stage as stacked bars, kJ/kg; negative parts stack below zero.
void paintLossBars(Canvas& canvas, const Rect& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator);

// The page "Ступени": the loss bars above, the efficiencies and the power below.
void paintStagesDiagram(Canvas& canvas, const Rect& area, const StagesDiagram& diagram,
                        char decimalSeparator);

// The inlet and the exit triangle of one stage side by side, to one scale.
void paintVelocityTriangles(Canvas& canvas, const Rect& area, const StageTriangles& triangles,
                            char decimalSeparator);

// The change of every stage's effective area as a bar with its ±2σ whisker; flagged stages red.
void paintAreaChanges(Canvas& canvas, const Rect& area, const AreaChangeChart& chart,
                      char decimalSeparator);

// A machine's history ("Динамика"): the area changes above, the velocity changes below (the
// area chart alone when no test fitted velocity coefficients).
void paintHistory(Canvas& canvas, const Rect& area, const HistoryCharts& charts,
                  char decimalSeparator);

// A picture that is only a message, in grey, centred and broken into lines.
void paintMessage(Canvas& canvas, const Rect& area, std::string_view message);

}  // namespace offdesign
