#pragma once
// Painting of the diagrams with QPainter, the same on the screen, into PNG and into SVG.
// Every function paints the whole of `area` (background included) and nothing outside it.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <optional>
#include <vector>

#include "sheets/diagnosis_charts.h"
#include "sheets/diagram_data.h"
#include "sheets/line_chart.h"

namespace offdesign {

// The colour of a series' colour index; -1 is the grey of background lines.
QColor chartColour(int index);

void paintLineChart(QPainter& painter, const QRectF& area, const LineChart& chart,
                    char decimalSeparator);

// Where paintLineChart puts the chart's labels in `area` with `font`: the plot rectangle and
// one box per label, in the order of chart.labels. Empty when the chart has nothing to plot.
struct LabelLayout {
    QRectF plot;
    std::vector<QRectF> boxes;
};
std::optional<LabelLayout> layOutLabels(const QFont& font, const QRectF& area,
                                        const LineChart& chart);

// The losses of every stage as stacked bars, kJ/kg; negative parts stack below zero.
void paintLossBars(QPainter& painter, const QRectF& area, const std::vector<StageLossBar>& bars,
                   char decimalSeparator);

// The page "Ступени": the loss bars above, the efficiencies and the power below.
void paintStagesDiagram(QPainter& painter, const QRectF& area, const StagesDiagram& diagram,
                        char decimalSeparator);

// The inlet and the exit triangle of one stage side by side, to one scale.
void paintVelocityTriangles(QPainter& painter, const QRectF& area, const StageTriangles& triangles,
                            char decimalSeparator);

// The change of every stage's effective area as a bar with its ±2σ whisker; flagged stages red.
void paintAreaChanges(QPainter& painter, const QRectF& area, const AreaChangeChart& chart,
                      char decimalSeparator);

}  // namespace offdesign
