#pragma once
// The modal questions, messages and file and font dialogs of the window, behind one interface so
// that tests can answer them.

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QPagedPaintDevice;
class QWidget;

namespace offdesign {

class UserDialogs {
  public:
    enum class Answer { Yes, No, Dismissed };  // Dismissed: closed by Escape or the title bar
    // The answers to unsaved changes: Cancel also for Escape and the title bar's close button.
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~UserDialogs() = default;

    // A modal warning box with the buttons Yes and No.
    virtual Answer askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A modal question about unsaved changes with the buttons Сохранить, Не сохранять and
    // Отмена; `details` says what would be lost.
    virtual SaveChoice askSaveChanges(QWidget* parent, const QString& title,
                                      const QString& question, const QString& details) = 0;
    // A modal error box with an OK button: a command that failed with this message.
    virtual void showError(QWidget* parent, const QString& title, const QString& text) = 0;
    // A modal warning box with an OK button: the command went on, but something is wrong.
    virtual void showWarning(QWidget* parent, const QString& title, const QString& text) = 0;
    // The font dialog preset to `initial`; empty when the user cancelled.
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    // File dialogs; the chosen name, or an empty name when the user cancelled. `filter` is one
    // name filter as in QFileDialog ("Файл исходных данных (*.iqx)"); an empty title leaves the
    // platform's own. The open dialog takes names of files that do not exist: the command that
    // opens the file reports them. `start` is where the dialog opens: a folder, or for a save a
    // file whose name it proposes; without one it opens in the folder last used in a file
    // dialog (the save dialog's name box then shows the filter's pattern, "*.iqx"). The chosen
    // name gets no extension added, and an existing file is replaced without a question: the
    // command forces its own extension. The save dialog may offer several filters ("Книга Excel
    // (*.xlsx);;Таблицы CSV (*.csv)", the first shown first): a name that ends in none of their
    // extensions then gets the chosen filter's, so that the choice of filter decides the file's
    // format.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& start = {}) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 const QString& start = {}) = 0;
    // The print preview of a document that `paint` paints on a printer set up with `layout`;
    // the user prints from it or closes it. `paint` returns the number of pages it painted.
    // Its zoom box writes and reads the user's decimal separator.
    virtual void previewPrint(QWidget* parent, const QPageLayout& layout,
                              const std::function<int(QPagedPaintDevice&)>& paint) = 0;
};

// The dialogs of Qt itself.
class QtUserDialogs final : public UserDialogs {
  public:
    Answer askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askSaveChanges(QWidget* parent, const QString& title, const QString& question,
                              const QString& details) override;
    void showError(QWidget* parent, const QString& title, const QString& text) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& start = {}) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                         const QString& start = {}) override;
    void previewPrint(QWidget* parent, const QPageLayout& layout,
                      const std::function<int(QPagedPaintDevice&)>& paint) override;

  private:
    QString runFileDialog(QFileDialog& dialog, const QString& title, const QString& filter);

    QString lastFolder_;  // of the last file chosen in a file dialog
};

// The name a save dialog gave, with ".suffix" added unless it ends so already (in any case):
// the dialogs leave the extension to the user.
QString withSuffix(QString name, const QString& suffix);

// The save dialogs' filters of a table: a workbook (offered first) or CSV.
inline constexpr const char* kTableFilters = "Книга Excel (*.xlsx);;Таблицы CSV (*.csv)";
// Whether the name a table's save dialog gave asks for CSV (it ends in ".csv", in any case); any
// other name is a workbook's.
bool isCsvName(const QString& name);

}  // namespace offdesign
