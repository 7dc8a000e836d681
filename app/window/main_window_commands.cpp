// The main window's commands: each asks for what it needs (a file name, a font), runs the
// document's command and shows its outcome.

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QTabWidget>
#include <filesystem>

#include "app/window/about_dialog.h"
#include "app/window/calculator.h"
#include "app/window/diagnosis_form.h"
#include "app/window/diagrams_form.h"
#include "app/window/frozen_table_view.h"
#include "app/window/help_browser.h"
#include "app/window/hint_dialog.h"
#include "app/window/input_page.h"
#include "app/window/main_window.h"
#include "app/window/measurement_grid.h"
#include "app/window/program_texts.h"
#include "app/window/report_title_dialog.h"
#include "app/window/results_page.h"
#include "app/window/sweep_form.h"
#include "app/window/user_dialogs.h"
#include "app/window/window_placement.h"
#include "files/text_file_io.h"
#include "report/report_document.h"
#include "results/result_sheets.h"
#include "results/sheet_numbering.h"
#include "session/calculate_command.h"
#include "session/input_file_commands.h"
#include "session/report_content.h"
#include "session/results_notice.h"
#include "session/results_output_commands.h"

namespace offdesign {
namespace {

// A file name from a dialog as a path, whatever the platform's narrow encoding is.
std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdU16String());
}

// fromStdString reads the bytes as UTF-8, so the texts of outcomes and warnings must be in that
// encoding to show their Cyrillic correctly.
QString qText(const std::string& text) { return QString::fromStdString(text); }

// The date for the report, in a fixed pattern whatever the locale: the fifth of March starts with
// "05.03.", followed by a four-digit year.
std::string today() { return QDate::currentDate().toString("dd.MM.yyyy").toStdString(); }

}  // namespace

// Keeps the input file's folder and drops just its last extension. For unit.v2.iqx the suffix
// "xlsx" gives unit.v2.xlsx beside it, and with the tail "_a" the name becomes unit.v2_a.xlsx.
QString MainWindow::proposedFile(const QString& suffix, const QString& tail) const {
    const std::filesystem::path& file = document_.inputFile();
    if (file.empty()) return {};
    const QFileInfo input(QString::fromStdU16String(file.u16string()));
    return input.dir().filePath(input.completeBaseName() + tail + "." + suffix);
}

// The starting folder for the two open dialogs; empty while the input belongs to no file.
QString MainWindow::inputFolder() const {
    const std::filesystem::path& file = document_.inputFile();
    if (file.empty()) return {};
    return QFileInfo(QString::fromStdU16String(file.u16string())).absolutePath();
}

// The common route for error boxes, also connected to the input page's stageCountRefused signal,
// so refusals and failed commands look alike.
void MainWindow::showError(const QString& message) {
    dialogs_.showError(this, texts::kProgramTitle, message);
}

// Shows the message first and then moves the selection. A text place takes precedence over a
// stage; an outcome with neither leaves the current page as it is.
void MainWindow::showFailure(const CommandOutcome& outcome) {
    showError(qText(outcome.message));
    // Of some 2,000 cells the user must see which one the message means: the text that did not
    // convert, or the stage the run stopped in.
    if (outcome.place) {
        // The page is brought forward before the selection, which would otherwise sit on a hidden
        // tab.
        pages_->setCurrentWidget(inputPage_);
        inputPage_->selectText(*outcome.place);
    } else if (outcome.stage) {
        pages_->setCurrentWidget(inputPage_);
        inputPage_->selectStage(*outcome.stage);
    }
}

// Runs the calculation, shows the new state, and then reports. One selection follows, by priority:
// the failure, else the first input warning, else the first doubtful result.
void MainWindow::calculate() {
    inputPage_->commitOpenEditor();  // a cell being typed counts as written
    // The qualified name is needed, because inside the class plain calculate means this method.
    const CommandOutcome outcome = offdesign::calculate(document_);
    // Comes before the message boxes, so that the pages behind them already show the outcome of
    // the run.
    showDocument();
    // Input and result warnings share one box, input first. A failed run can carry warnings too;
    // its error box then follows this one.
    if (!outcome.warnings.empty() || !outcome.resultWarnings.empty()) {
        QStringList lines;
        for (const InputWarning& warning : outcome.warnings) lines << qText(warning.message);
        for (const ResultWarning& warning : outcome.resultWarnings) {
            lines << qText(warning.message);
        }
        dialogs_.showWarning(this, "Предупреждения", lines.join('\n'));
    }
    if (!outcome.done()) {
        showFailure(outcome);
    } else if (!outcome.warnings.empty()) {
        pages_->setCurrentWidget(inputPage_);
        inputPage_->selectText(outcome.warnings.front().place);
    } else if (!outcome.resultWarnings.empty()) {
        // The first doubtful result, marked on the main sheet.
        const ResultWarning& first = outcome.resultWarnings.front();
        pages_->setCurrentWidget(mainResultsPage_);
        // Takes the first symbol that has a row on the main sheet; a row of 0 counts as not found.
        // If the first symbol gives 0 and the second 7, row 7 is selected and the loop stops. If
        // none is found, the page is shown without a new selection.
        for (const std::string& symbol : first.rows) {
            if (const int row = resultRowOf(ResultSheet::Main, symbol)) {
                mainResultsPage_->select(
                    gridColumnOfStage(document_.sheets().mainSheet(), first.stage), row);
                break;
            }
        }
    }
}

