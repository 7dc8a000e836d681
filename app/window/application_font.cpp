#include "app/window/application_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace offdesign {

QFont designFont() {
    // The general font may be a fontconfig alias ("Sans Serif") that the font dialog does not
    // list; the family it resolves to is one the dialog can preselect.
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font(QFontInfo(general).family(), kDesignFontPointSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

void installDesignFont() {
    QFont::insertSubstitution(kDesignFontFamily, designFont().family());
    QApplication::setFont(designFont());
}

}  // namespace offdesign
