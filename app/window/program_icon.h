#pragma once
// The program's icon: the same picture as the desktop entry's, built into the program so that the
// window shows it wherever the program runs from.

#include <QIcon>

namespace offdesign {

// The icon, 256 px, for QApplication::setWindowIcon; null only if the program was built without
// its resources.
QIcon programIcon();

}  // namespace offdesign
