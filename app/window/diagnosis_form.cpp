/*
 * Takes measurements in a grid, has a runner fit area changes to them, and shows the answer as
 * pictures and tables. A calculation builds a job from the document and the controls and starts
 * the runner; when that finishes, the answer goes into the document, and the pages are filled from
 * there, not from the runner. The document is the shared state: measurements, their file and the
 * last answer, from which the notice and the greying of the pages are derived. Commands that use
 * the measurements commit the open cell editor first, and pictures and tables are saved only from
 * a current answer without an error.
 */
#include "app/window/diagnosis_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "app/window/chart_view.h"
#include "app/window/decimal_spin_box.h"
#include "app/window/measurement_grid.h"
#include "app/window/notice_bar.h"
#include "app/window/sheet_model.h"
#include "app/window/user_dialogs.h"
#include "charts/chart_painting.h"
#include "files/text_file_io.h"
#include "session/results_notice.h"
#include "sheets/diagnosis_charts.h"
#include "sheets/diagnosis_tables.h"
#include "sheets/sheet_csv.h"
#include "sheets/table_workbooks.h"

namespace offdesign {
namespace {

constexpr const char* kTitle = "Диагностика проточной части";

// Passing UTF-16 keeps Cyrillic names whole; a narrow string would be read in the system's code
// page on Windows.
std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdU16String());
}

// The table is made without a parent, so the caller must put it into a layout, splitter or tab,
// which then owns it. The model is only referred to and has to be owned elsewhere; here the form
// is its parent.
QTableView* readOnlyTable(SheetModel* model, const char* name) {
    auto* table = new QTableView;
    table->setObjectName(name);
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    return table;
}

// A table or list whose answer no longer belongs to the measurements and the input: grey on grey,
// as the stale results sheets.
void washOut(QWidget* widget, bool faded) {
    // The colours to return to come from the application's palette for this kind of widget, not
    // from the widget's own, which may be grey from an earlier call. Repeated calls with the same
    // flag therefore change nothing, and switching the fading off restores the plain colours.
    const QPalette plain = QApplication::palette(widget);
    QPalette palette = widget->palette();
    // Both roles are set because the function serves two kinds of widget: a list draws its items
    // with Text, a label with WindowText.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        palette.setColor(role, faded ? kFadedText : plain.color(role));
    }
    palette.setColor(QPalette::Base, faded ? kFadedGround : plain.color(QPalette::Base));
    widget->setPalette(palette);
}

// What an answer's page shows before there is an answer.
void paintPlaceholder(Canvas& canvas, const Rect& area) {
    paintMessage(canvas, area,
                 "Введите измерения в таблицу слева (или откройте файл измерений) и нажмите "
                 "«Рассчитать»");
}

}  // namespace

// ---- the runner -----------------------------------------------------------------------------

bool DiagnosisRunner::start(DiagnosisJob job, unsigned threadCount) {
    // Refused before job_ is touched, so that job() still names the job of the fit under way when
    // fitFinished() asks for it.
    if (isRunning()) return false;
    job_ = std::move(job);
    // The work writes into this holder, and only the second function moves it into result_, so a
    // half-made answer is never seen there. Both functions share ownership, which keeps the holder
    // alive whichever of them is released first. The work also has its own copy of the job and
    // does not read job_.
    auto pending = std::make_shared<Diagnosis>();
    return startWork(
        [job = job_, threadCount, pending](const std::atomic<bool>& cancel, const Report& report) {
            *pending =
                runDiagnosisJob(job, threadCount, cancel,
                                [&report](const DiagnosisProgress& p) { report(p.step, p.runs); });
        },
        [this, pending] { result_ = std::move(*pending); });
}

// ---- the window -----------------------------------------------------------------------------

