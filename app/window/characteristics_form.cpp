/*
 * Asks for ranges of G/G0 and n, calculates the resulting modes on a worker thread and draws the
 * result as charts that can be saved. The command ties the steps together: the dialog yields the
 * modes, the runner sweeps them while a progress dialog listens, and the finished signal brings
 * the result to a window that is kept for later sweeps. The worker writes only into a pending
 * result, which the owning thread takes over after joining it. One sweep runs at a time, and a
 * cancelled one still ends through the same finished path.
 */
#include "app/window/characteristics_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/window/chart_view.h"
#include "app/window/user_dialogs.h"
#include "app/window/window_placement.h"
#include "calc/number_text.h"
#include "charts/chart_painting.h"

namespace offdesign {
namespace {

// Returns the box without a parent; the layout it is added to hands it to the dialog. The arrows
// step by 10^-2 at the finest, so a box with 3 decimals moves by 0.01 while 0.001 can still be
// typed.
QDoubleSpinBox* spinBox(const char* name, double low, double high, double value, int decimals) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    // Set before the value, because the box rounds a value to the decimals in force: at the
    // default of 2, a speed of 49.995 would lose its last digit.
    box->setDecimals(decimals);
    box->setSingleStep(std::pow(10.0, -std::min(decimals, 2)));
    box->setValue(value);
    return box;
}

// Appends the suffix unless the name already ends in it, in either case: "power.PNG" stays as it
// is for png, while "power.svg" becomes "power.svg.png".
QString fixedFileName(QString name, const QString& suffix) {
    if (QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0) name += "." + suffix;
    return name;
}

}  // namespace

// ---- the dialog -----------------------------------------------------------------------------

CharacteristicsDialog::CharacteristicsDialog(double speed, QWidget* parent) : QDialog(parent) {
    setObjectName("CharacteristicsDialog");
    setWindowTitle("Характеристики");
    // A speed that is NaN, infinite or not positive gives no range to propose, so the fixed 45 to
    // 55 by 5 is used. These are also the numbers a speed of 50 leads to: 0.9, 1.1 and 0.1 of it.
    const bool knownSpeed = std::isfinite(speed) && speed > 0;
    flowFrom = spinBox("FlowFrom", 0, 10, 0.3, 3);
    flowTo = spinBox("FlowTo", 0, 10, 1.2, 3);
    flowStep = spinBox("FlowStep", -10, 10, 0.1, 3);
    speedRange = new QCheckBox("Менять частоту вращения n, 1/с");
    speedRange->setObjectName("SpeedRange");
    speedFrom = spinBox("SpeedFrom", 0, 1000, knownSpeed ? speed * 0.9 : 45, 3);
    speedTo = spinBox("SpeedTo", 0, 1000, knownSpeed ? speed * 1.1 : 55, 3);
    speedStep = spinBox("SpeedStep", -1000, 1000, knownSpeed ? speed * 0.1 : 5, 3);
    // Matches the unchecked box at the start; the toggled signal fires only on a change, so it
    // would not do this by itself.
    for (QDoubleSpinBox* box : {speedFrom, speedTo, speedStep}) box->setEnabled(false);
    connect(speedRange, &QCheckBox::toggled, this, [this](bool on) {
        for (QDoubleSpinBox* box : {speedFrom, speedTo, speedStep}) box->setEnabled(on);
    });

    auto* ranges = new QGridLayout;
    ranges->addWidget(new QLabel("от"), 0, 1);
    ranges->addWidget(new QLabel("до"), 0, 2);
    ranges->addWidget(new QLabel("шаг"), 0, 3);
    ranges->addWidget(new QLabel("G/G0"), 1, 0);
    ranges->addWidget(flowFrom, 1, 1);
    ranges->addWidget(flowTo, 1, 2);
    ranges->addWidget(flowStep, 1, 3);
    ranges->addWidget(speedRange, 2, 0, 1, 4);
    ranges->addWidget(new QLabel("n, 1/с"), 3, 0);
    ranges->addWidget(speedFrom, 3, 1);
    ranges->addWidget(speedTo, 3, 2);
    ranges->addWidget(speedStep, 3, 3);

    problem = new QLabel;
    problem->setObjectName("RangeProblem");
    problem->setStyleSheet("color: #b00000");
    problem->setWordWrap(true);
    problem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("Рассчитать");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &CharacteristicsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CharacteristicsDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ranges);
    layout->addWidget(problem);
    layout->addWidget(buttons);
}

