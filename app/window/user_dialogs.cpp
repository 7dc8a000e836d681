/*
 * Runs Qt's modal boxes, file and font dialogs and print preview, and turns what the user did into
 * the answers of the interface. The open and save commands each prepare a dialog of their own and
 * hand it to runFileDialog, which shows it and records the folder of an accepted name. That folder
 * is the only state kept between calls, and both commands start from it when they are given no
 * place. A saved name then gets an extension by the chosen filter where several were offered.
 */
#include "app/window/user_dialogs.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include "app/window/print_preview_zoom.h"

namespace offdesign {

namespace {

// A Yes/No box turns Escape and its close button into No; a question whose No loses data must
// tell those apart from a real No.
class DismissWatcher : public QObject {
  public:
    // Never reset, so a watcher serves one showing of one box.
    bool dismissed = false;

  protected:
    // Only notes the event and passes it on, so the box closes just as it would unwatched.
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
    // The last parentheses count, so a description may hold its own: "Таблица (новая) (*.csv)"
    // gives "*.csv". Without a closing one after the opening one the pattern is empty.
    const qsizetype opening = filter.lastIndexOf(u'(');
    const qsizetype closing = filter.lastIndexOf(u')');
    if (opening < 0 || closing < opening) return {};
    return filter.mid(opening + 1, closing - opening - 1).trimmed();
}

// A box sized to its text alone is narrower than its title, the program's long name, which window
// managers then cut in the middle ("Переменный ре… аровой турбины"). The title, in a title bar's
// larger bold font, with the bar's buttons beside it, decides the least width.
void fitTitle(QMessageBox& box) {
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    // The message box takes its size from its grid layout, so the width is forced from inside: a
    // spacer of no height in a new row below the last, across all columns. The layout owns the
    // spacer.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

int runMessageBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                  const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    fitTitle(box);
    return box.exec();
}

// The extension ("xlsx") of a filter's pattern "*.xlsx"; empty for "*".
QString filterSuffix(const QString& filter) {
    const QString pattern = filterPattern(filter);
    // Expects one pattern per filter: everything after "*." is taken as the extension.
    return pattern.startsWith("*.") ? pattern.mid(2) : QString();
}

// A name ending in none of the filters' extensions, with the chosen filter's.
QString withChosenFilterSuffix(const QString& name, const QString& filters,
                               const QString& chosenFilter) {
    const QStringList all = filters.split(";;");
    // An empty name means the user cancelled and must stay empty, not become ".xlsx". With a
    // single filter the name is left to the command.
    if (name.isEmpty() || all.size() < 2) return name;
    const QString suffix = QFileInfo(name).suffix();
    for (const QString& filter : all) {
        // A name without an extension also matches a filter "*", whose extension is empty too, and
        // so stays as typed.
        if (suffix.compare(filterSuffix(filter), Qt::CaseInsensitive) == 0) return name;
    }
    // The suffix is the text after the last dot, so "report.v2" with the CSV filter chosen becomes
    // "report.v2.csv", while "report.CSV" was already returned above, even with the workbook
    // filter chosen.
    const QString chosen = filterSuffix(chosenFilter);
    return chosen.isEmpty() ? name : name + "." + chosen;
}

}  // namespace

QString QtUserDialogs::runFileDialog(QFileDialog& dialog, const QString& title,
                                     const QString& filter) {
    if (!title.isEmpty()) dialog.setWindowTitle(title);
    // AnyFile lets the user enter a name that does not exist yet, for opening as well as for
    // saving.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    // Reached only on accepting, so a cancelled dialog leaves the remembered folder alone.
    lastFolder_ = QFileInfo(chosen.first()).absolutePath();
    return chosen.first();
}

UserDialogs::Answer QtUserDialogs::askYesNo(QWidget* parent, const QString& title,
                                            const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    fitTitle(box);
    DismissWatcher watcher;
    box.installEventFilter(&watcher);
    const int result = box.exec();
    // Checked before the result, because Escape and the close button make exec return No as well.
    if (watcher.dismissed) return Answer::Dismissed;
    return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

UserDialogs::SaveChoice QtUserDialogs::askSaveChanges(QWidget* parent, const QString& title,
                                                      const QString& question,
                                                      const QString& details) {
    QMessageBox box(QMessageBox::Warning, title, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(details);
    // The desktop's own words for these buttons vary ("Закрыть без сохранения"); the question
    // names them as the user reads them.
    box.button(QMessageBox::Save)->setText("Сохранить");
    box.button(QMessageBox::Discard)->setText("Не сохранять");
    box.button(QMessageBox::Cancel)->setText("Отмена");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    fitTitle(box);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        // Anything but an explicit Save or Discard cancels, so closing the box loses no changes.
        default:
            return SaveChoice::Cancel;
    }
}

void QtUserDialogs::showError(QWidget* parent, const QString& title, const QString& text) {
    runMessageBox(QMessageBox::Critical, parent, title, text);
}

void QtUserDialogs::showWarning(QWidget* parent, const QString& title, const QString& text) {
    runMessageBox(QMessageBox::Warning, parent, title, text);
}

std::optional<QFont> QtUserDialogs::chooseFont(QWidget* parent, const QFont& initial) {
    bool confirmed = false;
    const QFont font = QFontDialog::getFont(&confirmed, initial, parent);
    // getFont returns the initial font on cancelling, so only the flag tells that from choosing
    // the same font again.
    if (!confirmed) return std::nullopt;
    return font;
}

QString QtUserDialogs::openFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QString folder = start.isEmpty() ? lastFolder_ : start;
    if (!folder.isEmpty()) dialog.setDirectory(folder);
    return runFileDialog(dialog, title, filter);
}

QString QtUserDialogs::saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    const QString& start) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QFileInfo proposed(start);
    // A path that does not exist is no folder, so it is taken as a proposed file: "/data/new.iqx"
    // opens "/data" with "new.iqx" in the name box.
    if (!start.isEmpty() && !proposed.isDir()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    } else {
        const QString folder = start.isEmpty() ? lastFolder_ : start;
        if (!folder.isEmpty()) dialog.setDirectory(folder);
        // Of several filters the first gives the pattern: for the table filters the box shows
        // "*.xlsx".
        dialog.selectFile(filterPattern(filter.section(";;", 0, 0)));
    }
    const QString name = runFileDialog(dialog, title, filter);
    // The selected filter is read after the dialog has closed, while the object still exists.
    return withChosenFilterSuffix(name, filter, dialog.selectedNameFilter());
}

void QtUserDialogs::previewPrint(QWidget* parent, const QPageLayout& layout,
                                 const std::function<int(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle("Предварительный просмотр");
    localizePreviewZoom(preview, QLocale());
    // The preview may ask for painting more than once, for example after a change of page setup,
    // so `paint` must be repeatable. Capturing it by reference holds because exec returns only
    // when the preview is closed. The page count is not used here.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    preview.resize(1000, 760);
    preview.exec();
}

bool isCsvName(const QString& name) {
    return QFileInfo(name).suffix().compare("csv", Qt::CaseInsensitive) == 0;
}

QString withSuffix(QString name, const QString& suffix) {
    // Adds and never replaces: with "iqx", "run.1" becomes "run.1.iqx" and "run.IQX" stays. An
    // empty name would become ".iqx", so a cancelled dialog has to be recognised before this call.
    if (QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0) name += "." + suffix;
    return name;
}

}  // namespace offdesign