// The gate in front of saving results, tables, the PDF and printing. Callers commit the open cell
// editor first, because that edit may be what makes the results out of date.
bool MainWindow::ensureCurrentResults() {
    // An empty refusal means the results may be used as they are; otherwise its text becomes the
    // first sentence of the question.
    const std::optional<std::string> refusal = resultsRefusal(document_);
    if (!refusal) return true;
    const QString question = qText(*refusal) + ".\nВыполнить расчёт сейчас?";
    if (dialogs_.askYesNo(this, texts::kProgramTitle, question) != UserDialogs::Answer::Yes) {
        return false;
    }
    // calculate returns nothing and reports its own errors, so the document is asked afterwards. A
    // failed run gives false, and the caller can simply stop.
    calculate();
    return document_.resultsCurrent();
}

// ---- files --------------------------------------------------------------------------------

void MainWindow::open() {
    // What opening replaces is asked about first, as closing asks.
    inputPage_->commitOpenEditor();
    // The editor was committed just before, so a cell still being typed counts as a change here.
    // False means the user cancelled or the save failed, and the input stays.
    if (!maybeSaveInput()) return;
    // inputFolder is read after the save question: input that was just saved under a new name
    // makes the dialog start in that file's folder.
    const QString chosen = dialogs_.openFileName(this, "Открытие файла исходных данных",
                                                 "Файл исходных данных(*.iqx)", inputFolder());
    // An empty name means the dialog was cancelled.
    if (!chosen.isEmpty()) openInputFile(chosen);
}

// Follows the same steps as open, with another file type and reader.
void MainWindow::importDetailed() {
    inputPage_->commitOpenEditor();
    if (!maybeSaveInput()) return;
    const QString chosen = dialogs_.openFileName(this, "Импорт файла детального расчёта",
                                                 "Файл детального расчёта (*.rpd)", inputFolder());
    if (!chosen.isEmpty()) importDetailedFile(chosen);
}

// Does not ask about unsaved input: open and importDetailed do that before calling. Code that
// calls this or importDetailedFile directly replaces the input without a question.
bool MainWindow::openInputFile(const QString& path) { return readFile(path, false); }

bool MainWindow::importDetailedFile(const QString& path) { return readFile(path, true); }

bool MainWindow::readFile(const QString& path, bool import) {
    // An editor left open would write its old text over the blanked or read cell when it closes.
    inputPage_->commitOpenEditor();
    // The namespace functions share their names with members of this class, so they need the
    // qualifier.
    const CommandOutcome outcome = import ? offdesign::importDetailedFile(document_, pathOf(path))
                                          : offdesign::openInputFile(document_, pathOf(path));
    // Done for a failed read as well, so the pages agree with the document before the error box
    // appears.
    showDocument();
    if (!outcome.done()) showError(qText(outcome.message));
    return outcome.done();
}

// The result matters to maybeSaveInput: false there stops whatever was about to replace or close
// the input.
bool MainWindow::save() {
    // Data that belong to a file go back into it; others need a name first.
    if (document_.inputFile().empty()) return saveInput();
    inputPage_->commitOpenEditor();
    const CommandOutcome outcome = saveInputFile(document_, document_.inputFile());
    // After a successful save this clears the modified mark. The results do not depend on saving,
    // so they are not refreshed.
    showTitle();
    if (!outcome.done()) showError(qText(outcome.message));
    return outcome.done();
}

