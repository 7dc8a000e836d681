/*
 * Finds the desktop font's family through QFontInfo, since QFont itself reports only the requested
 * name.
 */
#include "painter_canvas/desktop_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace offdesign {

QString desktopFontFamily() {
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
}

}  // namespace offdesign
