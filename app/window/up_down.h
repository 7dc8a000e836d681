#pragma once
// A spin button beside an edit field: two arrow buttons that step a position within a range.
// It holds no text of its own; the owner writes the stepped position into its field.

#include <QWidget>

class QToolButton;

namespace offdesign {

class UpDown : public QWidget {
    Q_OBJECT

  public:
    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    // Clamped to the range; emits nothing.
    void setPosition(int position);

    // Steps by delta, never leaving the range; emits positionStepped when the position moved.
    // Returns whether it moved.
    bool stepBy(int delta);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  signals:
    void positionStepped(int position);

  private:
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace offdesign