// Used for "save as" and by save when the input has no file yet. It commits the editor itself, so
// save can hand over without doing so.
bool MainWindow::saveInput() {
    inputPage_->commitOpenEditor();  // a cell being typed counts as written
    // The count is checked before the dialog: a count that cannot be saved is told first.
    if (const StageCountForSaving z = stageCountForSaving(document_); z.error) {
        showError(qText(*z.error));
        return false;
    }
    const QString chosen = dialogs_.saveFileName(
        this, "Сохранение исходных данных", "Файл исходных данных (*.iqx)", proposedFile("iqx"));
    // Cancelling counts as not saved, which also keeps the window open when the question came from
    // closing it.
    if (chosen.isEmpty()) return false;
    const CommandOutcome outcome = saveInputFile(document_, pathOf(chosen));
    // The title is rebuilt from the document, whose input file may now be the chosen one.
    showTitle();
    if (!outcome.done()) showError(qText(outcome.message));
    return outcome.done();
}

// The order matters: commit the edit, make sure the results belong to it, check the stage count,
// and only then ask for a name, so that nobody picks a file for a save that cannot happen.
void MainWindow::saveResults() {
    inputPage_->commitOpenEditor();
    if (!ensureCurrentResults()) return;
    if (const StageCountForSaving z = stageCountForSaving(document_); z.error) {
        showError(qText(*z.error));
        return;
    }
    const QString chosen = dialogs_.saveFileName(
        this, "Сохранение расчётных данных", "Файл расчётных данных (*.rqx)", proposedFile("rqx"));
    if (chosen.isEmpty()) return;
    const CommandOutcome outcome = saveResultsFile(document_, pathOf(chosen));
    if (!outcome.done()) showError(qText(outcome.message));
}

void MainWindow::saveTables() {
    inputPage_->commitOpenEditor();
    if (!ensureCurrentResults()) return;
    // The proposed name ends in xlsx, so accepting it gives the workbook. A name recognised as CSV
    // selects the three files instead; every other name takes the workbook branch.
    const QString chosen =
        dialogs_.saveFileName(this, "Сохранение таблиц", kTableFilters, proposedFile("xlsx"));
    if (chosen.isEmpty()) return;
    // One workbook of three sheets, or three CSV files beside each other.
    const CommandOutcome outcome = isCsvName(chosen)
                                       ? exportSheetTables(document_, pathOf(chosen))
                                       : saveSheetsWorkbook(document_, pathOf(chosen));
    if (!outcome.done()) showError(qText(outcome.message));
}

// The dialog works on the application's default QSettings. The report commands construct their own
// QSettings and read the title from it on each run, so no title is kept in the window.
void MainWindow::editReportTitle() {
    QSettings settings;
    ReportTitleDialog dialog(settings, this);
    dialog.exec();
}

void MainWindow::saveReportPdf() {
    inputPage_->commitOpenEditor();
    if (!ensureCurrentResults()) return;
    const QString chosen =
        dialogs_.saveFileName(this, "Сохранение отчёта", "Отчёт PDF (*.pdf)", proposedFile("pdf"));
    if (chosen.isEmpty()) return;
    // Built after the name is chosen, so a cancelled dialog costs no report. The content is
    // optional: when it is absent, the outcome holds the message to show.
    const ReportRequest report = reportContent(document_, today(), recallReportTitle(QSettings()));
    if (!report.content) return showError(qText(report.outcome.message));
    const std::filesystem::path path = files::withForcedExtension(pathOf(chosen), ".pdf");
    // The returned value is the error, so an empty one means success. The qualifier selects the
    // namespace function over this method.
    if (const auto error = offdesign::saveReportPdf(path, *report.content)) {
        showError(qText(*error));
    }
}

void MainWindow::printReport() {
    inputPage_->commitOpenEditor();
    if (!ensureCurrentResults()) return;
    const ReportRequest report = reportContent(document_, today(), recallReportTitle(QSettings()));
    if (!report.content) return showError(qText(report.outcome.message));
    // The painting callback below holds a reference to this local report, so it must not be called
    // after printReport has returned.
    const ReportContent& content = *report.content;
    dialogs_.previewPrint(this, reportPageLayout(content), [&content](QPagedPaintDevice& device) {
        return paintReport(device, content);
    });
}

// ---- pictures -----------------------------------------------------------------------------

void MainWindow::showDiagrams() {
    // The menu item is disabled in this case, but the slot is public and can be called directly.
    if (!document_.lastCylinder()) return;
    if (!diagrams_) {
        diagrams_ = new DiagramsForm(dialogs_, document_.decimalSeparator(), this);
        // Gives the new form its cylinder and notice. Later refreshes reach it through the same
        // method, so showing it again needs no update here.
        showResultsState();
    }
    showInFront(diagrams_, this);
}

// Creates the command on first use and connects it once, so that a finished sweep refreshes the
// notice on its form.
SweepCommand* MainWindow::sweepCommand() {
    if (!sweep_) {
        sweep_ = new SweepCommand(dialogs_, document_, this);
        connect(sweep_, &SweepCommand::finished, this, &MainWindow::showResultsState);
    }
    return sweep_;
}

