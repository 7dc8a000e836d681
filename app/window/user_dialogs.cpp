#include "app/window/user_dialogs.h"

#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace offdesign {

namespace {

// A Yes/No box turns Escape and its close button into No; a question whose No loses data must
// tell those apart from a real No.
class DismissWatcher : public QObject {
  public:
    bool dismissed = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) dismissed = true;
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            dismissed = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The pattern in the parentheses of a name filter: "*.iqx" of "Файл исходных данных (*.iqx)".
QString filterPattern(const QString& filter) {
    const qsizetype opening = filter.lastIndexOf(u'(');
    const qsizetype closing = filter.lastIndexOf(u')');
    if (opening < 0 || closing < opening) return {};
    return filter.mid(opening + 1, closing - opening - 1).trimmed();
}

QString runFileDialog(QFileDialog& dialog, const QString& title, const QString& filter) {
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

UserDialogs::Answer QtUserDialogs::askYesNo(QWidget* parent, const QString& title,
                                            const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    DismissWatcher watcher;
    box.installEventFilter(&watcher);
    const int result = box.exec();
    if (watcher.dismissed) return Answer::Dismissed;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

void QtUserDialogs::showError(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

void QtUserDialogs::showWarning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

std::optional<QFont> QtUserDialogs::chooseFont(QWidget* parent, const QFont& initial) {
    bool confirmed = false;
    const QFont font = QFontDialog::getFont(&confirmed, initial, parent);
    if (!confirmed) return std::nullopt;
    return font;
}

QString QtUserDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return runFileDialog(dialog, title, filter);
}

QString QtUserDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(filterPattern(filter));
    return runFileDialog(dialog, title, filter);
}

void QtUserDialogs::previewPrint(QWidget* parent, const QPageLayout& layout,
                                 const std::function<int(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle("Предварительный просмотр");
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.resize(1000, 760);
    preview.exec();
}

}  // namespace offdesign
