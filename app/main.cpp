/*
 * Starts the program: a request that needs no window is answered and ends it, and a missing
 * display ends it with a message and a status of its own. Otherwise the Qt application is set up,
 * the main window is built on its dialogs and remembered settings, and the event loop runs until
 * exit.
 */
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <cstdio>
#include <memory>

#include "app/window/application_font.h"
#include "app/window/command_line.h"
#include "app/window/display_check.h"
#include "app/window/main_window.h"
#include "app/window/program_icon.h"
#include "app/window/qt_translations.h"
#include "app/window/user_dialogs.h"
#include "app/window/window_placement.h"

int main(int argc, char* argv[]) {
    const offdesign::CommandLine commandLine =
        offdesign::parseCommandLine(offdesign::argumentsOf(argc, argv));
    if (commandLine.request != offdesign::CommandLine::Request::OpenWindow) {
        return offdesign::answerWithoutWindow(commandLine);
    }
    // Checked before QApplication exists, because Qt aborts the process when it cannot open its
    // platform.
    if (const auto noDisplay =
            offdesign::missingDisplayMessage(QProcessEnvironment::systemEnvironment())) {
        std::fputs(noDisplay->toUtf8().constData(), stderr);
        return offdesign::kNoDisplayExitStatus;
    }

    // Qt sees the program's name only: the arguments are ours (see command_line.h).
    int qtArgumentCount = 1;
    // Declared outside the guard's block and before every widget, so it outlives both; Qt keeps a
    // reference to the argument count above.
    std::unique_ptr<QApplication> app;
    {
        const offdesign::PlatformStartGuard guard;
        app = std::make_unique<QApplication>(qtArgumentCount, argv);
    }
    // Both names must be set before the QSettings below, whose default constructor builds its
    // location from them.
    QApplication::setOrganizationName("offdesign");
    QApplication::setApplicationName("offdesign");
    offdesign::installQtTranslations(*app);
    QGuiApplication::setDesktopFileName("offdesign");
    QApplication::setWindowIcon(offdesign::programIcon());
    offdesign::installDesignFont();

    offdesign::QtUserDialogs dialogs;
    // ~/.config/offdesign/offdesign.conf: the window's and the dialogs' remembered choices.
    QSettings settings;
    offdesign::MainWindow window(dialogs);
    window.applyStartupSettings(settings);
    offdesign::placeOnScreen(&window, QGuiApplication::primaryScreen());
    window.show();
    offdesign::readCommandLineFile(window, commandLine);
    return app->exec();
}
