#include <QApplication>
#include <QScreen>

#include "app/window/application_font.h"
#include "app/window/command_line.h"
#include "app/window/main_window.h"
#include "app/window/program_icon.h"
#include "app/window/qt_translations.h"
#include "app/window/user_dialogs.h"

int main(int argc, char* argv[]) {
    const offdesign::CommandLine commandLine =
        offdesign::parseCommandLine(offdesign::argumentsOf(argc, argv));
    if (commandLine.request != offdesign::CommandLine::Request::OpenWindow) {
        return offdesign::answerWithoutWindow(commandLine);
    }

    // Qt sees the program's name only: the arguments are ours (see command_line.h).
    int qtArgumentCount = 1;
    QApplication app(qtArgumentCount, argv);
    QApplication::setApplicationName("offdesign");
    offdesign::installQtTranslations(app);
    QGuiApplication::setDesktopFileName("offdesign");
    QApplication::setWindowIcon(offdesign::programIcon());
    offdesign::installDesignFont();

    offdesign::QtUserDialogs dialogs;
    offdesign::MainWindow window(dialogs);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    offdesign::readCommandLineFile(window, commandLine);
    return app.exec();
}