// Closes the dialog only when all ranges are usable. Each refusal shows its reason in the red line
// and returns before QDialog::accept(), so the dialog stays open with the entered values and
// modes_ is left untouched.
void CharacteristicsDialog::accept() {
    auto refuse = [this](const QString& what, const std::string& why) {
        problem->setText(what + ": " + QString::fromStdString(why));
        problem->show();
    };
    const RangeValues flows = rangeValues(flowFrom->value(), flowTo->value(), flowStep->value());
    if (flows.error) return refuse("G/G0", *flows.error);
    std::vector<double> speeds;
    if (speedRange->isChecked()) {
        const RangeValues range =
            rangeValues(speedFrom->value(), speedTo->value(), speedStep->value());
        if (range.error) return refuse("n", *range.error);
        speeds = range.values;
    }
    // An unchecked speed range leaves no speeds but still means one mode for each flow, so it
    // counts as 1; a factor of 0 would let any number of flows through. Ten flows with three
    // speeds make 30 modes.
    if (flows.values.size() * std::max<size_t>(speeds.size(), 1) > kMaxSweepModes) {
        return refuse("Режимы", "больше " + std::to_string(kMaxSweepModes) + " режимов");
    }
    modes_ = sweepModes(flows.values, speeds);
    problem->hide();
    QDialog::accept();
}

// ---- the runner -----------------------------------------------------------------------------

SweepRunner::SweepRunner(QObject* parent) : QObject(parent) {}

// The worker uses this object's cancel flag and posts calls to it, so it must have ended before
// the members go. Destruction therefore waits until runSweep returns.
SweepRunner::~SweepRunner() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

// Returns false and changes nothing while a sweep is running. Otherwise it returns at once, and
// the result is ready when finished() is emitted.
bool SweepRunner::start(const InputDataSet& input, std::vector<OperatingMode> modes,
                        unsigned threadCount) {
    if (running_) return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (worker_.joinable()) worker_.join();
    running_ = true;
    cancel_ = false;
    pending_ = std::make_shared<SweepResult>();
    // The input is copied and the modes are moved into the thread, so the caller may change or
    // drop its own. The shared pointer keeps the pending result alive for the worker as well.
    worker_ = std::thread([this, input, modes = std::move(modes), threadCount, pending = pending_] {
        *pending = runSweep(input, modes, threadCount, cancel_, [this](size_t done, size_t total) {
            // Queued to the thread that owns the runner, because the slots behind progressed()
            // touch widgets, which Qt allows only on the GUI thread.
            QMetaObject::invokeMethod(
                this,
                [this, done, total] {
                    emit progressed(static_cast<int>(done), static_cast<int>(total));
                },
                Qt::QueuedConnection);
        });
        // Posted as the worker's last act, after the result has been written.
        QMetaObject::invokeMethod(this, &SweepRunner::collect, Qt::QueuedConnection);
    });
    return true;
}

// Only raises the flag: the sweep counts as running until the worker returns and collect() has
// run.
void SweepRunner::cancel() { cancel_ = true; }

void SweepRunner::collect() {
    // Joining makes the worker's writes visible here and leaves the thread object free for the
    // next start; the wait is short, as the worker has nothing left to do.
    if (worker_.joinable()) worker_.join();
    result_ = std::move(*pending_);
    pending_.reset();
    // Cleared before the signal, so that a slot of finished() may start the next sweep.
    running_ = false;
    emit finished();
}

// ---- the window -----------------------------------------------------------------------------

CharacteristicsForm::CharacteristicsForm(UserDialogs& dialogs, char decimalSeparator,
                                         QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), separator_(decimalSeparator) {
    setObjectName("CharacteristicsForm");
    setWindowTitle("Характеристики");
    resize(1000, 760);
    pages_ = new QTabWidget;
    pages_->setObjectName("CharacteristicsPages");
    const char* titles[] = {"КПД цилиндра", "Мощность цилиндра", "КПДoi ступеней"};
    for (const char* title : titles) {
        auto* view = new ChartView;
        views_.push_back(view);
        pages_->addTab(view, title);
    }
    failuresTitle_ = new QLabel("Не рассчитаны:");
    failures_ = new QListWidget;
    failures_->setObjectName("Failures");
    failures_->setMaximumHeight(110);
    failuresTitle_->hide();
    failures_->hide();

    auto* png = new QPushButton("Сохранить PNG...");
    png->setObjectName("SavePng");
    auto* svg = new QPushButton("Сохранить SVG...");
    svg->setObjectName("SaveSvg");
    connect(png, &QPushButton::clicked, this, &CharacteristicsForm::saveCurrentAsPng);
    connect(svg, &QPushButton::clicked, this, &CharacteristicsForm::saveCurrentAsSvg);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(png);
    buttons->addWidget(svg);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(failuresTitle_);
    layout->addWidget(failures_);
    layout->addLayout(buttons);
}

