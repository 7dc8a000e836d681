/*
 * Builds the window around one Document: menus and actions, the tab pages, the signal connections,
 * and the code that redraws the window from that document. Control runs in a loop: an edit or a
 * command changes the document, then showDocument, or its parts showResultsState and showTitle,
 * read it back and update pages, forms and title. The constructor depends on its order, because
 * the pages use objects made by createMenus and the first showDocument needs all of them. The
 * diagram, sweep, diagnosis and help pointers stay null until first use, so they are tested before
 * each use here. Closing goes through closeEvent, which can refuse it.
 */
#include "app/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "app/window/about_dialog.h"
#include "app/window/application_font.h"
#include "app/window/calculator.h"
#include "app/window/diagnosis_form.h"
#include "app/window/diagrams_form.h"
#include "app/window/edit_actions.h"
#include "app/window/frozen_table_view.h"
#include "app/window/help_browser.h"
#include "app/window/hint_dialog.h"
#include "app/window/input_page.h"
#include "app/window/program_texts.h"
#include "app/window/results_page.h"
#include "app/window/sweep_form.h"
#include "results/sheet_numbering.h"
#include "session/results_marking.h"
#include "session/results_notice.h"

namespace offdesign {

// Reduces a locale to the two separators the document handles: a comma stays a comma, and every
// other decimal point becomes '.'. A Russian locale therefore gives ',' and the C locale '.'.
char decimalSeparatorOf(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

MainWindow::MainWindow(UserDialogs& dialogs, const QLocale& numberLocale, QWidget* parent)
    : QMainWindow(parent),
      pageFont(designFont()),
      dialogs_(dialogs),
      document_(decimalSeparatorOf(numberLocale)),
      startProgram_(startDetachedProgram) {
    setObjectName("mainWindow");
    resize(962, 712);

    // Must run before the pages are built: it creates editActions_ and popupCalculateAction, which
    // the lines below dereference.
    createMenus();

    pages_ = new QTabWidget(this);
    pages_->setObjectName("pages");
    pages_->tabBar()->setCursor(Qt::PointingHandCursor);
    // The callback reads editActions_ through this at the moment it is called, so the page can
    // hand over widgets for the pop-up menu without knowing EditActions.
    inputPage_ = new InputPage(document_, [this](QWidget* w) { editActions_->attachPopup(w); });
    editActions_->setStageTable(inputPage_->stageTable());
    editActions_->attachPopup(inputPage_->stageTable(), {popupCalculateAction});
    // Changes made through the edit actions bypass the page's own editing, so the whole document
    // is shown again, the input page included.
    connect(editActions_, &EditActions::inputChanged, this, &MainWindow::showDocument);
    // The stage grid keeps a font of its own: only a confirmed font dialog changes it.
    inputPage_->setStageTableFont(pageFont);
    // Both results pages are bound to sheets inside document_, so the document has to outlive
    // their use of them; the destructor's order follows from this.
    mainResultsPage_ = new ResultsPage(document_.sheets().mainSheet(), "mainResultsPage");
    additionalResultsPage_ =
        new ResultsPage(document_.sheets().additionalSheet(), "additionalResultsPage");
    pages_->addTab(inputPage_, "Исходные данные");
    pages_->addTab(mainResultsPage_, "Основные результаты ");
    pages_->addTab(additionalResultsPage_, "Дополнительные результаты");
    pages_->setCurrentIndex(0);
    setCentralWidget(pages_);
    for (const ResultsPage* page : {mainResultsPage_, additionalResultsPage_}) {
        FrozenTableView* grid = page->grid();
        // grid is captured by value: the loop variable is gone when the signal comes, and each
        // page must copy from its own table.
        connect(grid, &FrozenTableView::copyRequested, this,
                [this, grid] { editActions_->copyCells(grid); });
    }
    connect(inputPage_->stageTable(), &FrozenTableView::copyRequested, this,
            [this] { editActions_->copyCells(inputPage_->stageTable()); });
    // The input page is the source of this signal and already holds the typed value, so the input
    // page is left alone. The results may now be out of date and the title may need its modified
    // mark, which is why those two are refreshed.
    connect(inputPage_, &InputPage::inputEdited, this, [this] {
        showResultsState();
        showTitle();
    });
    connect(inputPage_, &InputPage::stageCountRefused, this, &MainWindow::showError);

    // The About box and the hint dialog exist, hidden, for the window's whole life: showing one
    // again brings the same window to the front.
    aboutDialog_ = new AboutDialog(this);
    // Both dialogs are children of the window, so Qt deletes them with it.
    hintDialog_ = new HintDialog(this);
    showDocument();
}

// A window destroyed while shown (its close was cancelled, or it never closed) hides its pages
// first, while the document whose sheets their models show still exists.
MainWindow::~MainWindow() {
    hide();
    // The diagnosis window's grid reads the document, a member that goes before the children.
    delete diagnosis_;
}

// Replaces the default startDetachedProgram. startCalculator passes the stored function on at
// every call, so a new starter counts from the next command on.
void MainWindow::setCalculatorStarter(std::function<bool(const QString&)> start) {
    startProgram_ = std::move(start);
}

namespace {

// The settings key of the "О программе" panel at start.
constexpr const char* kAboutAtStartKey = "window/aboutPanelAtStart";

}  // namespace

// Restores the choice made in the About box, then keeps it up to date. What appears at start is
// the panel on the input page, not the About dialog itself.
void MainWindow::applyStartupSettings(QSettings& settings) {
    // A missing key reads as false, so a first run starts without the panel.
    const bool aboutAtStart = settings.value(kAboutAtStartKey, false).toBool();
    // Set before the connection below exists, so restoring the stored value does not write it
    // back.
    aboutDialog_->showAtStart->setChecked(aboutAtStart);
    connect(aboutDialog_->showAtStart, &QCheckBox::toggled, this, [&settings](bool on) {
        settings.setValue(kAboutAtStartKey, on);
        // Writes the value to storage at once instead of waiting for QSettings to do it later.
        settings.sync();
    });
    if (aboutAtStart) inputPage_->showAboutPanel();
}

// Creates the actions, arranges them in menus and finally connects them to the slots. An action's
// place in its menu comes from the addAction calls, not from the order in which the actions are
// made.
void MainWindow::createMenus() {
    QStyle* s = style();
    // The window is the parent of every action made here, so none needs deleting. The object name
    // makes an action findable with findChild.
    auto makeAction = [this](const char* name, const QString& text, const QIcon& icon = QIcon()) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(name);
        return action;
    };

    // The mnemonics (Alt+Ф opens "Файл") are the Russian desktop's usual ones.
    QMenu* fileMenu = menuBar()->addMenu("&Файл");
    fileMenu->setObjectName("fileMenu");
    openAction = makeAction("openAction", "&Открыть", s->standardIcon(QStyle::SP_DialogOpenButton));
    openAction->setShortcut(QKeySequence::Open);
    importAction =
        makeAction("importAction", "&Импорт", s->standardIcon(QStyle::SP_FileDialogDetailedView));
    saveAction =
        makeAction("saveAction", "&Сохранить", s->standardIcon(QStyle::SP_DialogSaveButton));
    saveAction->setShortcut(QKeySequence::Save);
    saveInputAction = makeAction("saveInputAction", "Сохранить &как...");
    saveInputAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    calculateAction =
        makeAction("calculateAction", "&Рассчитать", s->standardIcon(QStyle::SP_MediaPlay));
    calculateAction->setShortcut(QKeySequence(Qt::Key_F9));
    diagramsAction = makeAction("diagramsAction", "&Диаграммы");
    // Nothing has been calculated yet; showResultsState enables the action once the document has a
    // cylinder to draw.
    diagramsAction->setEnabled(false);
    sweepAction = makeAction("sweepAction", "&Характеристики...");
    diagnosisAction = makeAction("diagnosisAction", "Диа&гностика проточной части...");
    saveResultsAction = makeAction("saveResultsAction", "&Расчётные данные");
    saveTablesAction = makeAction("saveTablesAction", "&Таблицы...");
    reportTitleAction = makeAction("reportTitleAction", "&Титульный лист отчёта...");
    reportPdfAction =
        makeAction("reportPdfAction", "Отчёт &PDF...", s->standardIcon(QStyle::SP_FileIcon));
    printAction =
        makeAction("printAction", "&Печать...", s->standardIcon(QStyle::SP_FileDialogContentsView));
    printAction->setShortcut(QKeySequence::Print);
    fontAction = makeAction("fontAction", "&Шрифт", s->standardIcon(QStyle::SP_FileDialogInfoView));
    exitAction = makeAction("exitAction", "&Выход", s->standardIcon(QStyle::SP_DialogCloseButton));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    fileMenu->addAction(openAction);
    fileMenu->addAction(importAction);
    fileMenu->addAction(saveAction);
    fileMenu->addAction(saveInputAction);
    fileMenu->addSeparator();
    fileMenu->addAction(calculateAction);
    fileMenu->addAction(diagramsAction);
    fileMenu->addAction(sweepAction);
    fileMenu->addAction(diagnosisAction);
    fileMenu->addSeparator();
    QMenu* saveMenu =
        fileMenu->addMenu(s->standardIcon(QStyle::SP_DialogSaveButton), "Сохранить р&езультаты");
    saveMenu->setObjectName("saveMenu");
    // A submenu's entry in its parent menu is a separate QAction. It may share the menu's name
    // because findChild also selects by type.
    saveMenu->menuAction()->setObjectName("saveMenu");
    saveMenu->addAction(saveResultsAction);
    saveMenu->addAction(saveTablesAction);
    fileMenu->addAction(reportPdfAction);
    fileMenu->addAction(printAction);
    fileMenu->addAction(reportTitleAction);
    fileMenu->addSeparator();
    fileMenu->addAction(fontAction);
    fileMenu->addAction(exitAction);

    QMenu* editMenu = menuBar()->addMenu("&Правка");
    editMenu->setObjectName("editMenu");
    // Created here because it takes the menu it belongs to; the constructor uses it as soon as
    // createMenus returns.
    editActions_ = new EditActions(this, editMenu, document_);

    QMenu* helpMenu = menuBar()->addMenu("По&мощь");
    helpMenu->setObjectName("helpMenu");
    helpAction = makeAction("helpAction", "&Справка", s->standardIcon(QStyle::SP_DialogHelpButton));
    helpAction->setShortcut(QKeySequence::HelpContents);
    // Lets the help key work while another window of the program is active, where the default
    // window context would not respond.
    helpAction->setShortcutContext(Qt::ApplicationShortcut);
    hintAction =
        makeAction("hintAction", "По&мощь", s->standardIcon(QStyle::SP_MessageBoxQuestion));
    calculatorAction =
        makeAction("calculatorAction", "&Калькулятор", s->standardIcon(QStyle::SP_ComputerIcon));
    example1Action =
        makeAction("example1Action", "Пример &1", s->standardIcon(QStyle::SP_FileIcon));
    example2Action =
        makeAction("example2Action", "Пример &2", s->standardIcon(QStyle::SP_FileIcon));
    aboutAction = makeAction("aboutAction", "О &программе",
                             s->standardIcon(QStyle::SP_MessageBoxInformation));
    helpMenu->addAction(helpAction);
    helpMenu->addAction(hintAction);
    helpMenu->addAction(calculatorAction);
    QMenu* exampleMenu = helpMenu->addMenu(s->standardIcon(QStyle::SP_DirIcon), "П&ример");
    exampleMenu->setObjectName("exampleMenu");
    exampleMenu->menuAction()->setObjectName("exampleMenu");
    exampleMenu->addAction(example1Action);
    exampleMenu->addAction(example2Action);
    helpMenu->addAction(aboutAction);

    // Opened by contextMenuEvent. Its calculate item is also attached to the stage table's own
    // pop-up in the constructor.
    windowPopupMenu = new QMenu(this);
    windowPopupMenu->setObjectName("windowPopupMenu");
    popupCalculateAction =
        makeAction("popupCalculateAction", "&Рассчитать", calculateAction->icon());
    // Copies the key so that the menu displays it. Two actions holding the same key in the
    // window's context would be ambiguous, and Qt would then trigger neither, hence the narrower
    // context set next.
    popupCalculateAction->setShortcut(calculateAction->shortcut());
    // Shown beside the item only: the window's own action carries the key.
    popupCalculateAction->setShortcutContext(Qt::WidgetShortcut);
    windowPopupMenu->addAction(popupCalculateAction);

    connect(openAction, &QAction::triggered, this, &MainWindow::open);
    connect(importAction, &QAction::triggered, this, &MainWindow::importDetailed);
    connect(calculateAction, &QAction::triggered, this, &MainWindow::calculate);
    connect(popupCalculateAction, &QAction::triggered, this, &MainWindow::calculate);
    connect(diagramsAction, &QAction::triggered, this, &MainWindow::showDiagrams);
    connect(sweepAction, &QAction::triggered, this, &MainWindow::showSweep);
    connect(diagnosisAction, &QAction::triggered, this, &MainWindow::showDiagnosis);
    connect(saveAction, &QAction::triggered, this, &MainWindow::save);
    // saveInput is virtual, and a call through a member pointer still dispatches virtually, so a
    // subclass's override runs here too.
    connect(saveInputAction, &QAction::triggered, this, &MainWindow::saveInput);
    connect(saveResultsAction, &QAction::triggered, this, &MainWindow::saveResults);
    connect(saveTablesAction, &QAction::triggered, this, &MainWindow::saveTables);
    connect(reportTitleAction, &QAction::triggered, this, &MainWindow::editReportTitle);
    connect(reportPdfAction, &QAction::triggered, this, &MainWindow::saveReportPdf);
    connect(printAction, &QAction::triggered, this, &MainWindow::printReport);
    connect(fontAction, &QAction::triggered, this, &MainWindow::chooseFont);
    // Leaves through close(), so closeEvent and its save questions apply just as for the window's
    // own close button.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(helpAction, &QAction::triggered, this, &MainWindow::showHelp);
    connect(hintAction, &QAction::triggered, this, &MainWindow::showHint);
    connect(calculatorAction, &QAction::triggered, this, &MainWindow::startCalculator);
    // The triggered signal carries no example number, so a lambda supplies it.
    connect(example1Action, &QAction::triggered, this, [this] { loadExample(1); });
    connect(example2Action, &QAction::triggered, this, [this] { loadExample(2); });
    connect(aboutAction, &QAction::triggered, this, &MainWindow::about);
}

// ---- showing the document -------------------------------------------------------------------

void MainWindow::showDocument() {
    // The full refresh: input page first, then everything derived from the results, then the title
    // with undo and redo.
    inputPage_->showDocument();
    showResultsState();
    showTitle();
}

// Brings every view of the results into line with the document. It can be called at any time after
// construction, since forms not yet made are skipped.
void MainWindow::showResultsState() {
    const ResultsState state = document_.resultsState();
    const ResultsMarking marking = resultsMarking(document_);
    const QString notice = QString::fromStdString(marking.notice);
    const TextGrid& sheet = document_.sheets().mainSheet();
    // One look per column of the main sheet, all plain at first, so columns without a marked stage
    // keep the plain look. The same vector serves both results pages.
    std::vector<SheetModel::Look> looks(static_cast<size_t>(sheet.columnCount()),
                                        SheetModel::Look::Plain);
    for (size_t k = 0; k < marking.stages.size(); ++k) {
        // The marking counts stages from 0 and the sheet from 1, so k = 0 asks for the column of
        // stage 1. A column outside the sheet is dropped, as it would index past the end of looks.
        const int column = gridColumnOfStage(sheet, static_cast<int>(k) + 1);
        if (column >= 0 && column < sheet.columnCount()) {
            looks[static_cast<size_t>(column)] = marking.stages[k];
        }
    }
    // Translates the note keys from stage numbers to grid columns. The second half of the key
    // passes through unchanged.
    auto gridNotes = [&sheet](const CellNotes& notes) {
        SheetModel::CellNotes shown;
        for (const auto& [cell, note] : notes) {
            shown[{gridColumnOfStage(sheet, cell.first), cell.second}] =
                QString::fromStdString(note);
        }
        return shown;
    };
    const SheetModel::CellNotes mainNotes = gridNotes(marking.mainNotes);
    const SheetModel::CellNotes additionalNotes = gridNotes(marking.additionalNotes);
    mainResultsPage_->showResults(notice, looks, mainNotes);
    additionalResultsPage_->showResults(notice, looks, additionalNotes);
    // Depends on there being a cylinder, not on the results being current: diagrams of older
    // results stay available, with a notice on their form.
    diagramsAction->setEnabled(document_.lastCylinder().has_value());
    if (diagrams_) {
        diagrams_->setCylinder(document_.lastCylinder());
        diagrams_->setNotice(state == ResultsState::Current ? QString() : notice);
    }
    // The command can exist before it has a form, so both are tested. The second argument is true
    // when the sweep no longer matches the document.
    if (sweep_ && sweep_->form()) {
        sweep_->form()->setNotice(QString::fromStdString(sweepNotice(document_)),
                                  !document_.sweepCurrent());
    }
    if (diagnosis_) diagnosis_->refresh();
}

// Refreshes the title and the modified mark without touching the pages, which makes it enough
// after a save.
void MainWindow::showTitle() {
    const std::filesystem::path& file = document_.inputFile();
    const QString name = file.empty()
                             ? QString("Без имени")
                             : QFileInfo(QString::fromStdU16String(file.u16string())).fileName();
    // Qt replaces "[*]" with its modified mark, or with nothing, according to setWindowModified. A
    // changed file a.iqx typically shows as "a.iqx* — " and the program title.
    setWindowTitle(name + "[*] — " + texts::kProgramTitle);
    setWindowModified(document_.isModified());
    editActions_->update();  // undo and redo follow the input's history
}

// ---- events -------------------------------------------------------------------------------

void MainWindow::closeEvent(QCloseEvent* event) {
    // maybeClose may save files and ask questions. On a refusal the event is ignored and the other
    // windows stay open as well.
    if (!maybeClose()) {
        event->ignore();
        return;
    }
    aboutDialog_->close();
    hintDialog_->close();
    // Null until showHelp has run once.
    if (help_) help_->close();
    event->accept();
}

// Reached by right clicks that the widget under the pointer did not handle itself. Global
// coordinates are needed because a menu is placed on the screen, not in the window.
void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    windowPopupMenu->exec(event->globalPos());
}

}  // namespace offdesign
