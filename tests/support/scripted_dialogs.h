#pragma once
// A UserDialogs that answers the window's questions and file dialogs from a script and records
// what it was asked, so that window tests run without a person.

#include <QFont>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <optional>

#include "app/window/user_dialogs.h"

namespace offdesign {

class ScriptedDialogs final : public UserDialogs {
  public:
    struct FileDialog {
        bool save;
        QString title;
        QString filter;
        QString start;  // where it opened: a folder, or the name it proposed
    };

    std::deque<Answer> answers;          // for askYesNo; Dismissed once empty
    std::deque<SaveChoice> saveChoices;  // for askSaveChanges; Cancel once empty
    std::deque<QString> openNames;       // chosen in the open dialogs; cancelled once empty
    std::deque<QString> saveNames;       // chosen in the save dialogs; cancelled once empty
    std::deque<std::optional<QFont>> fonts;
    std::function<void()> onFileDialog;  // runs while a file dialog is "open"

    QStringList questions;  // of askYesNo and askSaveChanges
    QStringList saveQuestionDetails;
    QStringList errors;
    QStringList errorTitles;
    QStringList warnings;
    QStringList warningTitles;
    QList<FileDialog> fileDialogs;
    QList<QFont> fontDialogsStartedFrom;
    QList<int> previewedPages;  // the pages each print preview painted

    Answer askYesNo(QWidget*, const QString&, const QString& text) override {
        questions << text;
        if (answers.empty()) return Answer::Dismissed;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    SaveChoice askSaveChanges(QWidget*, const QString&, const QString& question,
                              const QString& details) override {
        questions << question;
        saveQuestionDetails << details;
        if (saveChoices.empty()) return SaveChoice::Cancel;
        const SaveChoice choice = saveChoices.front();
        saveChoices.pop_front();
        return choice;
    }
    void showError(QWidget*, const QString& title, const QString& text) override {
        errorTitles << title;
        errors << text;
    }
    void showWarning(QWidget*, const QString& title, const QString& text) override {
        warningTitles << title;
        warnings << text;
    }
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override {
        fontDialogsStartedFrom << initial;
        if (fonts.empty()) return std::nullopt;
        const auto font = fonts.front();
        fonts.pop_front();
        return font;
    }
    QString openFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& start) override {
        return fileDialog(false, title, filter, start, openNames);
    }
    QString saveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& start) override {
        return fileDialog(true, title, filter, start, saveNames);
    }

    // Paints the document as the preview would, on a PDF printer in a scratch file.
    void previewPrint(QWidget*, const QPageLayout& layout,
                      const std::function<int(QPagedPaintDevice&)>& paint) override {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("preview.pdf"));
        printer.setPageLayout(layout);
        previewedPages << paint(printer);
    }

  private:
    QString fileDialog(bool save, const QString& title, const QString& filter, const QString& start,
                       std::deque<QString>& names) {
        fileDialogs << FileDialog{save, title, filter, start};
        if (onFileDialog) onFileDialog();
        if (names.empty()) return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }
};

}  // namespace offdesign
