#pragma once
// The desktop's own sans-serif font family, which the window's pages and the report print in.

#include <QString>

namespace offdesign {

// The family of the platform's general font as it is installed ("DejaVu Sans"): the general
// font may name a fontconfig alias ("Sans Serif") that the font dialog does not list, and the
// installed family is the one that carries Cyrillic and gets embedded in a PDF. Needs a
// QGuiApplication.
QString desktopFontFamily();

}  // namespace offdesign
