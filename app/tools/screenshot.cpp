// Pictures of the window for a reviewer: offdesign-screenshot <directory>.
// Writes input-start.png (the input page as the program starts), input-example1.png (example 1
// loaded, the "О программе" panel dismissed), main-results.png and additional-results.png (after
// calculating example 1). Messages the window would show in a box are printed instead.

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "app/window/application_font.h"
#include "app/window/main_form.h"
#include "app/window/user_dialogs.h"

namespace {

// Prints what the window would ask or show, so that no modal box stops the pictures.
class PrintedDialogs final : public offdesign::UserDialogs {
  public:
    Answer askYesNo(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "question: %s (answered No)\n", qPrintable(text));
        return Answer::No;
    }
    void showError(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
};

bool save(QWidget& window, const QDir& directory, const char* name) {
    QApplication::processEvents();
    const QString path = directory.filePath(name);
    const bool saved = window.grab().save(path);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write",
                 qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: offdesign-screenshot <directory>\n");
        return 2;
    }
    offdesign::installDesignFont();
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(directory.path())) return 1;

    PrintedDialogs dialogs;
    offdesign::TForm1 window(dialogs);
    window.show();
    int failures = 0;
    QTimer::singleShot(300, &window, [&] {
        failures += save(window, directory, "input-start.png") ? 0 : 1;
        window.BitBtn1Click();
        window.N11Click();
        failures += save(window, directory, "input-example1.png") ? 0 : 1;
        window.N2Click();
        window.PageControl1->setCurrentIndex(1);
        failures += save(window, directory, "main-results.png") ? 0 : 1;
        window.PageControl1->setCurrentIndex(2);
        failures += save(window, directory, "additional-results.png") ? 0 : 1;
        window.hide();
        QApplication::exit(failures == 0 ? 0 : 1);
    });
    return app.exec();
}
