/*
 * Renders one stored painting function to three targets: the widget itself, a PNG image and an SVG
 * document. The setters change the state and schedule a repaint, while save has pngBytes or
 * svgBytes build the whole file in memory before anything is written to disk. The wash of a faded
 * view is laid on in paintEvent alone, so it cannot reach the saved bytes.
 */
#include "app/window/chart_view.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <filesystem>

#include "files/text_file_io.h"

namespace offdesign {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 320);
    // This tells Qt not to erase the background, so paintEvent has to cover the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

// A default QSize is (-1, -1), so it falls through to the widget's size, raised in each direction
// on its own: a 500x700 widget gives 640x700.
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

std::optional<QString> ChartView::save(const QString& fileName, PictureFormat format,
                                       QSize size) const {
    const QByteArray bytes = format == PictureFormat::Png ? pngBytes(size) : svgBytes(size);
    const std::optional<std::string> error = files::writeFileAtomically(
        std::filesystem::path(fileName.toStdU16String()),
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (error) return QString::fromStdString(*error);
    return std::nullopt;
}

QByteArray ChartView::pngBytes(QSize size) const {
    const QSize pixels = pictureSize(size);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Fonts in points take the size they have on the screen.
    const int dotsPerMeter = qRound(logicalDpiX() / 0.0254);
    // At 96 logical dots per inch this is 96 / 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is encoded.
        QPainter painter(&image);
        painter.setFont(font());
        if (painter_) painter_(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartView::svgBytes(QSize size) const {
    const QSize pixels = pictureSize(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(pixels);
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    generator.setTitle(windowTitle());
    generator.setResolution(logicalDpiX());
    QPainter painter(&generator);
    painter.setFont(font());
    if (painter_) painter_(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // The generator writes out its document when painting ends, so this must come before the bytes
    // are returned.
    painter.end();
    return bytes;
}

}  // namespace offdesign
