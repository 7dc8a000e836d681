/*
 * Replaces Qt's own abort on a missing display with a message and a chosen exit status.
 * missingDisplayMessage judges the environment alone; PlatformStartGuard installs a handler that
 * holds back ordinary Qt messages and, on a fatal one, prints them and ends the process. The held
 * messages and the previous handler are shared by the whole file, so only one guard may live at a
 * time.
 */
#include "app/window/display_check.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace offdesign {
namespace {

const char* const kWithoutWindow = "Расчёт без окна: offdesign-cli --help.\n";

QtMessageHandler previousHandler = nullptr;
QStringList heldNotes;

void print(const QString& text) {
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void guardedHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldNotes << message;
        return;
    }
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // WAYLAND_DISPLAY wins when both are set: with wayland-0 and :0 the message names wayland-0.
    QString display = environment.value("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = environment.value("DISPLAY");
    QString text = "offdesign: не удалось открыть окно: графический дисплей";
    text +=
        display.isEmpty() ? QString(" недоступен.\n") : QString(" «%1» недоступен.\n").arg(display);
    text += "Причина (сообщение Qt): " + message.trimmed() + "\n";
    for (const QString& note : heldNotes) text += "  " + note.trimmed() + "\n";
    print(text + kWithoutWindow);
    // Qt would abort after this handler returns; nothing of the program has started yet.
    std::_Exit(kNoDisplayExitStatus);
}

}  // namespace

std::optional<QString> missingDisplayMessage(const QProcessEnvironment& environment) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!environment.value(name).isEmpty()) return std::nullopt;
    }
    return QString(
               "offdesign: нет графического дисплея: не заданы переменные окружения DISPLAY и "
               "WAYLAND_DISPLAY.\n"
               "Окно программы открывается только в графическом сеансе.\n") +
           kWithoutWindow;
}

PlatformStartGuard::PlatformStartGuard() {
    heldNotes.clear();
    previousHandler = qInstallMessageHandler(guardedHandler);
}

PlatformStartGuard::~PlatformStartGuard() {
    // Restored before the replay, or guardedHandler would hold the notes again. Each comes back as
    // a warning, whatever its type was.
    qInstallMessageHandler(previousHandler);
    for (const QString& note : heldNotes) qWarning("%s", qPrintable(note));
    heldNotes.clear();
}

}  // namespace offdesign
