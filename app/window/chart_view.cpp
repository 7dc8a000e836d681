#include "app/window/chart_view.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace offdesign {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 320);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

QSize ChartView::pictureSize(QSize requested) const {
    if (requested.isValid() && !requested.isEmpty()) return requested;
    return size().expandedTo(QSize(640, 480));
}

void ChartView::setFaded(bool faded) {
    if (faded_ == faded) return;
    faded_ = faded;
    update();
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (painter_) painter_(painter, QRectF(rect()));
    if (faded_) painter.fillRect(rect(), QColor(255, 255, 255, 150));
}

bool ChartView::savePng(const QString& fileName, QSize size) const {
    if (!painter_) return false;
    const QSize pixels = pictureSize(size);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Fonts in points take the size they have on the screen.
    const int dotsPerMeter = qRound(logicalDpiX() / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font());
        painter_(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return image.save(fileName, "PNG");
}

bool ChartView::saveSvg(const QString& fileName, QSize size) const {
    if (!painter_) return false;
    const QSize pixels = pictureSize(size);
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(pixels);
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    generator.setTitle(windowTitle());
    generator.setResolution(logicalDpiX());
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    painter.setFont(font());
    painter_(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return painter.end();
}

}  // namespace offdesign
