/*
 * Runs one stored paint function against three targets: the widget on screen, a raster image and
 * an SVG canvas. Setting the function or the faded flag only schedules a repaint. The function is
 * called anew for each paint event and each save, so it must be repeatable and must keep alive
 * whatever it uses. Both file formats resolve their size by the same rule and give the function a
 * rectangle that starts at (0, 0).
 */
#include "app/window/chart_view.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "canvas/svg_canvas.h"
#include "files/text_file_io.h"
#include "painter_canvas/painter_canvas.h"

namespace offdesign {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(480, 320);
    // Promises Qt that paintEvent() covers the whole widget, which its first fill does; without
    // that fill, old pixels could show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setPainter(Painter painter) {
    painter_ = std::move(painter);
    update();
}

QSize ChartView::pictureSize(QSize requested) const {
    // The default QSize is -1 by -1 and so falls through to the widget's size, raised in each
    // dimension separately: a 900 by 400 view gives 900 by 480.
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
    if (painter_) {
        PainterCanvas canvas(painter);
        painter_(canvas, toRect(QRectF(rect())));
    }
    // Drawn last, over the picture: white at alpha 150 of 255 turns black into grey 150.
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
    // At 96 dots per inch the value is 96 / 0.0254 = 3779.5, rounded to 3780. It is set before a
    // painter opens on the image, because the painter takes its font scale from the device.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is encoded.
        QPainter painter(&image);
        painter.setFont(font());
        if (painter_) {
            PainterCanvas canvas(painter);
            painter_(canvas, Rect{0, 0, static_cast<double>(pixels.width()),
                                  static_cast<double>(pixels.height())});
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray ChartView::svgBytes(QSize size) const {
    const QSize pixels = pictureSize(size);
    const Rect area{0, 0, static_cast<double>(pixels.width()),
                    static_cast<double>(pixels.height())};
    // Laid out as on the screen, in the view's font; a reader without that font takes the
    // page's sans-serif.
    const QtTextMetrics metrics(font());
    const QFontInfo shown(font());
    SvgFont svgFont;
    const std::string family = shown.family().toStdString();
    // The search at position 0 is a prefix test: a family that already leads the list is not
    // repeated. Any other is quoted, as its name may hold spaces, and the default list stays
    // behind it as the fallback.
    if (svgFont.family.rfind(family + ",", 0) != 0)
        svgFont.family = "'" + family + "', " + svgFont.family;
    // The size the screen shows it in, in pixels of the picture, not rounded to whole ones.
    svgFont.pixelSize = shown.pointSizeF() * logicalDpiY() / 72;
    SvgCanvas canvas(area.width, area.height, svgFont, metrics);
    canvas.fillRect(area, kWhite);
    if (painter_) painter_(canvas, area);
    const std::string svg = canvas.document(windowTitle().toStdString());
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

}  // namespace offdesign
