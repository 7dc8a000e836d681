#pragma once
// The main window (TForm1): the input page, the two results pages, the menus, the pop-up menus
// and the commands. Its sheets' texts live in a Workbook; the grids show them through models.
//
// Every modal question, message and dialog goes through UserDialogs, so that the window can be
// driven without a person.

#include <QFont>
#include <QLocale>
#include <QMainWindow>
#include <QMetaObject>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/cylinder_records.h"
#include "input/input_data.h"
#include "sheets/workbook.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;

namespace offdesign::files {
struct ReadOutcome;
}  // namespace offdesign::files

namespace offdesign {

class CharacteristicsCommand;
struct ReportContent;
class DiagramsForm;
class FrozenTableView;
class SheetModel;
class TForm2;
class TForm4;
class UpDown;
class UserDialogs;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // numberLocale gives the decimal separator of the numbers the window writes (the flow data
    // of the examples, the results).
    explicit TForm1(UserDialogs& dialogs, const QLocale& numberLocale = QLocale::system(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    Workbook& workbook() { return workbook_; }
    TForm2* Form2() const { return form2_; }
    TForm4* Form4() const { return form4_; }

    // The command behind "Характеристики...", made when first needed.
    CharacteristicsCommand* characteristicsCommand();

    // How the calculator command starts a program; the desktop's launcher by default.
    void setCalculatorStarter(std::function<bool(const QString&)> start);

    // The texts of the header and flow-data fields.
    HeaderTexts headerTexts() const;
    FlowTexts flowTexts() const;
    // The separator the window writes numbers with: ',' or '.'.
    char decimalSeparator() const;

    // Tells the three grids that their stores changed.
    void refreshSheets();

    // The close prompt: true lets the window close.
    bool FormCloseQuery();

    // The window's controls, under the names the commands use.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QGroupBox* GroupBox1;  // header
    QGroupBox* GroupBox2;  // flow data
    QGroupBox* GroupBox3;  // stage table
    QGroupBox* GroupBox4;  // the "О программе" panel; null once removed
    QLineEdit* Edit1;      // Pk, bar
    QLineEdit* Edit2;      // SumdH0, kJ/kg
    QLineEdit* Edit3;      // n0, 1/s
    QLineEdit* Edit4;      // ik, kJ/kg
    QLineEdit* Edit5;      // project
    QLineEdit* Edit6;      // n, 1/s
    QLineEdit* Edit7;      // developer
    QLineEdit* Edit8;      // z
    QLineEdit* Edit9;      // work kind
    QLineEdit* Edit10;     // turbine type
    QLineEdit* Edit11;     // G/G0
    UpDown* UpDown1;
    FrozenTableView* StringGrid1;
    FrozenTableView* StringGrid2;
    FrozenTableView* StringGrid3;
    QPushButton* BitBtn1;  // "Согласен" on the panel; null once removed
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* N2;   // Рассчитать
    QAction* N27;  // Диаграммы: enabled once a calculation has completed
    QAction* N28;  // Характеристики...
    QAction* N29;  // Отчёт PDF...
    QAction* N30;  // Печать...
    QAction* N31;  // Сохранить › Таблицы CSV...
    QAction* N8;   // Открыть
    QAction* N10;  // Импорт
    QAction* N12;  // Выход
    QAction* N13;  // Помощь
    QAction* N16;  // Шрифт
    QAction* N19;  // Калькулятор
    QAction* N20;  // Сохранить › Исходные данные
    QAction* N23;  // Сохранить › Расчётные данные
    QAction* N11;  // Пример › Пример 1
    QAction* N21;  // Пример › Пример 2
    QAction* N5;   // О программе
    QAction* N22;  // Рассчитать, on the window's pop-up menu
    QAction* EditCopy1;
    QAction* EditCut1;
    QAction* EditDelete1;
    QAction* EditPaste1;
    QAction* EditSelectAll1;
    QAction* EditUndo1;
    QFont FontDialog1;  // the font dialog's state: the last confirmed font

  public slots:
    void FormShow();
    void Edit8Change(const QString& text);
    void N2Click();
    void N27Click();
    void N28Click();
    // Opens an input data file (*.iqx) into the input sheet.
    void N8Click();
    // Imports a detailed-calculation file (*.rpd) into the input sheet.
    void N10Click();
    // Reads the named file into the input sheet as "Открыть" and "Импорт" do once their dialog
    // has given a name; false after an error box (a file that cannot be read changes nothing).
    bool openInputDataFile(const QString& path);
    bool importDetailedCalculationFile(const QString& path);
    // Saves the input data file; returns whether it saved (false also when the user cancelled,
    // when the stage count was refused and when writing failed, each shown in an error box).
    virtual bool N20Click();
    // Saves the header, the flow data and the main results sheet as a results file (*.rqx).
    void N23Click();
    // The report of the sheets, the last calculation's diagrams and a sweep since, as PDF.
    void N29Click();
    // The same report in the print preview.
    void N30Click();
    // The three sheets as CSV files for a spreadsheet, one file a sheet.
    void N31Click();
    void N16Click();
    void N12Click();
    void N5Clck();
    void N13Click();
    void N19Click();
    void N11Click();
    void N21Click();
    void BitBtn1Click();
    // Greys the edit actions that cannot act on the focused text field.
    void updateEditActions();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createMenus();
    QWidget* createInputPage();
    QGroupBox* createHeaderBox();
    QGroupBox* createFlowBox();
    QGroupBox* createStageBox();
    void createPanel();
    QWidget* createResultsPage(FrozenTableView*& grid, SheetModel* model);
    FrozenTableView* createGrid(SheetModel* model, const char* name);
    void fitFlowFields();
    void attachEditPopup(QWidget* widget);
    void showEditPopup(const QPoint& globalPosition);
    void loadExample(int number);
    void showError(const QString& message);
    // The stage count for a save command, read before its dialog opens; empty after an error
    // box. A count below 1 is 0: no stage columns are written.
    std::optional<int> stageCountForSaving();
    // The open and import commands once a file is named: read it, blank the stage table, and
    // apply what `read` found in it. False after an error box.
    bool readIntoInputSheet(const QString& path, files::ReadOutcome (*read)(std::string_view));
    bool applyReadOutcome(const files::ReadOutcome& outcome);
    QLineEdit* fieldEdit(InputField field) const;
    QLineEdit* flowFieldEdit(InputField field) const;
    // Shows the input page with the field or stage cell selected.
    void selectInputText(const TextPlace& place);
    // Shows the input page with a stage column selected.
    void selectStageColumn(int gridColumn);
    QLineEdit* editTarget() const;
    // The grid whose cells the edit commands copy: the focused one, when no field is focused.
    FrozenTableView* copyGrid() const;
    void copyGridSelection(FrozenTableView* grid);
    // What the report shows now: the fields, the sheets, the last calculation, a sweep since.
    ReportContent reportContent() const;
    void followFocus(QWidget* now);

    UserDialogs& dialogs_;
    QLocale numberLocale_;
    Workbook workbook_;
    SheetModel* inputModel_;
    SheetModel* mainModel_;
    SheetModel* additionalModel_;
    TForm2* form2_;
    TForm4* form4_;
    // The last pass of the last calculation, for the diagrams; empty after a failed one.
    std::optional<CylinderRecords> lastCylinder_;
    DiagramsForm* diagrams_ = nullptr;
    CharacteristicsCommand* characteristics_ = nullptr;
    // Whether a sweep finished after the last calculation: only then does the report show it.
    bool sweepSinceCalculation_ = false;
    std::function<bool(const QString&)> startProgram_;
    bool shown_ = false;
    QList<QMetaObject::Connection> focusConnections_;
    QList<QLineEdit*> flowFields_;
    // While a file's effects are applied, the stage-count rule keeps its refusal here instead of
    // showing it, so that the reader's own message for the same count is the only box.
    bool holdStageCountError_ = false;
    std::optional<std::string> heldStageCountError_;
};

}  // namespace offdesign
