#include "app/window/window_placement.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace offdesign {

namespace {

constexpr const char* kPlacedProperty = "offdesignPlaced";

// Before a window is shown its frame is not known: room for a title bar and borders at any
// usual scale.
constexpr int kFrameWidth = 0;  // the side borders are thin; the title bar is what matters
constexpr int kFrameHeight = 48;

QRect keptInside(QRect frame, const QRect& room) {
    frame.moveLeft(
        std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
    return frame;
}

// The place of a window of `size` centred on `centre` whose frame, with room for the title bar
// and borders, stays inside `room`.
QPoint centredInside(const QSize& size, const QPoint& centre, const QRect& room) {
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    return keptInside(QRect(placed.topLeft(), size + QSize(kFrameWidth, kFrameHeight)), room)
        .topLeft();
}

void fitToRoom(QWidget* window, const QRect& room) {
    const QSize most(room.width() - kFrameWidth, room.height() - kFrameHeight);
    const QSize fitted = window->size().boundedTo(most).expandedTo(window->minimumSize());
    if (fitted != window->size()) window->resize(fitted);
}

// Once shown, the frame is known: the title bar must be where the user can take it.
void keepOnScreenWhenShown(QWidget* window, const QScreen* screen) {
    QPointer<QWidget> shown(window);
    const QRect room = screen->availableGeometry();
    QTimer::singleShot(0, window, [shown, room] {
        if (!shown || !shown->isVisible()) return;
        const QRect frame = shown->frameGeometry();
        const QRect inside = keptInside(frame, room);
        if (inside.topLeft() != frame.topLeft())
            shown->move(shown->pos() + (inside.topLeft() - frame.topLeft()));
    });
}

// Fitted to the screen's available area and centred on `centre` inside it.
void placeInside(QWidget* window, const QScreen* screen, const QPoint& centre) {
    const QRect room = screen->availableGeometry();
    fitToRoom(window, room);
    window->move(centredInside(window->size(), centre, room));
    keepOnScreenWhenShown(window, screen);
}

}  // namespace

void placeOnScreen(QWidget* window, const QScreen* screen) {
    if (screen != nullptr) placeInside(window, screen, screen->availableGeometry().center());
}

void showInFront(QWidget* window, const QWidget* owner) {
    if (!window->property(kPlacedProperty).toBool() && owner != nullptr) {
        const QPoint centre = owner->window()->frameGeometry().center();
        if (const QScreen* screen = owner->screen()) {
            placeInside(window, screen, centre);
        } else {
            window->move(centre - QRect(QPoint(0, 0), window->size()).center());
        }
        window->setProperty(kPlacedProperty, true);
    }
    // A minimised window comes back as it was: the command that shows it means to see it.
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace offdesign
