#pragma once
// The window's design font. The window was laid out in "MS Sans Serif" at 8 points, which other
// platforms do not have; it stands for the desktop's own sans-serif font at the same size. The
// old name stays mapped to that font, so that a font asked for under it still works.

#include <QFont>

namespace offdesign {

inline constexpr const char* kDesignFontFamily = "MS Sans Serif";
inline constexpr int kDesignFontPointSize = 8;

// The desktop's sans-serif font at 8 points, in regular style, under the name of a family that
// is installed: the font the pages show at start and the one the font dialog starts from, so
// that confirming the dialog untouched changes nothing.
QFont designFont();

// Maps the design font's family to the platform's general font and makes the design font the
// application's font. Call once after the application object exists.
void installDesignFont();

}  // namespace offdesign
