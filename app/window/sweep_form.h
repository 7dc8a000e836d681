#pragma once
// The command "Характеристики...": a small dialog for the ranges of G/G0 and n, the sweep off
// the window's thread with a progress dialog and a cancel button, and the window that plots the
// characteristics.

#include <QDialog>
#include <QObject>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/window/background_job.h"
#include "session/sweep_command.h"
#include "sheets/sweep_charts.h"
#include "sweep/sweep.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QSettings;
class QTabWidget;
class QTableView;

namespace offdesign {

class ChartView;
class Document;
class NoticeBar;
class SheetModel;
class UserDialogs;

// The ranges of the modes. Accepting checks them and stays open with the reason when a range is
// refused.
//
// The dialog remembers what was last accepted: what the modes hold, the exact method, the G/G0
// range and whether n and Pk vary. The n and Pk ranges are taken back only for a data set of the
// same n and Pk as the one they were chosen for; another data set gets ranges around its own.
class SweepDialog : public QDialog {
    Q_OBJECT

  public:
    // `speed` and `exitPressure` preset the n and Pk ranges (the data set's n and Pk), NaN when
    // their texts are not numbers. `remembered`: where the choices are kept (read now, written
    // on accepting); none: the dialog starts from its defaults every time.
    explicit SweepDialog(double speed, double exitPressure = NAN, QSettings* remembered = nullptr,
                         QWidget* parent = nullptr);

    // The modes of the accepted ranges, and what they hold fixed.
    const std::vector<OperatingMode>& modes() const { return modes_; }
    HeldState held() const;
    SweepMethod method() const;

    QRadioButton* holdInlet;  // "Задано состояние пара перед цилиндром (ik подбирается)"
    QRadioButton* holdExit;   // "ik задано"
    QCheckBox* exact;         // every mode by the exact method, as a single calculation
    QDoubleSpinBox* flowFrom;
    QDoubleSpinBox* flowTo;
    QDoubleSpinBox* flowStep;
    QCheckBox* speedRange;
    QDoubleSpinBox* speedFrom;
    QDoubleSpinBox* speedTo;
    QDoubleSpinBox* speedStep;
    QCheckBox* pressureRange;
    QDoubleSpinBox* pressureFrom;
    QDoubleSpinBox* pressureTo;
    QDoubleSpinBox* pressureStep;
    QLabel* problem;

  public slots:
    void accept() override;

  private:
    void recall(const QSettings& settings);
    void remember(QSettings& settings) const;

    std::vector<OperatingMode> modes_;
    double speed_;
    double exitPressure_;
    QSettings* remembered_;
};

// Runs one sweep on a thread of its own and reports back on the thread that owns it; its
// progress is the modes done and their total.
class SweepRunner : public BackgroundJob {
    Q_OBJECT

  public:
    using BackgroundJob::BackgroundJob;

    // Starts a sweep unless one is running; threadCount 0: the machine's hardware threads.
    bool start(SweepJob job, unsigned threadCount = 0);
    const SweepJob& job() const { return job_; }
    // The finished sweep's result, taken once.
    SweepResult takeResult() { return std::move(result_); }

  private:
    SweepJob job_;
    SweepResult result_;
};

// The window "Характеристики": the plots of a finished sweep and the modes that failed.
class SweepForm : public QWidget {
    Q_OBJECT

  public:
    explicit SweepForm(UserDialogs& dialogs, QWidget* parent = nullptr);

    void setCharts(const SweepCharts& newCharts);
    const std::optional<SweepCharts>& charts() const { return charts_; }
    // The line above the pages: empty while the sweep belongs to the input as it stands and ran
    // every mode. A stale sweep's pictures are washed out and saving them is refused with it; a
    // cancelled one's only say so.
    void setNotice(const QString& notice, bool stale);
    NoticeBar* noticeBar() const { return notice_; }

    // Pages: the four charts (efficiency, power, stages' efficiency, swallowing capacity), then
    // the table of the modes.
    QTabWidget* pages() const { return pages_; }
    ChartView* view(int page) const { return views_[static_cast<size_t>(page)]; }
    QTableView* table() const { return table_; }
    QListWidget* failures() const { return failures_; }
    // "Семейство": every family at once or one alone, shown when the sweep has several.
    QComboBox* family() const { return family_; }

  public slots:
    bool saveCurrentAsPng();
    bool saveCurrentAsSvg();
    // The table of the modes for a spreadsheet: a workbook, or CSV for a name ending in ".csv".
    bool saveTable();

  private:
    bool saveCurrent(bool svg);
    bool refusedAsStale();
    // Shows the charts of the family chosen in the list (or of every family).
    void showFamily();

    UserDialogs& dialogs_;
    std::optional<SweepCharts> charts_;
    NoticeBar* notice_;
    TextGrid tableTexts_{1, 1};
    SheetModel* tableModel_;
    QTabWidget* pages_;
    std::vector<ChartView*> views_;
    QTableView* table_;
    QPushButton* savePng_;
    QPushButton* saveSvg_;
    QLabel* failuresTitle_;
    QListWidget* failures_;
    QComboBox* family_;
    QWidget* familyRow_;
    bool stale_ = false;
};

// The whole command, owned by the main window: asks for the ranges (the dialog remembers them in
// the program's settings), runs the sweep of the document's input with a progress dialog, hands
// the result to the document and shows the window. While a sweep runs, a second one is refused.
class SweepCommand : public QObject {
    Q_OBJECT

  public:
    SweepCommand(UserDialogs& dialogs, Document& document, QWidget* window);

    // The dialog, then the sweep.
    void run();
    // The sweep of the given modes without the dialog (scripts, tests).
    bool start(std::vector<OperatingMode> modes, unsigned threadCount = 0,
               HeldState held = HeldState::Inlet, SweepMethod method = SweepMethod::Warm);

    SweepRunner* runner() const { return runner_; }
    QProgressDialog* progress() const { return progress_; }
    SweepForm* form() const { return form_; }

  signals:
    void finished();

  private:
    void sweepFinished();

    UserDialogs& dialogs_;
    Document& document_;
    QWidget* window_;
    SweepRunner* runner_;
    QProgressDialog* progress_ = nullptr;
    SweepForm* form_ = nullptr;
};

}  // namespace offdesign