DiagnosisForm::DiagnosisForm(UserDialogs& dialogs, Document& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      dialogs_(dialogs),
      document_(document),
      runner_(new DiagnosisRunner(this)),
      notice_(new NoticeBar) {
    setObjectName("DiagnosisForm");
    setWindowTitle(kTitle);
    resize(1180, 780);
    // Connected once for every fit of this window; the connections to a progress dialog are made
    // anew for each fit in calculate().
    connect(runner_, &DiagnosisRunner::finished, this, &DiagnosisForm::fitFinished);

    // The measurements and what the fit takes from them.
    auto* open = new QPushButton("Открыть измерения...");
    open->setObjectName("OpenMeasurements");
    auto* save = new QPushButton("Сохранить измерения...");
    save->setObjectName("SaveMeasurements");
    connect(open, &QPushButton::clicked, this, &DiagnosisForm::openMeasurements);
    connect(save, &QPushButton::clicked, this, &DiagnosisForm::saveMeasurements);
    pressureSigma = new DecimalSpinBox;
    pressureSigma->setObjectName("PressureSigma");
    pressureSigma->setRange(0.001, 10);
    pressureSigma->setDecimals(3);
    pressureSigma->setSingleStep(0.05);
    pressureSigma->setValue(0.1);
    pressureSigma->setToolTip("Погрешность датчиков давления, % от показания");
    enthalpySigma = new DecimalSpinBox;
    enthalpySigma->setObjectName("EnthalpySigma");
    enthalpySigma->setRange(0.01, 100);
    enthalpySigma->setDecimals(2);
    enthalpySigma->setValue(1);
    enthalpySigma->setToolTip("Погрешность энтальпии i0 перед первой ступенью, кДж/кг");
    temperatureSigma = new DecimalSpinBox;
    temperatureSigma->setObjectName("TemperatureSigma");
    temperatureSigma->setRange(0.01, 50);
    temperatureSigma->setDecimals(2);
    temperatureSigma->setSingleStep(0.1);
    // This value and the area limit below are read from default-constructed settings, so the
    // fields start at whatever the calculation's own defaults are.
    temperatureSigma->setValue(ModelSettings{}.temperatureSigma);
    temperatureSigma->setToolTip(
        "Погрешность термометров (t0 перед ступенями, tk за последней), К");
    limitPercent = new DecimalSpinBox;
    limitPercent->setObjectName("AreaLimit");
    limitPercent->setRange(0.1, 50);
    limitPercent->setDecimals(1);
    limitPercent->setValue(DiagnosisOptions{}.limitPercent);
    limitPercent->setToolTip(
        "Изменение площади, дату которого предсказывает тренд отмеченной ступени, %");
    exact = new QCheckBox("Точный расчёт");
    exact->setObjectName("ExactDiagnosis");
    exact->setToolTip("Каждый расчёт — с начальными приближениями метода (медленнее)");
    calculateButton = new QPushButton("Рассчитать");
    calculateButton->setObjectName("CalculateDiagnosis");
    calculateButton->setDefault(true);
    // The lambda drops the button's checked flag. Connected directly, the flag would arrive as the
    // thread count.
    connect(calculateButton, &QPushButton::clicked, this, [this] { calculate(); });

    // Two rows, so that the window fits a small screen at a large scale with "Рассчитать" in
    // view: the files and the command, then what the fit takes.
    auto* tools = new QVBoxLayout;
    auto* files = new QHBoxLayout;
    files->addWidget(open);
    files->addWidget(save);
    files->addStretch(1);
    files->addWidget(calculateButton);
    tools->addLayout(files);
    auto* settings = new QHBoxLayout;
    tools->addLayout(settings);
    settings->addWidget(new QLabel("σ давлений, %:"));
    settings->addWidget(pressureSigma);
    settings->addWidget(new QLabel("σ i0, кДж/кг:"));
    settings->addWidget(enthalpySigma);
    settings->addWidget(new QLabel("σ t, К:"));
    settings->addWidget(temperatureSigma);
    settings->addWidget(new QLabel("Предел ΔF, %:"));
    settings->addWidget(limitPercent);
    settings->addWidget(exact);
    settings->addStretch(1);

    // The callback lets a change in the grid renew the notice and the greying. It reaches widgets
    // that are created further down, so nothing may trigger it before the constructor has made
    // them all.
    gridModel_ = new MeasurementModel(
        document_, [this] { showNotice(); }, this);
    grid_ = new MeasurementGrid(gridModel_);
    grid_->setObjectName("MeasurementGrid");
    gridTitle_ = new QLabel;
    gridTitle_->setObjectName("MeasurementTitle");
    gridTitle_->setWordWrap(true);
    auto* gridPanel = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(gridTitle_);
    gridLayout->addWidget(grid_, 1);

    // The answer.
    pages_ = new QTabWidget;
    pages_->setObjectName("DiagnosisPages");
    areaView_ = new ChartView;
    pressureView_ = new ChartView;
    pages_->addTab(areaView_, "Площади");
    pages_->addTab(pressureView_, "Давления");
    stageModel_ = new SheetModel(stageTexts_, {}, this);
    loadModel_ = new SheetModel(loadTexts_, {}, this);
    stageTable_ = readOnlyTable(stageModel_, "DiagnosisStages");
    loadTable_ = readOnlyTable(loadModel_, "DiagnosisLoads");
    summary_ = new QLabel;
    summary_->setObjectName("DiagnosisSummary");
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* tablePage = new QWidget;
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(summary_);
    tableLayout->addWidget(stageTable_, 1);
    pages_->addTab(tablePage, "Таблица");
    pages_->addTab(loadTable_, "Измерено и рассчитано");
    // The machine's history: the changes of every dated test with their trends above, the
    // table of the rates, limit dates and patterns below.
    historyView_ = new ChartView;
    historyView_->setObjectName("HistoryView");
    trendModel_ = new SheetModel(trendTexts_, {}, this);
    trendTable_ = readOnlyTable(trendModel_, "DiagnosisTrends");
    trendTable_->setWordWrap(false);
    auto* historyPage = new QSplitter(Qt::Vertical);
    historyPage->setObjectName("HistoryPage");
    historyPage->addWidget(historyView_);
    historyPage->addWidget(trendTable_);
    // The picture takes three quarters of any height gained when the window grows, the table one
    // quarter.
    historyPage->setStretchFactor(0, 3);
    historyPage->setStretchFactor(1, 1);
    // Room for the table of a cylinder of six stages without a scroll bar.
    historyPage->setSizes({430, 190});
    pages_->addTab(historyPage, "Динамика");
    auto* warningsTitle = new QLabel("Предупреждения:");
    warningsTitle_ = warningsTitle;
    warnings_ = new QListWidget;
    warnings_->setObjectName("DiagnosisWarnings");
    warnings_->setMaximumHeight(110);
    warnings_->setWordWrap(true);
    auto* answerPanel = new QWidget;
    auto* answerLayout = new QVBoxLayout(answerPanel);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    answerLayout->addWidget(notice_);
    answerLayout->addWidget(pages_, 1);
    answerLayout->addWidget(warningsTitle);
    answerLayout->addWidget(warnings_);
    warningsTitle->setVisible(false);
    warnings_->setVisible(false);
    // All three pictures need a paint function from the start: a view without one would show plain
    // white instead of the instruction.
    areaView_->setPainter(paintPlaceholder);
    pressureView_->setPainter(paintPlaceholder);
    historyView_->setPainter(paintPlaceholder);

    auto* splitter = new QSplitter;
    splitter->addWidget(gridPanel);
    splitter->addWidget(answerPanel);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({430, 750});

    auto* savePng = new QPushButton("Сохранить PNG...");
    savePng->setObjectName("SaveDiagnosisPng");
    auto* saveCsv = new QPushButton("Сохранить таблицы...");
    saveCsv->setObjectName("SaveDiagnosisCsv");
    connect(savePng, &QPushButton::clicked, this, &DiagnosisForm::saveCurrentAsPng);
    connect(saveCsv, &QPushButton::clicked, this, &DiagnosisForm::saveTables);
    // Saving a picture is possible only on pages that hold one, so the button is disabled on the
    // two table pages. The first page is a picture and the button starts enabled, so no initial
    // call is needed.
    connect(pages_, &QTabWidget::currentChanged, savePng,
            [this, savePng](int page) { savePng->setEnabled(pictureOn(page) != nullptr); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveCsv);
    buttons->addStretch(1);
    buttons->addWidget(savePng);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // Has to come last, since it writes to the title, the notice, the views and the models made
    // above.
    refresh();
}

// Brings the grid and the notice in line with the document after a change made outside the grid,
// such as an opened file or an accepted answer. It does not refill the answer's pages; that is the
// work of showAnswer().
void DiagnosisForm::refresh() {
    gridModel_->sync();
    showNotice();
}

void DiagnosisForm::showNotice() {
    const std::filesystem::path& file = document_.measurementFile();
    gridTitle_->setText(
        (file.empty()
             ? QString("Измерения")
             : "Измерения: " + QFileInfo(QString::fromStdU16String(file.u16string())).fileName()) +
        " (столбец — нагрузка; пустая ячейка — не измерено)");
    // The text alone decides about the greying: the bar's message and the grey pages come and go
    // together, with no separate flag to keep in step.
    const QString notice = QString::fromStdString(diagnosisNotice(document_));
    notice_->setNotice(notice);
    // Every page of the answer, not only its pictures: a table read off a stale answer is as
    // wrong as a bar.
    const bool faded = !notice.isEmpty();
    areaView_->setFaded(faded);
    pressureView_->setFaded(faded);
    historyView_->setFaded(faded);
    trendModel_->setFaded(faded);
    stageModel_->setFaded(faded);
    loadModel_->setFaded(faded);
    washOut(summary_, faded);
    washOut(warnings_, faded);
}

// True means only that the fit has started; the answer arrives later in fitFinished(). False means
// that a fit is already running, that the input was refused with a message, or that the runner did
// not start.
bool DiagnosisForm::calculate(unsigned threadCount) {
    // This also covers the time after "Отмена", when Qt has already hidden the dialog but the
    // runner may not have stopped yet.
    if (runner_->isRunning()) return false;
    // A number still in the cell's editor has not reached the document, and the job below is built
    // from the document.
    grid_->commitPendingEdit();
    ModelSettings sigmas;
    sigmas.pressureSigmaPercent = pressureSigma->value();
    sigmas.enthalpySigma = enthalpySigma->value();
    sigmas.temperatureSigma = temperatureSigma->value();
    DiagnosisJobMade made =
        diagnosisJob(document_, sigmas, exact->isChecked() ? SweepMethod::Exact : SweepMethod::Warm,
                     LoadPlaces::LoadNumbers);
    if (!made.job) {
        dialogs_.showError(this, kTitle, QString::fromStdString(made.refusal.message));
        // The user mends the cell the message names: it is the current one now.
        if (made.badLoad && made.badHeading) {
            // One cell is found only from both the load and the heading. A refusal that names no
            // cell, or one the grid cannot find, leaves the current cell where it was.
            const QModelIndex bad = gridModel_->indexOf(*made.badHeading, *made.badLoad);
            if (bad.isValid()) {
                grid_->setFocus(Qt::OtherFocusReason);
                grid_->setCurrentIndex(bad);
                grid_->scrollTo(bad);
            }
        }
        return false;
    }
    // The limit is not among the arguments of diagnosisJob(), so it is put into the finished job
    // here. The job carries its own value, and later changes of the field do not touch a running
    // fit.
    made.job->options.limitPercent = limitPercent->value();
    // Normally null here, because fitFinished() clears it, and deleting null does nothing. A
    // dialog left by a start that was refused goes now, together with its connections.
    delete progress_;
    // Window-modal: the measurements cannot change under a running fit. The fit's steps have no
    // known count; the label counts them and the runs.
    progress_ = new QProgressDialog("Подбор площадей...", "Отмена", 0, 0, this);
    progress_->setObjectName("diagnosisProgress");
    progress_->setWindowTitle(kTitle);
    progress_->setMinimumWidth(460);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    // With closing and resetting switched off, the dialog does not end itself on reaching a
    // maximum; fitFinished() takes it down, whatever the outcome.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, runner_, &DiagnosisRunner::cancel);
    // The dialog is the receiver of this connection, so deleting it also ends the connection, and
    // the captured pointer is not used afterwards.
    connect(runner_, &DiagnosisRunner::progressed, progress_,
            [progress = progress_](int step, int runs) {
                progress->setLabelText("Подбор площадей: шаг " + QString::number(step) +
                                       ", расчётов " + QString::number(runs));
            });
    return runner_->start(std::move(*made.job), threadCount);
}

// The order matters: the answer enters the document first, the pages are then filled from it,
// refresh() decides whether they are grey, and the error box comes last, over a window that
// already shows the new state.
void DiagnosisForm::fitFinished() {
    if (progress_) {
        progress_->hide();
        // Hidden at once but freed only when control is back in the event loop. The pointer is
        // cleared so that the next calculate() does not delete the same dialog again.
        progress_->deleteLater();
        progress_ = nullptr;
    }
    // The answer is handed over with the job it was calculated from, not with the present contents
    // of the grid.
    const CommandOutcome outcome =
        acceptDiagnosis(document_, runner_->job(), runner_->takeResult());
    showAnswer();
    refresh();
    // A cancelled fit needs no error box: the user asked for it.
    if (!outcome.done() && outcome.errorKind != ErrorKind::Cancelled) {
        dialogs_.showError(this, kTitle, QString::fromStdString(outcome.message));
    }
}

// Refills every page from the document's last diagnosis. It leaves the greying alone, so refresh()
// has to follow, as it does in fitFinished().
void DiagnosisForm::showAnswer() {
    const auto& last = document_.lastDiagnosis();
    // A missing answer and one that ended in an error are treated alike: every page is emptied, so
    // nothing of an earlier answer stays beside the placeholder.
    if (!last || last->result.error) {
        areaView_->setPainter(paintPlaceholder);
        pressureView_->setPainter(paintPlaceholder);
        historyView_->setPainter(paintPlaceholder);
        stageTexts_ = TextGrid(1, 1);
        loadTexts_ = TextGrid(1, 1);
        trendTexts_ = TextGrid(1, 1);
        stageModel_->setGrid(stageTexts_);
        loadModel_->setGrid(loadTexts_);
        trendModel_->setGrid(trendTexts_);
        summary_->clear();
        warnings_->clear();
        warnings_->hide();
        warningsTitle_->hide();
        return;
    }
    const Diagnosis& d = last->result;
    const char decimalSeparator = document_.decimalSeparator();
    // The chart is computed here once and captured by value, as is the separator. Later repaints
    // and saves then do not read the document, whose answer may have been replaced by that time.
    areaView_->setPainter(
        [chart = areaChangeChart(d), decimalSeparator](Canvas& canvas, const Rect& r) {
            paintAreaChanges(canvas, r, chart, decimalSeparator);
        });
    pressureView_->setPainter(
        [chart = pressureChart(d, decimalSeparator), decimalSeparator](
            Canvas& canvas, const Rect& r) { paintLineChart(canvas, r, chart, decimalSeparator); });
    // A trend needs at least two tests. With one, the page explains how to get more instead of
    // drawing an empty chart; the table of trends below it is still filled.
    if (d.tests.size() > 1) {
        historyView_->setPainter([charts = historyCharts(d, decimalSeparator), decimalSeparator](
                                     Canvas& canvas, const Rect& r) {
            paintHistory(canvas, r, charts, decimalSeparator);
        });
    } else {
        historyView_->setPainter([](Canvas& canvas, const Rect& r) {
            paintMessage(canvas, r,
                         "Динамика видна по нескольким испытаниям: задайте столбец «Дата» — "
                         "строки одного дня считаются нагрузками одного испытания.");
        });
    }
    stageTexts_ = diagnosisStageTable(d, decimalSeparator);
    loadTexts_ = diagnosisLoadTable(d, decimalSeparator);
    trendTexts_ = diagnosisTrendTable(d, decimalSeparator);
    stageModel_->setGrid(stageTexts_);
    loadModel_->setGrid(loadTexts_);
    trendModel_->setGrid(trendTexts_);
    // Sizes are measured from the cells' texts, so this has to follow setGrid().
    trendTable_->resizeColumnsToContents();
    trendTable_->resizeRowsToContents();
    // The rows' own factors have columns only where a gap pressure separated them.
    for (int c = 0; c < stageTexts_.columnCount(); ++c) {
        // Row 0 is left out of the test, so a column with text only there is hidden. The call
        // below is made for filled columns too; otherwise a column hidden for one answer would
        // stay hidden for the next.
        bool empty = true;
        for (int r = 1; r < stageTexts_.rowCount(); ++r)
            empty = empty && stageTexts_.cell(c, r).empty();
        stageTable_->setColumnHidden(c, empty);
    }
    stageTable_->resizeColumnsToContents();
    loadTable_->resizeColumnsToContents();
    // Trimming removes the joining line break when either of the two texts is empty.
    summary_->setText(QString::fromStdString(diagnosisOverview(d, decimalSeparator) + "\n" +
                                             diagnosisSummary(d, decimalSeparator))
                          .trimmed());
    // The list is emptied first, or the warnings of successive answers would pile up.
    warnings_->clear();
    for (const std::string& warning : d.warnings) {
        warnings_->addItem(QString::fromStdString(warning));
    }
    warnings_->setVisible(!d.warnings.empty());
    warningsTitle_->setVisible(!d.warnings.empty());
}

// True tells the caller that the measurements may now be replaced or dropped: nothing was unsaved,
// the save succeeded, or the user gave the changes up. False means stop: the question was
// cancelled, or the save failed or was abandoned in its file dialog.
bool DiagnosisForm::maybeSaveMeasurements() {
    // Committed before the test below, so that a number still being typed counts as a change.
    grid_->commitPendingEdit();
    if (!document_.measurementsModified()) return true;
    const std::filesystem::path& file = document_.measurementFile();
    const QString details =
        file.empty() ? QString(
                           "Измерения диагностики проточной части не сохранены в файл. Если их не "
                           "сохранить, они будут потеряны.")
                     : QString(
                           "Измерения «%1» изменены после последнего сохранения. Если их не "
                           "сохранить, изменения будут потеряны.")
                           .arg(QString::fromStdU16String(file.filename().u16string()));
    switch (dialogs_.askSaveChanges(this, kTitle, "Сохранить измерения?", details)) {
        case UserDialogs::SaveChoice::Save:
            // The outcome of the save is passed on, so closing the file dialog without a name also
            // stops the caller and loses nothing.
            return saveMeasurements();
        case UserDialogs::SaveChoice::Discard:
            return true;
        case UserDialogs::SaveChoice::Cancel:
            break;
    }
    return false;
}

bool DiagnosisForm::openMeasurements() {
    if (!maybeSaveMeasurements()) return false;
    const QString name =
        dialogs_.openFileName(this, "Открыть измерения", "Измерения (*.csv *.xlsx);;Все файлы (*)");
    if (name.isEmpty()) return false;
    const CommandOutcome outcome = openMeasurementFile(document_, pathOf(name));
    if (!outcome.done()) {
        dialogs_.showError(this, kTitle, QString::fromStdString(outcome.message));
        return false;
    }
    // The previous answer's pages stay filled; the notice worked out here tells whether they still
    // belong to the measurements and greys them if not.
    refresh();
    return true;
}

// Asks for a name on every save, even when the measurements already have a file. The format is
// CSV, also for measurements that were opened from a workbook.
bool DiagnosisForm::saveMeasurements() {
    grid_->commitPendingEdit();
    const QString name =
        dialogs_.saveFileName(this, "Сохранить измерения", "Измерения CSV (*.csv)");
    if (name.isEmpty()) return false;
    const CommandOutcome outcome = saveMeasurementFile(document_, pathOf(withSuffix(name, "csv")));
    if (!outcome.done()) {
        dialogs_.showError(this, "Ошибка", QString::fromStdString(outcome.message));
        return false;
    }
    return true;
}

// True means refused, with the reason already shown, so callers just return. False guarantees that
// an answer exists, has no error and is current; saveTables() relies on this when it reads the
// answer without a test of its own.
bool DiagnosisForm::refusedAsStale() {
    const auto& last = document_.lastDiagnosis();
    if (!last || last->result.error) {
        dialogs_.showError(this, kTitle, "Диагностика не выполнена — нажмите «Рассчитать»");
        return true;
    }
    if (document_.diagnosisCurrent()) return false;
    // The same text as in the notice bar, so the box and the bar give one reason.
    dialogs_.showError(this, kTitle, QString::fromStdString(diagnosisNotice(document_)));
    return true;
}

// A view may be the page itself, as with areas and pressures, or lie deeper, as the history
// picture does inside its splitter; hence the ancestor test. Table pages give null, and so does
// index -1, for which the tab widget returns no page.
ChartView* DiagnosisForm::pictureOn(int page) const {
    const QWidget* shown = pages_->widget(page);
    for (ChartView* view : {areaView_, pressureView_, historyView_}) {
        if (shown != nullptr && (shown == view || shown->isAncestorOf(view))) return view;
    }
    return nullptr;
}

bool DiagnosisForm::saveCurrentAsPng() {
    ChartView* view = pictureOn(pages_->currentIndex());
    // The page is tested first, so that a page without a picture gives no message. Both tests come
    // before the file dialog: the user is not asked for a name that could not be used.
    if (view == nullptr || refusedAsStale()) return false;
    const QString name = dialogs_.saveFileName(this, "Сохранить рисунок", "Рисунок PNG (*.png)");
    if (name.isEmpty()) return false;
    const QString file = withSuffix(name, "png");
    // No size is passed, so the file takes the view's present size, raised to at least 640 by 480.
    const auto error = view->save(file, PictureFormat::Png);
    if (error) dialogs_.showError(this, "Ошибка", *error);
    return !error;
}

bool DiagnosisForm::saveTables() {
    if (refusedAsStale()) return false;
    const QString name =
        dialogs_.saveFileName(this, "Сохранить таблицы диагностики", kTableFilters);
    if (name.isEmpty()) return false;
    const Diagnosis& d = document_.lastDiagnosis()->result;
    const char decimalSeparator = document_.decimalSeparator();
    std::optional<std::string> error;
    // The name decides the format: one that isCsvName() does not accept is written as a workbook.
    if (isCsvName(name)) {
        error = files::writeFileAtomically(pathOf(withSuffix(name, "csv")),
                                           diagnosisCsv(d, decimalSeparator));
    } else {
        const xlsx::WorkbookBytes workbook = diagnosisWorkbook(d, decimalSeparator);
        // A workbook that could not be built is not written, so a file already under that name is
        // left as it was. Its error takes the same way to the user as a failed write.
        error = workbook.error
                    ? workbook.error
                    : files::writeFileAtomically(pathOf(withSuffix(name, "xlsx")), workbook.bytes);
    }
    if (error) dialogs_.showError(this, "Ошибка", QString::fromStdString(*error));
    return !error;
}

}  // namespace offdesign
