#pragma once
// The pictures as SVG documents, each with a file name of its own: what offdesign-cli --svg
// writes and the page shows.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagram_data.h"
#include "sheets/sweep_charts.h"

namespace offdesign {

// The size the pictures are written in, that of the window's pages of pictures.
inline constexpr double kSvgPictureWidth = 1060;
inline constexpr double kSvgPictureHeight = 700;

struct SvgPicture {
    std::string fileName;  // "diagram-hs.svg"
    std::string svg;       // the whole document
};

using CanvasPainting = std::function<void(Canvas&, const Rect&)>;

// What `paint` paints on the whole of a picture `width` by `height` pixels, as an SVG document
// under `title`.
std::string svgDocument(const CanvasPainting& paint, std::string_view title,
                        double width = kSvgPictureWidth, double height = kSvgPictureHeight);

// The diagrams of a calculation: diagram-hs.svg, diagram-stages.svg and
// diagram-triangles-N.svg for every stage N, first stage first.
std::vector<SvgPicture> diagramPictures(const DiagramSet& diagrams, char decimalSeparator);

// The characteristics of a sweep: characteristics-efficiency.svg, characteristics-power.svg,
// characteristics-stages.svg, characteristics-swallowing.svg, characteristics-stage-pressures.svg
// and characteristics-stage-temperatures.svg.
std::vector<SvgPicture> sweepPictures(const SweepCharts& charts);

// The pictures of a diagnosis: diagnosis-areas.svg and diagnosis-pressures.svg; of a history of
// dated tests also diagnosis-history.svg (the page "Динамика", twice as tall).
std::vector<SvgPicture> diagnosisPictures(const Diagnosis& diagnosis, char decimalSeparator);

}  // namespace offdesign
