#pragma once
// The modeless window "Диаграммы": the h-s diagram, the stages' losses and efficiencies and the
// velocity triangles of the last calculation, each savable as PNG and SVG.

#include <QWidget>
#include <optional>

#include "calc/cylinder_records.h"
#include "sheets/diagram_data.h"

class QComboBox;
class QTabWidget;

namespace offdesign {

class ChartView;
class NoticeBar;
class UserDialogs;

class DiagramsForm : public QWidget {
    Q_OBJECT

  public:
    DiagramsForm(UserDialogs& dialogs, char decimalSeparator, QWidget* parent = nullptr);

    // Shows the diagrams of a calculation.
    void setCylinder(const std::optional<CylinderRecords>& cylinder);
    // The line above the pages: empty while the calculation belongs to the input as it stands;
    // otherwise the pictures are washed out and saving them is refused with it.
    void setNotice(const QString& notice);
    NoticeBar* noticeBar() const { return notice_; }
    const std::optional<DiagramSet>& diagrams() const { return diagrams_; }

    QTabWidget* pages() const { return pages_; }
    ChartView* hsView() const { return hsView_; }
    ChartView* stagesView() const { return stagesView_; }
    ChartView* trianglesView() const { return trianglesView_; }
    QComboBox* stageChoice() const { return stageChoice_; }

  public slots:
    // Asks for a file name and saves the current page's picture; false when cancelled or failed.
    bool saveCurrentAsPng();
    bool saveCurrentAsSvg();

  private:
    QWidget* page(ChartView* view, QWidget* extra = nullptr);
    void showStage(int index);
    bool saveCurrent(bool svg);
    ChartView* currentView() const;

    UserDialogs& dialogs_;
    char decimalSeparator_;
    std::optional<DiagramSet> diagrams_;
    std::optional<CylinderRecords> cylinder_;  // the one shown
    NoticeBar* notice_;
    QTabWidget* pages_;
    ChartView* hsView_;
    ChartView* stagesView_;
    ChartView* trianglesView_;
    QComboBox* stageChoice_;
};

}  // namespace offdesign
