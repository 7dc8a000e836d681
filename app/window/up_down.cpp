/*
 * Two stacked arrow buttons move a position kept within minimum_..maximum_. Clicks go through
 * stepBy, which emits positionStepped only on a real move, while setRange and setPosition change
 * the position silently, so an owner can set it without hearing its own change back.
 */
#include "app/window/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace offdesign {

namespace {

QToolButton* makeArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // A held button keeps emitting clicked, and so keeps stepping.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);  // Tab skips the spin button
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(16);
    return button;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(makeArrowButton(Qt::UpArrow, this)),
      down_(makeArrowButton(Qt::DownArrow, this)) {
    up_->setObjectName("up");
    down_->setObjectName("down");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // std::clamp needs minimum <= maximum; a reversed range such as 5..2 becomes 5..5.
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDown::setPosition(int position) { position_ = std::clamp(position, minimum_, maximum_); }

bool UpDown::stepBy(int delta) {
    // With a maximum of 100, a step of 5 from 98 lands on 100 and returns true; the next one
    // returns false.
    const int next = std::clamp(position_ + delta, minimum_, maximum_);
    if (next == position_) return false;
    position_ = next;
    emit positionStepped(position_);
    return true;
}

}  // namespace offdesign
