#pragma once
// A widget that shows one picture painted by a function, and saves the same picture as PNG or
// SVG.

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

namespace offdesign {

class ChartView : public QWidget {
    Q_OBJECT

  public:
    using Painter = std::function<void(QPainter&, const QRectF&)>;

    explicit ChartView(QWidget* parent = nullptr);

    // What to paint; an empty function shows a blank picture.
    void setPainter(Painter painter);
    bool hasPicture() const { return static_cast<bool>(painter_); }
    // Shows the picture washed out, for a picture of results that no longer belong to the
    // input; saved files are never washed out.
    void setFaded(bool faded);
    bool isFaded() const { return faded_; }

    // The picture at `size` (the widget's size when empty) into a file; false when the file
    // could not be written or there is nothing to paint.
    bool savePng(const QString& fileName, QSize size = {}) const;
    bool saveSvg(const QString& fileName, QSize size = {}) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize pictureSize(QSize requested) const;
    Painter painter_;
    bool faded_ = false;
};

}  // namespace offdesign
