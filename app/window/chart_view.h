#pragma once
// A widget that shows one picture painted by a function on a canvas, and saves the same picture
// as PNG (painted with QPainter) or SVG (written by the SVG back end, measured in the view's font).

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "canvas/canvas.h"

namespace offdesign {

enum class PictureFormat { Png, Svg };

class ChartView : public QWidget {
    Q_OBJECT

  public:
    using Painter = std::function<void(Canvas&, const Rect&)>;

    explicit ChartView(QWidget* parent = nullptr);

    // What to paint; an empty function shows a blank picture.
    void setPainter(Painter painter);
    bool hasPicture() const { return static_cast<bool>(painter_); }
    // Shows the picture washed out, for a picture of results that no longer belong to the
    // input; saved files are never washed out.
    void setFaded(bool faded);
    bool isFaded() const { return faded_; }

    // The picture at `size` (the widget's size when empty) into a file, written as every other
    // save of the program is (files::writeFileAtomically): a failed save leaves the old file
    // whole, and a short write is a failure. Returns the Russian message of a failure. A view
    // without a picture saves a blank one.
    std::optional<QString> save(const QString& fileName, PictureFormat format,
                                QSize size = {}) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize pictureSize(QSize requested) const;
    QByteArray pngBytes(QSize size) const;
    QByteArray svgBytes(QSize size) const;
    Painter painter_;
    bool faded_ = false;
};

}  // namespace offdesign
