#pragma once
// Where the program's own windows appear, and how large: always wholly on the screen's available
// area, title bar included, whatever the scale factor (a 962 × 712 window does not fit a
// 1600 × 1000 screen at 1,5×).

class QScreen;
class QWidget;

namespace offdesign {

// Shrinks `window` to the available area of `screen`, room left for the frame and the title
// bar, and centres it there. Once it is shown, a frame that still reaches off the area is moved
// back onto it.
void placeOnScreen(QWidget* window, const QScreen* screen);

// Shows `window` in front, brought back when it was minimised. The first time it is shown it is
// fitted to the screen and centred on the window of `owner` (kept inside the screen), not left
// where the platform puts new windows; later the user's placement stays.
void showInFront(QWidget* window, const QWidget* owner);

}  // namespace offdesign
