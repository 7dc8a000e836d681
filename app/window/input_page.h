#pragma once
// The page "Исходные данные": the header fields, the flow data with the stage count's spin
// button, the stage table and, over it when asked for, the "О программе" panel. Every field and
// cell the user edits goes straight into the document; after a command changed the document, the
// page shows it again.

#include <QFont>
#include <QWidget>
#include <array>
#include <functional>

#include "input/input_data.h"
#include "input/input_field_id.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace offdesign {

class Document;
class FrozenTableView;
class SheetModel;
class UpDown;

class InputPage : public QWidget {
    Q_OBJECT

  public:
    // `attachPopup` gives a field or a cell editor the edit actions' pop-up menu.
    InputPage(Document& document, std::function<void(QWidget*)> attachPopup,
              QWidget* parent = nullptr);

    QLineEdit* fieldEdit(InputField field) const;
    UpDown* stageCountSpin() const { return stageCountSpin_; }
    FrozenTableView* stageTable() const { return stageTable_; }
    SheetModel* stageModel() const { return stageModel_; }
    QGroupBox* headerBox() const { return headerBox_; }
    QGroupBox* flowBox() const { return flowBox_; }
    QGroupBox* stageBox() const { return stageBox_; }
    // The "О программе" panel and its "Согласен" button; null until the panel is shown and once
    // it is removed.
    QGroupBox* aboutPanel() const { return aboutPanel_; }
    QPushButton* agreeButton() const { return agreeButton_; }

    // Shows the document's texts: the fields that differ and the whole stage table.
    void showDocument();
    // Writes a cell being typed into the document, so that a command reads what the user has
    // typed so far.
    void commitOpenEditor();

    // Shows the page with the field or stage cell selected.
    void selectText(const TextPlace& place);
    // Shows the page with a stage column selected.
    void selectStage(int stage);

    // The stage table keeps a font of its own: only a confirmed font dialog changes it.
    void setStageTableFont(const QFont& font);
    // Widens the flow fields to hold a value in the page's font.
    void fitFlowFields();

  public slots:
    // Lays the "О программе" panel over the stage table (the program does at start when its
    // settings ask for it); a panel already shown stays as it is.
    void showAboutPanel();
    // "Согласен": the panel goes for good, once the button's click has been handled.
    void removeAboutPanel();

  signals:
    // The user changed a field or a stage cell.
    void inputEdited();
    // The stage count's text was refused; the message for an error box.
    void stageCountRefused(const QString& message);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* createHeaderBox();
    QGroupBox* createFlowBox();
    QGroupBox* createStageBox();
    QLineEdit* makeField(InputField field, QWidget* parent);
    void fieldChanged(InputField field, const QString& text);
    void showStageCount();
    // The values that cannot describe a stage, found as they are typed: their cells and fields
    // pink, with what is wrong as their tool tip, as the results' doubtful cells.
    void showInputWarnings();

    Document& document_;
    std::function<void(QWidget*)> attachPopup_;
    std::array<QLineEdit*, kInputFieldCount> fields_{};
    UpDown* stageCountSpin_ = nullptr;
    FrozenTableView* stageTable_ = nullptr;
    SheetModel* stageModel_ = nullptr;
    QGroupBox* headerBox_ = nullptr;
    QGroupBox* flowBox_ = nullptr;
    QGroupBox* stageBox_ = nullptr;
    QGroupBox* aboutPanel_ = nullptr;
    QPushButton* agreeButton_ = nullptr;
    bool showing_ = false;  // the page writes the document's texts: not the user's edits
};

}  // namespace offdesign
