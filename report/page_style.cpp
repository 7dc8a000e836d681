/*
 * Builds the report's strings and fonts, and fits a chart laid out in screen-sized units to the
 * width of a page.
 */
#include "report/page_style.h"

#include "painter_canvas/painter_canvas.h"
#include "report/report_document.h"

namespace offdesign::report {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QFont sizedFont(int pixels, bool bold) {
    QFont font = reportFont();
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void paintScaledChart(QPainter& painter, QSizeF size,
                      const std::function<void(Canvas&, const Rect&)>& paint,
                      double reservedBelow) {
    painter.save();
    const double available = size.height() - kFooterHeight - 6 - reservedBelow;
    const double scale = size.width() / kChartVirtualWidth;
    painter.scale(scale, scale);
    QFont font = reportFont();
    font.setPixelSize(kChartFontPixels);
    painter.setFont(font);
    {
        PainterCanvas canvas(painter);
        // The free height goes back through the scale: on a page 550 points wide scale is 0.5, so
        // 300 free points reach the chart as 600 of its units.
        paint(canvas, Rect{0, 0, kChartVirtualWidth, available / scale});
    }
    painter.restore();
}

}  // namespace offdesign::report