void MainWindow::showSweep() {
    // The sweep reads the document, so a value still in the cell editor has to be written there
    // first.
    inputPage_->commitOpenEditor();
    sweepCommand()->run();
}

void MainWindow::showDiagnosis() {
    inputPage_->commitOpenEditor();
    if (!diagnosis_) {
        diagnosis_ = new DiagnosisForm(dialogs_, document_, this);
        // A form made after a font was chosen has to take it here, since chooseFont reaches just a
        // form that already exists.
        diagnosis_->setFont(pageFont);
    }
    // Repeated on every call, as the commit above may have changed the input since the form was
    // last shown.
    diagnosis_->refresh();
    showInFront(diagnosis_, this);
}

// ---- the rest of the menus -------------------------------------------------------------------

void MainWindow::loadExample(int number) {
    inputPage_->commitOpenEditor();
    // An example replaces the input just as opening a file does, so the same question comes first.
    if (!maybeSaveInput()) return;
    const CommandOutcome outcome = offdesign::loadExample(document_, number);
    showDocument();
    if (!outcome.done()) showError(qText(outcome.message));
}

// A confirmed font is stored and given to the stage table. The pages and the diagnosis window then
// take pageFont in either case, while the stage table is set explicitly on confirmation alone.
void MainWindow::chooseFont() {
    if (const std::optional<QFont> chosen = dialogs_.chooseFont(this, pageFont)) {
        pageFont = *chosen;
        inputPage_->setStageTableFont(pageFont);
    }
    // A cancelled dialog keeps its last confirmed font, which the pages take again.
    for (QWidget* page :
         {static_cast<QWidget*>(inputPage_), static_cast<QWidget*>(mainResultsPage_),
          static_cast<QWidget*>(additionalResultsPage_)}) {
        page->setFont(pageFont);
    }
    if (diagnosis_) diagnosis_->setFont(pageFont);
    // Comes after the fonts are set, so that the fields are fitted to the new one.
    inputPage_->fitFlowFields();
}

void MainWindow::about() {
    // show alone would leave an already visible dialog behind other windows, so it is also raised
    // and activated.
    aboutDialog_->show();
    aboutDialog_->raise();
    aboutDialog_->activateWindow();
}

void MainWindow::showHint() {
    hintDialog_->show();
    hintDialog_->raise();
    hintDialog_->activateWindow();
}

void MainWindow::showHelp() {
    // Made once and kept; closeEvent closes it along with the main window.
    if (!help_) help_ = new HelpBrowser(this);
    showInFront(help_, this);
}

void MainWindow::startCalculator() {
    const QStringList programs = calculatorPrograms();
    // True means one of the candidates was started. Otherwise the whole list goes into the
    // message, so the user sees which names were tried.
    if (offdesign::startCalculator(programs, startProgram_)) return;
    // A command that does nothing leaves the user guessing: say what was looked for.
    showError("Калькулятор не запущен: не найдена ни одна из программ " + programs.join(", ") +
              ". Установите одну из них, например galculator (sudo apt install galculator).");
}

bool MainWindow::maybeClose() {
    inputPage_->commitOpenEditor();  // a cell being typed is a change too
    // The second question is skipped when the first returns false. If the input is saved and the
    // measurements question is then cancelled, the window stays open with the input already saved.
    return maybeSaveInput() && maybeCloseMeasurements();
}

bool MainWindow::maybeCloseMeasurements() {
    // Without the diagnosis window there are no typed measurements to lose.
    return diagnosis_ == nullptr || diagnosis_->maybeSaveMeasurements();
}

bool MainWindow::maybeSaveInput() {
    // Only a change since the last save is at stake; data just saved or opened closes at once.
    if (!document_.isModified()) return true;
    const std::filesystem::path& file = document_.inputFile();
    const QString name = file.empty() ? QString("Без имени")
                                      : QString::fromStdU16String(file.filename().u16string());
    const QString details = QString(
                                "Исходные данные «%1» изменены после последнего сохранения. "
                                "Если их не сохранить, изменения будут потеряны.")
                                .arg(name);
    switch (dialogs_.askSaveChanges(this, texts::kProgramTitle, "Сохранить изменения?", details)) {
        case UserDialogs::SaveChoice::Save:
            return save();  // a cancelled or failed save keeps the window and the data
        case UserDialogs::SaveChoice::Discard:
            // Discarding changes nothing in the document. If the user then cancels the file dialog
            // in open, the input is still there and still marked as modified.
            return true;
        case UserDialogs::SaveChoice::Cancel:
            break;
    }
    return false;
}

}  // namespace offdesign
