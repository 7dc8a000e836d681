#include <QApplication>
#include <QScreen>

#include "app/window/application_font.h"
#include "app/window/main_form.h"
#include "app/window/qt_translations.h"
#include "app/window/user_dialogs.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("offdesign");
    offdesign::installQtTranslations(app);
    offdesign::installDesignFont();

    offdesign::QtUserDialogs dialogs;
    offdesign::TForm1 window(dialogs);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    return app.exec();
}
