#pragma once
// The window's design font. The window was laid out in "MS Sans Serif" at 8 points, which other
// platforms do not have; the name is mapped to the platform's own sans-serif font at the same
// size, so that fonts saved under that name and the font dialog's preset still work.

#include <QFont>

namespace offdesign {

inline constexpr const char* kDesignFontFamily = "MS Sans Serif";
inline constexpr int kDesignFontPointSize = 8;

// The design font: "MS Sans Serif", 8 points (through the substitution below).
QFont designFont();

// Maps the design font's family to the platform's general font and makes the design font the
// application's font. Call once after the application object exists.
void installDesignFont();

}  // namespace offdesign
