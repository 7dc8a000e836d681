#include "app/window/application_font.h"

#include <QApplication>
#include <QFontDatabase>

#include "painter_canvas/desktop_font.h"

namespace offdesign {

namespace {

// The upright style of normal weight and width among the family's styles; empty if none.
QString regularStyle(const QString& family) {
    const QStringList styles = QFontDatabase::styles(family);
    for (const char* name : {"Regular", "Book", "Normal", "Roman"}) {
        if (styles.contains(name)) return name;
    }
    for (const QString& style : styles) {
        const QFont face = QFontDatabase::font(family, style, kDesignFontPointSize);
        const bool otherWidth =
            style.contains("Condensed") || style.contains("Narrow") || style.contains("Expanded");
        if (face.style() == QFont::StyleNormal && face.weight() == QFont::Normal && !otherWidth) {
            return style;
        }
    }
    return {};
}

}  // namespace

QFont designFont() {
    const QString family = desktopFontFamily();
    QFont font(family, kDesignFontPointSize);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // The dialog preselects a style by its name ("Book", "Regular"...), which differs between
    // families; without it the dialog falls back to the family's first style, often an italic.
    if (const QString style = regularStyle(family); !style.isEmpty()) font.setStyleName(style);
    return font;
}

void installDesignFont() {
    QFont::insertSubstitution(kDesignFontFamily, designFont().family());
    QApplication::setFont(designFont());
}

}  // namespace offdesign
