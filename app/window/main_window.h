#pragma once
// The main window: the input page, the two results pages, the menus and the commands. It holds
// the document and only binds to it: every command goes to the document's commands, and every
// page shows what the document holds, marked when the results do not belong to the input as it
// stands.
//
// Every modal question, message and dialog goes through UserDialogs, so that the window can be
// driven without a person.

#include <QFont>
#include <QLocale>
#include <QMainWindow>
#include <functional>
#include <optional>

#include "session/command_outcome.h"
#include "session/document.h"

class QAction;
class QMenu;
class QSettings;
class QTabWidget;

namespace offdesign {

class AboutDialog;
class SweepCommand;
class DiagnosisForm;
class DiagramsForm;
class EditActions;
class HelpBrowser;
class HintDialog;
class InputPage;
class ResultsPage;
class UserDialogs;

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // numberLocale gives the decimal separator of the numbers the window writes (the flow data
    // of the examples, the results).
    explicit MainWindow(UserDialogs& dialogs, const QLocale& numberLocale = QLocale::system(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    Document& document() { return document_; }
    const Document& document() const { return document_; }

    QTabWidget* pages() const { return pages_; }
    InputPage* inputPage() const { return inputPage_; }
    ResultsPage* mainResultsPage() const { return mainResultsPage_; }
    ResultsPage* additionalResultsPage() const { return additionalResultsPage_; }
    AboutDialog* aboutDialog() const { return aboutDialog_; }
    HintDialog* hintDialog() const { return hintDialog_; }
    EditActions* editActions() const { return editActions_; }
    DiagramsForm* diagramsForm() const { return diagrams_; }
    // The help window, made when first shown.
    HelpBrowser* helpBrowser() const { return help_; }
    // The command behind "Характеристики...", made when first needed.
    SweepCommand* sweepCommand();
    // The window "Диагностика проточной части", made when first shown.
    DiagnosisForm* diagnosisForm() const { return diagnosis_; }

    // How the calculator command starts a program; the desktop's launcher by default.
    void setCalculatorStarter(std::function<bool(const QString&)> start);

    // What the program's settings say of the window: the "О программе" panel over the stage
    // table at start (off unless the About box's "Показывать при запуске" was ticked, which
    // from now on writes `settings`). `settings` must outlive the window.
    void applyStartupSettings(QSettings& settings);

    // The menus' actions, in menu order.
    QAction* openAction;
    QAction* importAction;
    QAction* calculateAction;
    QAction* diagramsAction;  // enabled once a calculation has completed
    QAction* sweepAction;
    QAction* diagnosisAction;  // Диагностика проточной части...
    QAction* saveAction;       // Сохранить, Ctrl+S: the input data into their file
    QAction* saveInputAction;  // Сохранить как..., Ctrl+Shift+S: the input data under a name
    QAction* saveResultsAction;  // Сохранить результаты › Расчётные данные
    QAction* saveTablesAction;   // Сохранить результаты › Таблицы...
    QAction* reportTitleAction;  // Титульный лист отчёта...
    QAction* reportPdfAction;
    QAction* printAction;
    QAction* fontAction;
    QAction* exitAction;
    QAction* helpAction;  // Помощь › Справка, F1
    QAction* hintAction;  // Помощь › Помощь
    QAction* calculatorAction;
    QAction* example1Action;
    QAction* example2Action;
    QAction* aboutAction;
    QAction* popupCalculateAction;  // "Рассчитать" on the window's pop-up menu
    QMenu* windowPopupMenu;
    // The pages' font: the font dialog's last confirmed font.
    QFont pageFont;

  public slots:
    void calculate();
    void showDiagrams();
    void showSweep();
    void showDiagnosis();
    // Opens an input data file (*.iqx) chosen in a dialog.
    void open();
    // Imports a detailed-calculation file (*.rpd) chosen in a dialog.
    void importDetailed();
    // Reads the named file as "Открыть" and "Импорт" do once their dialog has given a name;
    // false after an error box (a file that cannot be read changes nothing).
    bool openInputFile(const QString& path);
    bool importDetailedFile(const QString& path);
    // Saves the input data into the file they belong to, or under a name asked for when they
    // belong to none; false when the user cancelled or the save failed (shown).
    bool save();
    // Saves the input data file under a name asked for; false when the user cancelled or the
    // save failed (shown).
    virtual bool saveInput();
    // Saves the results file (*.rqx).
    void saveResults();
    void saveReportPdf();
    void printReport();
    // The three sheets for a spreadsheet: one workbook, or three CSV files for a name ending in
    // ".csv".
    void saveTables();
    void editReportTitle();
    void chooseFont();
    void about();
    void showHint();
    void showHelp();
    void startCalculator();
    void loadExample(int number);
    // The close prompts, for the input and then for measurements typed in the diagnosis window
    // and not saved: true lets the window close.
    bool maybeClose();
    // Shows what the document holds on every page and in every window of the program.
    void showDocument();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void createMenus();
    // Shows the results' state: the notices, the looks of the stage columns, the diagrams.
    void showResultsState();
    void showTitle();
    // The outcome of a command: its error box, with the field, cell or stage column it names
    // selected.
    void showFailure(const CommandOutcome& outcome);
    void showError(const QString& message);
    // Results that do not belong to the input cannot be passed on: the user is asked whether to
    // calculate first. True when the results are current (already, or after that run).
    bool ensureCurrentResults();
    // Input changed since it was last saved is about to be replaced or lost: asks "Сохранить
    // изменения?" and saves when told. True when it may go.
    bool maybeSaveInput();
    bool maybeCloseMeasurements();
    bool readFile(const QString& path, bool import);
    // Where a save dialog opens: the input data file's folder with its name and `suffix`
    // proposed ("<name><tail>.<suffix>"); empty for input that belongs to no file, so that the
    // dialog opens in the folder last used.
    QString proposedFile(const QString& suffix, const QString& tail = {}) const;
    QString inputFolder() const;

    UserDialogs& dialogs_;
    Document document_;
    QTabWidget* pages_;
    InputPage* inputPage_;
    ResultsPage* mainResultsPage_;
    ResultsPage* additionalResultsPage_;
    EditActions* editActions_ = nullptr;
    AboutDialog* aboutDialog_;
    HintDialog* hintDialog_;
    DiagramsForm* diagrams_ = nullptr;
    HelpBrowser* help_ = nullptr;
    SweepCommand* sweep_ = nullptr;
    DiagnosisForm* diagnosis_ = nullptr;
    std::function<bool(const QString&)> startProgram_;
};

// The decimal separator of the numbers a locale writes: ',' or '.'.
char decimalSeparatorOf(const QLocale& locale);

}  // namespace offdesign
