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
class UserDialogs;

class DiagramsForm : public QWidget {
    Q_OBJECT

  public:
    DiagramsForm(UserDialogs& dialogs, char decimalSeparator, QWidget* parent = nullptr);

    // Shows the diagrams of a calculation; nothing clears the pictures (a failed calculation).
    void setCylinder(const std::optional<CylinderRecords>& cylinder);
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
    char separator_;
    std::optional<DiagramSet> diagrams_;
    QTabWidget* pages_;
    ChartView* hsView_;
    ChartView* stagesView_;
    ChartView* trianglesView_;
    QComboBox* stageChoice_;
};

}  // namespace offdesign
