#pragma once
// What every page of the report shares: its sizes, its fonts, and how a chart drawn for a screen
// is scaled onto a page. Internal to the report library.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <string_view>

#include "canvas/canvas.h"

namespace offdesign::report {

// Sizes in points; fonts are set in pixels of the painter's point-sized coordinates.
inline constexpr double kMarginMillimetres = 14;
inline constexpr int kTableFontSize = 8;
inline constexpr int kTextFontSize = 10;
inline constexpr int kTitleFontSize = 16;
inline constexpr double kCellPadding = 3;
inline constexpr double kFooterHeight = 16;
inline constexpr double kTableTitleHeight = 20;
inline constexpr double kChartTitleHeight = 18;
// The charts are drawn as on a screen this wide and scaled to the page.
inline constexpr double kChartVirtualWidth = 1100;
inline constexpr int kChartFontPixels = 12;

QString text(std::string_view s);

// The report's font at `pixels`.
QFont sizedFont(int pixels, bool bold = false);

// A chart drawn as on a screen kChartVirtualWidth wide, scaled to the width of a page of `size`,
// in the height the page leaves above its footer and `reservedBelow`.
void paintScaledChart(QPainter& painter, QSizeF size,
                      const std::function<void(Canvas&, const Rect&)>& paint,
                      double reservedBelow = 0);

}  // namespace offdesign::report
