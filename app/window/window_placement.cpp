/*
 * Centres a window on its owner once, marks that in a dynamic property on the window itself, and
 * brings it to the front on each call.
 */
#include "app/window/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace offdesign {

namespace {
constexpr const char* kPlacedProperty = "offdesignPlaced";
}

void showInFront(QWidget* window, const QWidget* owner) {
    if (!window->property(kPlacedProperty).toBool() && owner != nullptr) {
        const QRect ownerFrame = owner->window()->frameGeometry();
        QRect frame(QPoint(0, 0), window->size());
        frame.moveCenter(ownerFrame.center());
        if (const QScreen* screen = owner->screen()) {
            const QRect room = screen->availableGeometry();
            // The max keeps clamp's upper bound from falling below its lower one: with room from 0
            // to 1919 and a width of 2500, both bounds are 0.
            frame.moveLeft(std::clamp(frame.left(), room.left(),
                                      std::max(room.left(), room.right() - frame.width())));
            frame.moveTop(std::clamp(frame.top(), room.top(),
                                     std::max(room.top(), room.bottom() - frame.height())));
        }
        window->move(frame.topLeft());
        window->setProperty(kPlacedProperty, true);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace offdesign
