#pragma once
// "Файл › Диагностика проточной части...": the window where the measurements of a machine are
// typed, pasted or opened, the fit of the stages' effective areas runs off the window's thread
// with a progress dialog and a cancel button, and the answer is shown as bars, pressures along
// the flow path and tables.

#include <QObject>
#include <QWidget>

#include "app/window/background_job.h"
#include "results/text_grid.h"
#include "session/diagnosis_command.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressDialog;
class QPushButton;
class QTabWidget;
class QTableView;

namespace offdesign {

class ChartView;
class MeasurementGrid;
class MeasurementModel;
class NoticeBar;
class SheetModel;
class UserDialogs;

// Runs one fit on a thread of its own and reports back on the thread that owns it; its progress
// is the fit's steps and its runs so far.
class DiagnosisRunner : public BackgroundJob {
    Q_OBJECT

  public:
    using BackgroundJob::BackgroundJob;

    bool start(DiagnosisJob job, unsigned threadCount = 0);
    const DiagnosisJob& job() const { return job_; }
    Diagnosis takeResult() { return std::move(result_); }

  private:
    DiagnosisJob job_;
    Diagnosis result_;
};

class DiagnosisForm : public QWidget {
    Q_OBJECT

  public:
    DiagnosisForm(UserDialogs& dialogs, Document& document, QWidget* parent = nullptr);

    // Starts the fit of the document's input to the grid's measurements; a refusal (no
    // measurements, a cell that is not a number) is said in a message box naming the load and
    // the quantity. False when nothing started.
    bool calculate(unsigned threadCount = 0);
    // Shows the document's measurements and its last answer, and whether it still belongs to
    // them; the window calls it after every change of the input.
    void refresh();

    DiagnosisRunner* runner() const { return runner_; }
    QProgressDialog* progress() const { return progress_; }
    MeasurementGrid* grid() const { return grid_; }
    MeasurementModel* gridModel() const { return gridModel_; }
    QTabWidget* pages() const { return pages_; }
    ChartView* areaView() const { return areaView_; }
    ChartView* pressureView() const { return pressureView_; }
    ChartView* historyView() const { return historyView_; }
    QTableView* trendTable() const { return trendTable_; }
    QTableView* stageTable() const { return stageTable_; }
    QLabel* summary() const { return summary_; }
    QLabel* gridTitle() const { return gridTitle_; }
    QListWidget* warnings() const { return warnings_; }
    NoticeBar* noticeBar() const { return notice_; }
    QDoubleSpinBox* pressureSigma;
    QDoubleSpinBox* enthalpySigma;
    QDoubleSpinBox* temperatureSigma;
    QDoubleSpinBox* limitPercent;
    QCheckBox* exact;
    QPushButton* calculateButton;

    // Measurements typed and not saved are about to be replaced or lost: asks "Сохранить
    // измерения?" and saves when told. True when they may go.
    bool maybeSaveMeasurements();

  public slots:
    bool openMeasurements();
    bool saveMeasurements();
    bool saveCurrentAsPng();
    // The stage and load tables: a workbook, or CSV for a name ending in ".csv".
    bool saveTables();

  private:
    void fitFinished();
    // The grid's title and the notice above the answer, after the measurements or the input
    // changed.
    void showNotice();
    void showAnswer();
    bool refusedAsStale();
    // The picture on a page, none on a page of tables.
    ChartView* pictureOn(int page) const;

    UserDialogs& dialogs_;
    Document& document_;
    DiagnosisRunner* runner_;
    QProgressDialog* progress_ = nullptr;
    NoticeBar* notice_;
    MeasurementModel* gridModel_;
    QLabel* gridTitle_;
    MeasurementGrid* grid_;
    QTabWidget* pages_;
    ChartView* areaView_;
    ChartView* pressureView_;
    ChartView* historyView_;
    TextGrid stageTexts_{1, 1};
    TextGrid loadTexts_{1, 1};
    TextGrid trendTexts_{1, 1};
    SheetModel* trendModel_;
    QTableView* trendTable_;
    SheetModel* stageModel_;
    SheetModel* loadModel_;
    QTableView* stageTable_;
    QTableView* loadTable_;
    QLabel* summary_;
    QLabel* warningsTitle_;
    QListWidget* warnings_;
};

}  // namespace offdesign
