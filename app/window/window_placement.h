#pragma once
// Where the program's own windows appear.

class QWidget;

namespace offdesign {

// Shows `window` in front. The first time it is shown it is centred on the window of `owner`
// (kept inside the screen), not left where the platform puts new windows; later the user's
// placement stays.
void showInFront(QWidget* window, const QWidget* owner);

}  // namespace offdesign