// Replaces the charts and the failure list of an earlier sweep. The charts array must keep the
// order of the tab titles in the constructor: index 1 is the power, under "Мощность цилиндра".
void CharacteristicsForm::setSweep(const SweepResult& sweep, double defaultSpeed) {
    charts_ = characteristicsCharts(sweep, defaultSpeed, separator_);
    const char separator = separator_;
    const LineChart* charts[] = {&charts_->efficiency, &charts_->power, &charts_->stageEfficiency};
    for (size_t i = 0; i < views_.size(); ++i) {
        // Each painter holds its own copy of the chart, so a later repaint does not depend on
        // charts_.
        views_[i]->setPainter([chart = *charts[i], separator](QPainter& p, const QRectF& area) {
            paintLineChart(p, area, chart, separator);
        });
    }
    failures_->clear();
    for (const std::string& failure : charts_->failures) {
        failures_->addItem(QString::fromStdString(failure));
    }
    failuresTitle_->setVisible(!charts_->failures.empty());
    failures_->setVisible(!charts_->failures.empty());
}

bool CharacteristicsForm::saveCurrentAsPng() { return saveCurrent(false); }
bool CharacteristicsForm::saveCurrentAsSvg() { return saveCurrent(true); }

// False covers three cases: no picture yet, no file name chosen, and a failed write. Only the last
// shows an error box.
bool CharacteristicsForm::saveCurrent(bool svg) {
    ChartView* current = view(pages_->currentIndex());
    if (!current->hasPicture()) return false;
    const QString name = dialogs_.saveFileName(this, "Сохранить характеристику",
                                               svg ? "Рисунок SVG (*.svg)" : "Рисунок PNG (*.png)");
    if (name.isEmpty()) return false;
    const QString file = fixedFileName(name, svg ? "svg" : "png");
    const bool saved = svg ? current->saveSvg(file) : current->savePng(file);
    if (!saved) dialogs_.showError(this, "Ошибка", "Не удалось записать файл " + file);
    return saved;
}

// ---- the command ----------------------------------------------------------------------------

CharacteristicsCommand::CharacteristicsCommand(UserDialogs& dialogs, char decimalSeparator,
                                               QWidget* window)
    : QObject(window),
      dialogs_(dialogs),
      separator_(decimalSeparator),
      window_(window),
      runner_(new SweepRunner(this)) {
    connect(runner_, &SweepRunner::finished, this, &CharacteristicsCommand::sweepFinished);
}

// Does nothing while a sweep runs, rather than ask for ranges that start() would refuse. An n that
// does not parse becomes NaN, for which the dialog proposes its fixed speeds.
void CharacteristicsCommand::run(const InputDataSet& input) {
    if (runner_->isRunning()) return;
    const double speed = parseReal(input.flow.n).value_or(NAN);
    CharacteristicsDialog dialog(speed, window_);
    if (dialog.exec() != QDialog::Accepted) return;
    start(input, dialog.modes());
}

bool CharacteristicsCommand::start(const InputDataSet& input, std::vector<OperatingMode> modes,
                                   unsigned threadCount) {
    if (runner_->isRunning()) return false;
    // Kept from the input that is being swept, since the charts are made only after the sweep
    // ends.
    defaultSpeed_ = parseReal(input.flow.n).value_or(NAN);
    // Counted before the modes are moved into the runner, which leaves the vector without
    // dependable contents.
    const int total = static_cast<int>(modes.size());
    delete progress_;
    // Window-modal: the sheets cannot change under a running sweep, and the dialog shows only
    // when the sweep takes more than a moment.
    progress_ = new QProgressDialog("Расчёт режимов...", "Отмена", 0, total, window_);
    progress_->setObjectName("SweepProgress");
    progress_->setWindowTitle("Характеристики");
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    // With these on, the dialog would reset and hide itself at the last mode; sweepFinished()
    // takes it down instead.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, runner_, &SweepRunner::cancel);
    // The dialog is the connection's context, so deleting it also drops the connection. The runner
    // outlives each dialog, and without this a later sweep would call into a deleted one.
    connect(runner_, &SweepRunner::progressed, progress_,
            [progress = progress_](int done, int) { progress->setValue(done); });
    return runner_->start(input, std::move(modes), threadCount);
}

// Runs after a cancelled sweep too, and then shows the result that runSweep returned.
void CharacteristicsCommand::sweepFinished() {
    if (progress_) {
        progress_->hide();
        // Deletion waits for the event loop; clearing the pointer keeps start() from deleting the
        // same dialog again.
        progress_->deleteLater();
        progress_ = nullptr;
    }
    if (!form_) form_ = new CharacteristicsForm(dialogs_, separator_, window_);
    form_->setSweep(runner_->result(), defaultSpeed_);
    showInFront(form_, window_);
    emit finished();
}

}  // namespace offdesign
