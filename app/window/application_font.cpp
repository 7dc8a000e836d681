#include "app/window/application_font.h"

#include <QApplication>
#include <QFontDatabase>

namespace offdesign {

QFont designFont() { return QFont(kDesignFontFamily, kDesignFontPointSize); }

void installDesignFont() {
    const QString platformFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont::insertSubstitution(kDesignFontFamily, platformFamily);
    QApplication::setFont(designFont());
}

}  // namespace offdesign
