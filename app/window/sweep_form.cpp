/*
 * Asks for a set of operating modes, calculates them on a worker and shows the outcome as charts
 * and a table. SweepCommand leads: run() takes the choices from SweepDialog, start() makes them
 * into a job for SweepRunner, and sweepFinished() hands the result to the document before it fills
 * SweepForm. That order matters, because the charts and the notice are made from the document. The
 * dialog's choices outlive it in the settings, but the numbers for n and Pk come back only for the
 * data set they were chosen for.
 */
#include "app/window/sweep_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "app/window/chart_view.h"
#include "app/window/decimal_spin_box.h"
#include "app/window/main_window.h"
#include "app/window/notice_bar.h"
#include "app/window/sheet_model.h"
#include "app/window/user_dialogs.h"
#include "app/window/window_placement.h"
#include "charts/chart_painting.h"
#include "files/text_file_io.h"
#include "input/input_field_id.h"
#include "input/number_text.h"
#include "session/diagnosis_command.h"
#include "session/document.h"
#include "session/results_notice.h"
#include "sheets/mode_row.h"
#include "sheets/sheet_csv.h"
#include "sheets/sweep_csv.h"
#include "sheets/table_workbooks.h"

namespace offdesign {
namespace {

// Curves a chart shows apart: as many as its palette has colours.
constexpr size_t kReadableCurves = 10;

// The object name is also the settings key under which remember() and recall() keep the box's
// value, so renaming a box loses what was remembered for it. Range and decimals are set before the
// value, because Qt clamps and rounds a value to those in force when it is set.
QDoubleSpinBox* spinBox(const char* name, double low, double high, double value, int decimals) {
    auto* box = new DecimalSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setDecimals(decimals);
    // The arrows move by the last decimal but by no less than 0.01: one decimal gives 0.1, while
    // three or four give 0.01.
    box->setSingleStep(std::pow(10.0, -std::min(decimals, 2)));
    box->setValue(value);
    return box;
}

// The settings' group and keys of the dialog's choices.
constexpr const char* kDialogGroup = "characteristics";
constexpr const char* kHeldKey = "held";  // "inlet" or "exit"
constexpr const char* kExactKey = "exact";
constexpr const char* kSpeedRangeKey = "speedRange";
constexpr const char* kSpeedBaseKey = "speedFor";  // the data set's n the range was chosen for
constexpr const char* kPressureRangeKey = "pressureRange";
constexpr const char* kPressureBaseKey = "pressureFor";

// The same data set's n or Pk, as its texts convert: equal within rounding.
bool sameBase(double remembered, double current) {
    // The tolerance is relative: for n = 50 the two may differ by 5e-8. A NaN on either side
    // matches nothing, so a data set without a readable n or Pk does not bring back an older
    // range.
    return std::isfinite(remembered) && std::isfinite(current) &&
           std::abs(remembered - current) <= 1e-9 * std::abs(current);
}

// A missing or unreadable entry leaves the box at the default its constructor call gave it; a
// number outside the box's range is clamped by the box.
void recallValue(const QSettings& settings, const QString& key, QDoubleSpinBox* box) {
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    if (ok && std::isfinite(value)) box->setValue(value);
}

}  // namespace

// ---- the dialog -----------------------------------------------------------------------------

SweepDialog::SweepDialog(double speed, double exitPressure, QSettings* remembered, QWidget* parent)
    : QDialog(parent), speed_(speed), exitPressure_(exitPressure), remembered_(remembered) {
    setObjectName("SweepDialog");
    setWindowTitle("Характеристики");
    holdInlet = new QRadioButton("Задано состояние пара перед цилиндром (ik подбирается)");
    holdInlet->setObjectName("HoldInlet");
    holdInlet->setToolTip(
        "Для каждого режима конечная энтальпия ik подбирается так, чтобы энтальпия торможения "
        "перед первой ступенью осталась такой же, как в исходных данных");
    holdExit = new QRadioButton("ik задано");
    holdExit->setObjectName("HoldExit");
    holdExit->setToolTip("Во всех режимах — конечная энтальпия ik из исходных данных");
    holdInlet->setChecked(true);
    auto* holdBox = new QGroupBox("Что задано в режимах");
    auto* holdLayout = new QVBoxLayout(holdBox);
    // As children of one group box the two radio buttons exclude each other, so recall() needs
    // only to check holdExit for holdInlet to clear itself.
    holdLayout->addWidget(holdInlet);
    holdLayout->addWidget(holdExit);
    exact = new QCheckBox("Точный расчёт каждого режима (медленнее)");
    exact->setObjectName("ExactMethod");
    exact->setToolTip(
        "Каждый режим — отдельным расчётом от начальных приближений метода, как команда "
        "«Рассчитать». Без отметки режимы кривой считаются подряд, каждый от решения соседнего: "
        "в десятки раз быстрее, отличие не больше 5e-5");

    // NaN, zero and negative values count as unknown, and the ranges then start from fixed
    // numbers. Otherwise they are laid around the data set's own value: n = 50 gives 45 to 55 by
    // 5, and Pk = 0.04 gives 0.02 to 0.06 by 0.01.
    const bool knownSpeed = std::isfinite(speed) && speed > 0;
    const bool knownPressure = std::isfinite(exitPressure) && exitPressure > 0;
    flowFrom = spinBox("FlowFrom", 0, 10, 0.3, 3);
    flowTo = spinBox("FlowTo", 0, 10, 1.2, 3);
    // The step boxes admit zero and negative numbers too; whether from, to and step fit together
    // is judged by sweepModesOf() when the dialog is accepted.
    flowStep = spinBox("FlowStep", -10, 10, 0.1, 3);
    speedRange = new QCheckBox("Менять частоту вращения n, 1/с");
    speedRange->setObjectName("SpeedRange");
    speedFrom = spinBox("SpeedFrom", 0, 1000, knownSpeed ? speed * 0.9 : 45, 3);
    speedTo = spinBox("SpeedTo", 0, 1000, knownSpeed ? speed * 1.1 : 55, 3);
    speedStep = spinBox("SpeedStep", -1000, 1000, knownSpeed ? speed * 0.1 : 5, 3);
    // toggled is emitted only when the check mark changes, so the boxes of the unchecked range
    // have to be disabled by hand at the start.
    for (QDoubleSpinBox* box : {speedFrom, speedTo, speedStep}) box->setEnabled(false);
    connect(speedRange, &QCheckBox::toggled, this, [this](bool on) {
        for (QDoubleSpinBox* box : {speedFrom, speedTo, speedStep}) box->setEnabled(on);
    });
    pressureRange = new QCheckBox("Менять конечное давление Pk, бар");
    pressureRange->setObjectName("PressureRange");
    pressureFrom = spinBox("PressureFrom", 0, 1000, knownPressure ? exitPressure * 0.5 : 0.03, 4);
    pressureTo = spinBox("PressureTo", 0, 1000, knownPressure ? exitPressure * 1.5 : 0.06, 4);
    pressureStep =
        spinBox("PressureStep", -1000, 1000, knownPressure ? exitPressure * 0.25 : 0.01, 4);
    for (QDoubleSpinBox* box : {pressureFrom, pressureTo, pressureStep}) box->setEnabled(false);
    connect(pressureRange, &QCheckBox::toggled, this, [this](bool on) {
        for (QDoubleSpinBox* box : {pressureFrom, pressureTo, pressureStep}) box->setEnabled(on);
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
    ranges->addWidget(pressureRange, 4, 0, 1, 4);
    ranges->addWidget(new QLabel("Pk, бар"), 5, 0);
    ranges->addWidget(pressureFrom, 5, 1);
    ranges->addWidget(pressureTo, 5, 2);
    ranges->addWidget(pressureStep, 5, 3);

    problem = new QLabel;
    problem->setObjectName("RangeProblem");
    problem->setStyleSheet("color: #b00000");
    problem->setWordWrap(true);
    problem->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("Рассчитать");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    // OK leads to this class's own accept(), which can refuse the ranges and leave the dialog
    // open.
    connect(buttons, &QDialogButtonBox::accepted, this, &SweepDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SweepDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(holdBox);
    layout->addLayout(ranges);
    layout->addWidget(exact);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    // Recalled last, when the boxes exist and the toggled connections are in place: a restored
    // check mark then enables its range's boxes by itself.
    if (remembered_ != nullptr) recall(*remembered_);
}

void SweepDialog::recall(const QSettings& settings) {
    // beginGroup() is not available on const settings, so the group is put before each key by
    // hand. The paths must stay the same as those remember() writes through beginGroup().
    const QString group = QString(kDialogGroup) + "/";
    const auto key = [&group](const char* name) { return group + name; };
    // Only the text "exit" changes the choice; a missing or unknown entry leaves the inlet state
    // held.
    if (settings.value(key(kHeldKey)).toString() == "exit") holdExit->setChecked(true);
    exact->setChecked(settings.value(key(kExactKey), false).toBool());
    for (QDoubleSpinBox* box : {flowFrom, flowTo, flowStep}) {
        recallValue(settings, group + box->objectName(), box);
    }
    // The check mark comes back for any data set, the numbers only for the same n. After 40 to 60
    // was remembered for n = 50, a data set with n = 60 opens with the range still checked but
    // with its own 54 to 66.
    speedRange->setChecked(settings.value(key(kSpeedRangeKey), false).toBool());
    if (sameBase(settings.value(key(kSpeedBaseKey), NAN).toDouble(), speed_)) {
        for (QDoubleSpinBox* box : {speedFrom, speedTo, speedStep}) {
            recallValue(settings, group + box->objectName(), box);
        }
    }
    pressureRange->setChecked(settings.value(key(kPressureRangeKey), false).toBool());
    if (sameBase(settings.value(key(kPressureBaseKey), NAN).toDouble(), exitPressure_)) {
        for (QDoubleSpinBox* box : {pressureFrom, pressureTo, pressureStep}) {
            recallValue(settings, group + box->objectName(), box);
        }
    }
}

// Ranges that are unchecked are written too, so their numbers are there when the range is checked
// again. The bases speed_ and exitPressure_ must be written along with them, since recall()
// compares these before it takes the numbers.
void SweepDialog::remember(QSettings& settings) const {
    settings.beginGroup(kDialogGroup);
    settings.setValue(kHeldKey, held() == HeldState::Exit ? "exit" : "inlet");
    settings.setValue(kExactKey, exact->isChecked());
    for (const QDoubleSpinBox* box : {flowFrom, flowTo, flowStep, speedFrom, speedTo, speedStep,
                                      pressureFrom, pressureTo, pressureStep}) {
        settings.setValue(box->objectName(), box->value());
    }
    settings.setValue(kSpeedRangeKey, speedRange->isChecked());
    settings.setValue(kSpeedBaseKey, speed_);
    settings.setValue(kPressureRangeKey, pressureRange->isChecked());
    settings.setValue(kPressureBaseKey, exitPressure_);
    // The settings object belongs to the caller: left inside the group, its later keys would all
    // land under it.
    settings.endGroup();
    settings.sync();
}

// Turns the boxes into modes and closes the dialog only if that succeeds. A refusal is shown in
// the dialog, and neither modes_ nor the settings change, so what is remembered is a set of
// choices that was accepted.
void SweepDialog::accept() {
    auto range = [](const QDoubleSpinBox* from, const QDoubleSpinBox* to,
                    const QDoubleSpinBox* step) {
        return ModeRange{from->value(), to->value(), step->value()};
    };
    // A range left unchecked is passed as no value at all, not as the numbers in its disabled
    // boxes.
    std::optional<ModeRange> speeds, pressures;
    if (speedRange->isChecked()) speeds = range(speedFrom, speedTo, speedStep);
    if (pressureRange->isChecked()) pressures = range(pressureFrom, pressureTo, pressureStep);
    SweepModesMade made = sweepModesOf(range(flowFrom, flowTo, flowStep), speeds, pressures);
    if (made.refusal) {
        problem->setText(QString::fromStdString(*made.refusal));
        problem->show();
        return;
    }
    modes_ = std::move(made.modes);
    problem->hide();
    if (remembered_ != nullptr) remember(*remembered_);
    QDialog::accept();
}

HeldState SweepDialog::held() const {
    return holdExit->isChecked() ? HeldState::Exit : HeldState::Inlet;
}

SweepMethod SweepDialog::method() const {
    return exact->isChecked() ? SweepMethod::Exact : SweepMethod::Warm;
}

// ---- the runner -----------------------------------------------------------------------------

bool SweepRunner::start(SweepJob job, unsigned threadCount) {
    // Replacing job_ during a run would part it from the result to come: sweepFinished() takes the
    // job and the result from the runner as a pair.
    if (isRunning()) return false;
    job_ = std::move(job);
    // The worker reads its own copy of the job: the window may start making the next one.
    auto pending = std::make_shared<SweepResult>();
    // The first function does the sweep and writes only to pending; the second moves the outcome
    // into result_. They share pending because both outlive this call, and the worker's function
    // thus has no need to touch the runner's members.
    return startWork(
        [job = job_, threadCount, pending](const std::atomic<bool>& cancel, const Report& report) {
            *pending = runSweepJob(job, threadCount, cancel, [&report](size_t done, size_t total) {
                report(static_cast<int>(done), static_cast<int>(total));
            });
        },
        [this, pending] { result_ = std::move(*pending); });
}

// ---- the window -----------------------------------------------------------------------------

SweepForm::SweepForm(UserDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), dialogs_(dialogs), notice_(new NoticeBar) {
    // Qt::Window makes the form a window of its own although it has a parent. The parent still
    // owns it, and saveTable() reaches the document through that parent.
    setObjectName("SweepForm");
    setWindowTitle("Характеристики");
    resize(1000, 760);
    pages_ = new QTabWidget;
    pages_->setObjectName("SweepPages");
    // The order of the titles is the order of the charts array in showFamily(): page i shows chart
    // i. A chart added to one must be added to the other at the same place.
    const char* titles[] = {"КПД цилиндра",           "Мощность цилиндра", "КПДoi ступеней",
                            "Пропускная способность", "p0 ступеней",       "t0 ступеней"};
    for (const char* title : titles) {
        auto* view = new ChartView;
        views_.push_back(view);
        pages_->addTab(view, title);
    }
    // The model points at the member tableTexts_, which setCharts() refills in place. With no
    // writer given, the table takes no edits.
    tableModel_ = new SheetModel(tableTexts_, {}, this);
    table_ = new QTableView;
    table_->setObjectName("ModesTable");
    table_->setModel(tableModel_);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The table must come after all the charts. A page's index is used as its index in views_, and
    // an index of views_.size() or more means that there is no chart on the page.
    pages_->addTab(table_, "Таблица");
    failuresTitle_ = new QLabel("Не рассчитаны:");
    failures_ = new QListWidget;
    failures_->setObjectName("Failures");
    failures_->setMaximumHeight(110);
    failuresTitle_->hide();
    failures_->hide();

    savePng_ = new QPushButton("Сохранить PNG...");
    savePng_->setObjectName("SavePng");
    saveSvg_ = new QPushButton("Сохранить SVG...");
    saveSvg_->setObjectName("SaveSvg");
    auto* csv = new QPushButton("Сохранить таблицу...");
    csv->setObjectName("SaveCsv");
    connect(savePng_, &QPushButton::clicked, this, &SweepForm::saveCurrentAsPng);
    connect(saveSvg_, &QPushButton::clicked, this, &SweepForm::saveCurrentAsSvg);
    connect(csv, &QPushButton::clicked, this, &SweepForm::saveTable);
    // The table page has no picture to save.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        const bool chart = page < static_cast<int>(views_.size());
        savePng_->setEnabled(chart);
        saveSvg_->setEnabled(chart);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(csv);
    buttons->addStretch(1);
    buttons->addWidget(savePng_);
    buttons->addWidget(saveSvg_);

    family_ = new QComboBox;
    family_->setObjectName("SweepFamily");
    family_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(family_, &QComboBox::currentIndexChanged, this, &SweepForm::showFamily);
    familyRow_ = new QWidget;
    auto* familyLayout = new QHBoxLayout(familyRow_);
    familyLayout->setContentsMargins(0, 0, 0, 0);
    auto* familyLabel = new QLabel("&Семейство:");
    familyLabel->setBuddy(family_);
    familyLayout->addWidget(familyLabel);
    familyLayout->addWidget(family_);
    familyLayout->addStretch(1);
    familyRow_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
    layout->addWidget(familyRow_);
    layout->addWidget(pages_, 1);
    layout->addWidget(failuresTitle_);
    layout->addWidget(failures_);
    layout->addLayout(buttons);
}

// Takes its own copy of the charts and refills the family list, the failures and the table from
// it. It can be called again for each new sweep, as nothing from the earlier one is kept, the
// chosen family included.
void SweepForm::setCharts(const SweepCharts& newCharts) {
    charts_ = newCharts;
    {
        // Clearing and filling the list would emit currentIndexChanged and call showFamily() while
        // the list is half made. The signals are held back and showFamily() is called once
        // afterwards.
        const QSignalBlocker quiet(family_);
        family_->clear();
        family_->addItem("все семейства");
        for (const SweepFamilyCharts& family : charts_->families) {
            family_->addItem(QString::fromStdString(family.name));
        }
        // Beyond ten curves a chart's colours repeat: one family at a time then, the base
        // mode's first.
        const bool many = charts_->families.size() > kReadableCurves;
        // Entry 0 stands for all families, so family k is entry k + 1. With 12 families and
        // baseFamily 4, entry 5 is chosen; with 10 families or fewer, entry 0.
        family_->setCurrentIndex(many ? static_cast<int>(charts_->baseFamily) + 1 : 0);
    }
    familyRow_->setVisible(!charts_->families.empty());
    showFamily();
    failures_->clear();
    for (const std::string& failure : charts_->failures) {
        failures_->addItem(QString::fromStdString(failure));
    }
    failuresTitle_->setVisible(!charts_->failures.empty());
    failures_->setVisible(!charts_->failures.empty());
    tableTexts_ = charts_->table;
    // The address is the same as before but the contents and perhaps the size are not, so the
    // model has to be reset in full; the column widths can be fitted only after that.
    tableModel_->setGrid(tableTexts_);
    table_->resizeColumnsToContents();
}

void SweepForm::showFamily() {
    if (!charts_) return;
    // Entry 0 gives -1, and an empty list, whose current index is -1, gives -2. Both fail the test
    // below and lead to the charts of the whole sweep.
    const int chosen = family_->currentIndex() - 1;
    const bool one = chosen >= 0 && chosen < static_cast<int>(charts_->families.size());
    const SweepFamilyCharts* family =
        one ? &charts_->families[static_cast<size_t>(chosen)] : nullptr;
    // Must follow the order of the page titles. The last two charts, the stage inlets, are the
    // same whichever family is chosen.
    const LineChart* charts[] = {
        family ? &family->efficiency : &charts_->efficiency,
        family ? &family->power : &charts_->power,
        // Every family's stages at once would be families × stages curves: the base family's.
        family ? &family->stageEfficiency : &charts_->stageEfficiency,
        family ? &family->swallowing : &charts_->swallowing, &charts_->stageInlets.pressures,
        &charts_->stageInlets.temperatures};
    const char decimalSeparator = charts_->decimalSeparator;
    for (size_t i = 0; i < views_.size() && i < std::size(charts); ++i) {
        // The painter is kept by the view and runs later, so it carries its own copy of the chart.
        // A reference into charts_ would dangle once setCharts() replaces the charts.
        views_[i]->setPainter(
            [chart = *charts[i], decimalSeparator](Canvas& canvas, const Rect& area) {
                paintLineChart(canvas, area, chart, decimalSeparator);
            });
    }
}

// The notice also serves as the message with which refusedAsStale() turns down a save, so a stale
// sweep needs a notice that is not empty.
void SweepForm::setNotice(const QString& notice, bool stale) {
    stale_ = stale;
    notice_->setNotice(notice);
    for (ChartView* view : views_) view->setFaded(stale);
}

// Tells the user why nothing is saved and returns true; the caller then has only to stop. The save
// methods ask this before the file dialog, so that no name is chosen in vain.
bool SweepForm::refusedAsStale() {
    if (!stale_) return false;
    dialogs_.showError(this, "Характеристики", notice_->text());
    return true;
}

bool SweepForm::saveTable() {
    if (!charts_ || refusedAsStale()) return false;
    const QString name = dialogs_.saveFileName(this, "Сохранить таблицу режимов", kTableFilters);
    if (name.isEmpty()) return false;
    // The name the user gives decides the format: one that isCsvName() does not accept is saved as
    // a workbook with the suffix xlsx.
    const bool csv = isCsvName(name);
    const QString file = withSuffix(name, csv ? "csv" : "xlsx");
    // The table shows rounded texts; the file carries the sweep's numbers whole, as the command
    // line's sweep writes them. The sweep is the document's, whose table this form shows.
    const auto* window = qobject_cast<const MainWindow*>(parentWidget());
    // Null when the form's parent is not a MainWindow or the document holds no sweep. Both formats
    // then fall back on the rounded texts of charts_->table.
    const LastSweep* sweep = window != nullptr && window->document().lastSweep()
                                 ? &*window->document().lastSweep()
                                 : nullptr;
    const char separator = charts_->decimalSeparator;
    std::optional<std::string> error;
    std::string bytes;
    if (csv) {
        bytes = sweep != nullptr
                    ? sweepCsv(sweep->result, sweepStageCount(sweep->result), separator)
                    : sheetCsv(charts_->table);
    } else {
        xlsx::WorkbookBytes workbook =
            sweep != nullptr
                ? sweepWorkbook(sweep->result, sweepStageCount(sweep->result), separator)
                : modesWorkbook(charts_->table);
        error = std::move(workbook.error);
        bytes = std::move(workbook.bytes);
    }
    if (!error) {
        // The path is built from UTF-16, so that a Cyrillic file name does not depend on the
        // system's narrow encoding. Nothing is written if making the workbook has already failed.
        error = files::writeFileAtomically(std::filesystem::path(file.toStdU16String()), bytes);
    }
    if (error) dialogs_.showError(this, "Ошибка", QString::fromStdString(*error));
    return !error;
}

bool SweepForm::saveCurrentAsPng() { return saveCurrent(false); }
bool SweepForm::saveCurrentAsSvg() { return saveCurrent(true); }

bool SweepForm::saveCurrent(bool svg) {
    // On the table page there is no view to take. The buttons are disabled there, but
    // saveCurrentAsPng() and saveCurrentAsSvg() can also be called without them.
    if (pages_->currentIndex() >= static_cast<int>(views_.size())) return false;
    ChartView* current = view(pages_->currentIndex());
    // A view without a picture ends the save silently; the message about staleness comes only when
    // there is something that could have been saved.
    if (!current->hasPicture() || refusedAsStale()) return false;
    const QString name = dialogs_.saveFileName(this, "Сохранить характеристику",
                                               svg ? "Рисунок SVG (*.svg)" : "Рисунок PNG (*.png)");
    if (name.isEmpty()) return false;
    const QString file = withSuffix(name, svg ? "svg" : "png");
    const auto error = current->save(file, svg ? PictureFormat::Svg : PictureFormat::Png);
    if (error) dialogs_.showError(this, "Ошибка", *error);
    return !error;
}

// ---- the command ----------------------------------------------------------------------------

SweepCommand::SweepCommand(UserDialogs& dialogs, Document& document, QWidget* window)
    : QObject(window),
      dialogs_(dialogs),
      document_(document),
      window_(window),
      runner_(new SweepRunner(this)) {
    connect(runner_, &SweepRunner::finished, this, &SweepCommand::sweepFinished);
}

void SweepCommand::run() {
    if (runner_->isRunning()) return;
    QSettings settings;
    // An n or Pk that does not parse becomes NaN, which the dialog takes as unknown: it offers its
    // fixed ranges and recalls no numbers for that quantity.
    SweepDialog dialog(parseReal(document_.field(InputField::N)).value_or(NAN),
                       parseReal(document_.field(InputField::Pk)).value_or(NAN), &settings,
                       window_);
    if (dialog.exec() != QDialog::Accepted) return;
    start(dialog.modes(), 0, dialog.held(), dialog.method());
}

bool SweepCommand::start(std::vector<OperatingMode> modes, unsigned threadCount, HeldState held,
                         SweepMethod method) {
    if (runner_->isRunning()) return false;
    // Counted here because the modes are moved into the job at the end of this method.
    const int total = static_cast<int>(modes.size());
    // A progress dialog left from an earlier start() goes before the new one takes its place;
    // deleting a null pointer does nothing.
    delete progress_;
    // Window-modal: the input cannot change under a running sweep, and the dialog shows only
    // when the sweep takes more than a moment.
    progress_ = new QProgressDialog("Расчёт режимов...", "Отмена", 0, total, window_);
    progress_->setObjectName("sweepProgress");
    progress_->setWindowTitle("Характеристики");
    // Sized to its short label alone, the box is narrower than its title: window managers cut
    // the title to "Харак…". The title, in a title bar's larger bold font, with the bar's
    // buttons beside it, decides the least width.
    QFont titleFont = progress_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(progress_->windowTitle()) + 160;
    // The widest of three wins. A title 150 pixels wide asks for 150 + 160 = 310, so 360 holds
    // unless the dialog's own size hint is larger.
    progress_->setMinimumWidth(std::max({progress_->sizeHint().width(), titleWidth, 360}));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    // With both switched off, reaching the last mode neither hides the dialog nor sets it back to
    // its start; sweepFinished() takes it away once the runner has ended.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, runner_, &SweepRunner::cancel);
    // progress_ is the connection's context as well as the captured pointer: the connection goes
    // with the dialog, so a late report cannot reach a deleted one.
    connect(runner_, &SweepRunner::progressed, progress_,
            [progress = progress_](int done, int) { progress->setValue(done); });
    // The job is made from the document as it stands at this moment, after the progress dialog and
    // its connections are ready for the first report.
    return runner_->start(sweepJob(document_, std::move(modes), held, method), threadCount);
}

void SweepCommand::sweepFinished() {
    if (progress_) {
        progress_->hide();
        progress_->deleteLater();
        // Cleared because start() deletes whatever progress_ holds, and deleteLater() has already
        // taken charge of this dialog.
        progress_ = nullptr;
    }
    // Must come before the form is filled: the charts, the notice and the question whether the
    // sweep is current are all answered by the document. The job goes along with the result it
    // produced.
    acceptSweep(document_, runner_->job(), runner_->takeResult());
    // Made at the first finished sweep and used again for later ones, so a new sweep replaces the
    // charts in the window already there.
    if (!form_) form_ = new SweepForm(dialogs_, window_);
    form_->setCharts(sweepChartsWithMeasurements(document_));
    form_->setNotice(QString::fromStdString(sweepNotice(document_)), !document_.sweepCurrent());
    showInFront(form_, window_);
    emit finished();
}

}  // namespace offdesign
