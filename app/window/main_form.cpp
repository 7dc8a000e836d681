/*
 * Builds the main window, with one tab for typed input and two for results, and carries out its
 * menu commands. The header and flow values live as text in line edits and are collected by
 * headerTexts and flowTexts when a command needs them; the stage cells and the results live in the
 * sheets of workbook_, shown through SheetModel objects. A command that reads the stage cells
 * first commits the cell being typed, and one that changes the sheets ends with refreshSheets.
 * Edit8 holds the stage count: whatever changes its text runs Edit8Change, which applies the count
 * to the workbook. The edit actions follow the keyboard focus through followFocus and
 * updateEditActions.
 */
#include "app/window/main_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <variant>

#include "app/window/about_form.h"
#include "app/window/application_font.h"
#include "app/window/calculator.h"
#include "app/window/characteristics_form.h"
#include "app/window/diagrams_form.h"
#include "app/window/frozen_table_view.h"
#include "app/window/help_form.h"
#include "app/window/program_texts.h"
#include "app/window/sheet_model.h"
#include "app/window/up_down.h"
#include "app/window/user_dialogs.h"
#include "app/window/window_placement.h"
#include "calc/calculation.h"
#include "calc/input_warnings.h"
#include "files/detailed_import.h"
#include "files/input_file_reader.h"
#include "files/input_file_writer.h"
#include "files/read_outcome.h"
#include "files/stage_count.h"
#include "files/text_file_io.h"
#include "input/input_field.h"
#include "input/number_text.h"
#include "report/report_document.h"
#include "results/result_sheets.h"
#include "results/results_file.h"
#include "sheets/examples.h"
#include "sheets/sheet_csv.h"
#include "sheets/workbook_calculation.h"

namespace offdesign {

namespace {

// Edit8Change uses the same bound: a count below it is not passed to the spin button.
constexpr int kStageCountMinimum = 1;  // the spin button's range
// The least width in fitFlowFields; a small font does not make the fields narrower than this.
constexpr int kFlowFieldWidth = 46;    // pixels in the design font

// The stage grid's cell editor carries the edit-actions pop-up menu like every field.
class StageCellDelegate final : public QStyledItemDelegate {
  public:
    StageCellDelegate(std::function<void(QWidget*)> attachPopup, QObject* parent)
        : QStyledItemDelegate(parent), attachPopup_(std::move(attachPopup)) {}

    // The menu is attached here because the view asks for an editor each time a cell is opened, so
    // there is no lasting widget that could be set up once. The base class may return no editor,
    // and then there is nothing to attach to.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) attachPopup_(editor);
        return editor;
    }

  private:
    std::function<void(QWidget*)> attachPopup_;
};

// The default alignment suits captions and units; the symbol labels ask for right alignment so
// that their "=" stands next to the field.
QLabel* makeLabel(const char* name, const QString& text, QWidget* parent,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment);
    return label;
}

// A file name from a dialog as a path, whatever the platform's narrow encoding is.
std::filesystem::path pathOf(const QString& name) {
    // UTF-16 has a defined conversion to the native path form. Going through toStdString would
    // give UTF-8 bytes, which Windows would read in its own code page, and a Cyrillic name would
    // not be found.
    return std::filesystem::path(name.toStdU16String());
}

QLineEdit* makeField(const char* name, QWidget* parent, const QString& text = QString(),
                     const QString& toolTip = QString()) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setToolTip(toolTip);
    // With the cursor at the start, a text longer than the field shows its beginning and not its
    // end.
    field->setCursorPosition(0);
    return field;
}

}  // namespace

// The models are built on the sheets of workbook_, so workbook_ has to be constructed before them.
// The order of the members in the class decides that, not the order of this list. FontDialog1 must
// likewise be ready before the pages are made, because createStageBox copies it.
TForm1::TForm1(UserDialogs& dialogs, const QLocale& numberLocale, QWidget* parent)
    : QMainWindow(parent),
      FontDialog1(designFont()),
      dialogs_(dialogs),
      numberLocale_(numberLocale),
      inputModel_(new SheetModel(workbook_.inputSheet(), SheetModel::Editing::StageCells, this)),
      mainModel_(new SheetModel(workbook_.mainSheet(), SheetModel::Editing::None, this)),
      additionalModel_(
          new SheetModel(workbook_.additionalSheet(), SheetModel::Editing::None, this)),
      form2_(nullptr),
      form4_(nullptr),
      startProgram_(startDetachedProgram) {
    setObjectName("Form1");
    setWindowTitle(texts::kProgramTitle);
    resize(962, 712);

    createMenus();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->tabBar()->setCursor(Qt::PointingHandCursor);
    // The pages are made without a parent; addTab below hands each one to the tab widget, which
    // then owns it.
    TabSheet1 = createInputPage();
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = createResultsPage(StringGrid2, mainModel_);
    TabSheet2->setObjectName("TabSheet2");
    StringGrid2->setObjectName("StringGrid2");
    TabSheet3 = createResultsPage(StringGrid3, additionalModel_);
    TabSheet3->setObjectName("TabSheet3");
    StringGrid3->setObjectName("StringGrid3");
    PageControl1->addTab(TabSheet1, "Исходные данные");
    PageControl1->addTab(TabSheet2, "Основные результаты ");
    PageControl1->addTab(TabSheet3, "Дополнительные результаты");
    PageControl1->setCurrentIndex(0);
    setCentralWidget(PageControl1);

    // The About box and the hint dialog exist, hidden, for the window's whole life: showing one
    // again brings the same window to the front.
    form2_ = new TForm2(this);
    form4_ = new TForm4(this);

    // These connections come last because their handlers end in updateEditActions, which uses the
    // edit actions and the fields. A focus or clipboard change arriving before createMenus had run
    // would meet null pointers.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TForm1::updateEditActions);
    // Sets the first state of the edit actions. Without it they would all look enabled until the
    // focus or the clipboard changed.
    updateEditActions();
}

TForm1::~TForm1() {
    // The base destructors still move the focus and may touch the clipboard while the children
    // go; by then this object is no TForm1 any more, so nothing may reach its handlers.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    // These tie the focused field's signals to updateEditActions. The field is a child and is
    // deleted by the base class after this body has ended, so the links have to be cut here.
    for (const auto& connection : focusConnections_) disconnect(connection);
}

void TForm1::setCalculatorStarter(std::function<bool(const QString&)> start) {
    // N19Click passes the stored function to startCalculator, so a replacement counts from the
    // next click on. The constructor sets startDetachedProgram as the default.
    startProgram_ = std::move(start);
}

// ---- construction ------------------------------------------------------------------------

void TForm1::createMenus() {
    QStyle* s = style();
    // The window is the parent of each action made here, so the actions live as long as it does,
    // whichever menus they are put into.
    auto makeAction = [this](const char* name, const QString& text, const QIcon& icon = QIcon()) {
        auto* action = new QAction(icon, text, this);
        action->setObjectName(name);
        return action;
    };

    QMenu* fileMenu = menuBar()->addMenu("Файл");
    fileMenu->setObjectName("FileMenu");
    N8 = makeAction("N8", "Открыть", s->standardIcon(QStyle::SP_DialogOpenButton));
    N10 = makeAction("N10", "Импорт", s->standardIcon(QStyle::SP_FileDialogDetailedView));
    N2 = makeAction("N2", "Рассчитать", s->standardIcon(QStyle::SP_MediaPlay));
    N20 = makeAction("N20", "Исходные данные");
    N23 = makeAction("N23", "Расчётные данные");
    N16 = makeAction("N16", "Шрифт", s->standardIcon(QStyle::SP_FileDialogInfoView));
    N12 = makeAction("N12", "Выход", s->standardIcon(QStyle::SP_DialogCloseButton));
    fileMenu->addAction(N8);
    fileMenu->addAction(N10);
    fileMenu->addAction(N2);
    N27 = makeAction("N27", "Диаграммы");
    // There is nothing to draw before a calculation; N2Click enables the entry when a run has left
    // a cylinder and disables it when it has not.
    N27->setEnabled(false);
    N28 = makeAction("N28", "Характеристики...");
    N29 = makeAction("N29", "Отчёт PDF...", s->standardIcon(QStyle::SP_FileIcon));
    N30 = makeAction("N30", "Печать...", s->standardIcon(QStyle::SP_FileDialogContentsView));
    N31 = makeAction("N31", "Таблицы CSV...");
    fileMenu->addAction(N27);
    fileMenu->addAction(N28);
    QMenu* saveMenu = fileMenu->addMenu(s->standardIcon(QStyle::SP_DialogSaveButton), "Сохранить");
    saveMenu->setObjectName("N26");
    saveMenu->menuAction()->setObjectName("N26");
    saveMenu->addAction(N20);
    saveMenu->addAction(N23);
    saveMenu->addAction(N31);
    fileMenu->addAction(N29);
    fileMenu->addAction(N30);
    fileMenu->addAction(N16);
    fileMenu->addAction(N12);

    QMenu* editMenu = menuBar()->addMenu("Правка");
    editMenu->setObjectName("EditMenu");
    EditCopy1 = makeAction("EditCopy1", "Копировать");
    EditCut1 = makeAction("EditCut1", "Вырезать");
    EditDelete1 = makeAction("EditDelete1", "Удалить");
    EditPaste1 = makeAction("EditPaste1", "Вставить");
    EditSelectAll1 = makeAction("EditSelectAll1", "Выделить всё");
    EditUndo1 = makeAction("EditUndo1", "Отменить");
    EditCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    EditCut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    EditDelete1->setShortcut(QKeySequence(Qt::Key_Delete));
    EditPaste1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    EditSelectAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    EditUndo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    for (QAction* action :
         {EditCopy1, EditCut1, EditDelete1, EditPaste1, EditSelectAll1, EditUndo1}) {
        action->setShortcutContext(Qt::WindowShortcut);
        editMenu->addAction(action);
        addAction(action);  // the shortcuts belong to the window as a whole
    }
    connect(EditCopy1, &QAction::triggered, this, [this] {
        // A focused field comes first and the grid is asked only when there is none. While a cell
        // is open in a line edit, copying therefore takes the text marked in that editor and not
        // the selected cells.
        if (QLineEdit* e = editTarget()) {
            e->copy();
        } else if (FrozenTableView* grid = copyGrid()) {
            copyGridSelection(grid);
        }
    });
    connect(EditCut1, &QAction::triggered, this, [this] {
        if (QLineEdit* e = editTarget()) e->cut();
    });
    connect(EditDelete1, &QAction::triggered, this, [this] {
        // Without a selection QLineEdit::del removes the character to the right of the cursor. The
        // check keeps this command to marked text.
        if (QLineEdit* e = editTarget(); e != nullptr && e->hasSelectedText()) e->del();
    });
    connect(EditPaste1, &QAction::triggered, this, [this] {
        if (QLineEdit* e = editTarget()) e->paste();
    });
    connect(EditSelectAll1, &QAction::triggered, this, [this] {
        if (QLineEdit* e = editTarget()) e->selectAll();
    });
    connect(EditUndo1, &QAction::triggered, this, [this] {
        if (QLineEdit* e = editTarget()) e->undo();
    });

    QMenu* helpMenu = menuBar()->addMenu("Помощь");
    helpMenu->setObjectName("HelpMenu");
    N13 = makeAction("N13", "Помощь", s->standardIcon(QStyle::SP_DialogHelpButton));
    N19 = makeAction("N19", "Калькулятор", s->standardIcon(QStyle::SP_ComputerIcon));
    N11 = makeAction("N11", "Пример 1", s->standardIcon(QStyle::SP_FileIcon));
    N21 = makeAction("N21", "Пример 2", s->standardIcon(QStyle::SP_FileIcon));
    N5 = makeAction("N5", "О программе", s->standardIcon(QStyle::SP_MessageBoxInformation));
    helpMenu->addAction(N13);
    helpMenu->addAction(N19);
    QMenu* exampleMenu = helpMenu->addMenu(s->standardIcon(QStyle::SP_DirIcon), "Пример");
    exampleMenu->setObjectName("N3");
    exampleMenu->menuAction()->setObjectName("N3");
    exampleMenu->addAction(N11);
    exampleMenu->addAction(N21);
    helpMenu->addAction(N5);

    // A change of the selected cells in a grid has no connection to updateEditActions here, so the
    // states are worked out again each time one of these menus is about to open.
    for (QMenu* menu : {fileMenu, editMenu, helpMenu}) {
        connect(menu, &QMenu::aboutToShow, this, &TForm1::updateEditActions);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // A second entry for the same command, as N2 already belongs to the main menu and the pop-up
    // item has its own object name. Both run N2Click.
    N22 = makeAction("N22", "Рассчитать", N2->icon());
    PopupMenu1->addAction(N22);

    // The pop-up items are their own entries (one of them reads differently from the main
    // menu's) that carry out the window's edit actions.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    const std::pair<const char*, const char*> popupItems[] = {
        {"N6", "Копировать"}, {"N7", "Вставить"},  {"N9", "Выбрать всё"},
        {"N14", "Удалить"},   {"N15", "Вырезать"}, {"N17", "Отменить"}};
    // This array runs parallel to popupItems: index 1 pairs N7 "Вставить" with EditPaste1 and
    // index 3 pairs N14 "Удалить" with EditDelete1. Moving an entry in one array without the other
    // would make an item carry out a different action.
    QAction* const targets[] = {EditCopy1,   EditPaste1, EditSelectAll1,
                                EditDelete1, EditCut1,   EditUndo1};
    for (size_t i = 0; i < std::size(popupItems); ++i) {
        QAction* item = makeAction(popupItems[i].first, popupItems[i].second);
        QAction* target = targets[i];
        PopupMenu2->addAction(item);
        connect(item, &QAction::triggered, target, &QAction::trigger);
        // Item and action both start enabled, so passing on the changes is enough to keep them
        // equal. The first change comes from the updateEditActions call at the end of the
        // constructor.
        connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TForm1::updateEditActions);

    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N27, &QAction::triggered, this, &TForm1::N27Click);
    connect(N28, &QAction::triggered, this, &TForm1::N28Click);
    connect(N29, &QAction::triggered, this, &TForm1::N29Click);
    connect(N30, &QAction::triggered, this, &TForm1::N30Click);
    connect(N31, &QAction::triggered, this, &TForm1::N31Click);
    connect(N22, &QAction::triggered, this, &TForm1::N2Click);
    connect(N20, &QAction::triggered, this, &TForm1::N20Click);
    connect(N23, &QAction::triggered, this, &TForm1::N23Click);
    connect(N16, &QAction::triggered, this, &TForm1::N16Click);
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    connect(N13, &QAction::triggered, this, &TForm1::N13Click);
    connect(N19, &QAction::triggered, this, &TForm1::N19Click);
    connect(N11, &QAction::triggered, this, &TForm1::N11Click);
    connect(N21, &QAction::triggered, this, &TForm1::N21Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Clck);
}

QWidget* TForm1::createInputPage() {
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The page scrolls when the window is smaller than the sheet's least size.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName("InputScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName("InputContent");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 1, 4, 4);
    GroupBox1 = createHeaderBox();
    GroupBox2 = createFlowBox();
    GroupBox3 = createStageBox();
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(GroupBox1);
    headerRow->addStretch(1);
    auto* flowRow = new QHBoxLayout;
    flowRow->addWidget(GroupBox2);
    flowRow->addStretch(1);
    layout->addLayout(headerRow);
    layout->addLayout(flowRow);
    // Only this box has a stretch factor, so spare height goes to the stage table while the two
    // rows above keep their own height.
    layout->addWidget(GroupBox3, 1);
    scroll->setWidget(content);
    // Has to follow createStageBox, because the panel is a child of GroupBox3.
    createPanel();

    // Tab order of the fields; the spin button and the stage grid are left out.
    const QList<QWidget*> order = {Edit5, Edit7, Edit10, Edit9, Edit8, Edit3,
                                   Edit1, Edit2, Edit6,  Edit4, Edit11};
    // setTabOrder links two widgets at a time, so the eleven fields need ten calls: Edit5 to
    // Edit7, Edit7 to Edit10 and so on to Edit11. Both widgets must be in the same window, which
    // is why this waits until the boxes have been placed in the content widget.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    for (QWidget* field : order) attachEditPopup(field);
    attachEditPopup(StringGrid1);
    return page;
}

QGroupBox* TForm1::createHeaderBox() {
    auto* box = new QGroupBox("Автор");
    box->setObjectName("GroupBox1");
    box->setMinimumWidth(601);
    // The length is passed with the data, so the conversion does not depend on a terminating zero.
    // The starting texts come from the field table, while the widget names and hints are given
    // here.
    const auto start = [](InputField f) {
        return QString::fromUtf8(inputField(f).textAtStart.data(),
                                 static_cast<qsizetype>(inputField(f).textAtStart.size()));
    };
    Edit5 = makeField("Edit5", box, start(InputField::Project));
    Edit9 = makeField("Edit9", box, start(InputField::WorkKind));
    Edit7 = makeField("Edit7", box, start(InputField::Developer), "Введите немного о себе");
    Edit10 =
        makeField("Edit10", box, start(InputField::TurbineType), "Введите тип турбины и цилиндр");
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(3);
    grid->addWidget(makeLabel("Label4", "Проект", box), 0, 0);
    grid->addWidget(Edit5, 0, 1, 1, 3);
    grid->addWidget(makeLabel("Label8", "Разработчик", box), 1, 0);
    grid->addWidget(Edit7, 1, 1);
    grid->addWidget(makeLabel("Label9", "Тип турбины", box), 1, 2);
    grid->addWidget(Edit10, 1, 3);
    grid->addWidget(Edit9, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

QGroupBox* TForm1::createFlowBox() {
    auto* box = new QGroupBox("Исходные данные по потоку");
    box->setObjectName("GroupBox2");
    box->setMinimumWidth(785);
    Edit1 = makeField("Edit1", box);
    Edit3 = makeField("Edit3", box);
    Edit8 = makeField("Edit8", box, "1");
    Edit4 = makeField("Edit4", box);
    Edit6 = makeField("Edit6", box);
    Edit2 = makeField("Edit2", box);
    Edit11 = makeField("Edit11", box);
    // fitFlowFields goes through this list, so it must be filled before the call below. A flow
    // field added to the box but left out here would keep its default width when the font changes.
    flowFields_ = {Edit1, Edit3, Edit8, Edit4, Edit6, Edit2, Edit11};
    fitFlowFields();

    UpDown1 = new UpDown(box);
    UpDown1->setObjectName("UpDown1");
    UpDown1->setRange(kStageCountMinimum, kMaxStageCount);
    // Matches the "1" that Edit8 starts with. It is set before the connection below, so it writes
    // nothing back into the field.
    UpDown1->setPosition(1);
    // A step only writes the number into Edit8. The field's textChanged signal then runs
    // Edit8Change, so a stepped count and a typed one go through the same check.
    connect(UpDown1, &UpDown::positionStepped, this,
            [this](int position) { Edit8->setText(QString::number(position)); });
    Edit8->installEventFilter(this);  // the arrow keys step the spin button
    // Connected after the field got its starting "1", so building the page does not run the
    // stage-count rule.
    connect(Edit8, &QLineEdit::textChanged, this, &TForm1::Edit8Change);

    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(3);
    // The labels' names, in the order of the captions' table: the left column, then the right.
    struct LabelNames {
        const char* caption;
        const char* symbol;
        const char* unit;  // nullptr where the field has no unit label
    };
    // Entry i names the labels of flowFields()[i], so both tables need the same order, and this
    // one at least as many entries as the other. The edit field itself is found by its id and does
    // not depend on this order.
    constexpr LabelNames names[] = {
        {"Label1", "Label12", "Label10"}, {"Label6", "Label13", "Label11"},
        {"Label7", "Label14", nullptr},   {"Label2", "Label15", "Label20"},
        {"Label5", "Label16", "Label19"}, {"Label3", "Label17", "Label18"},
        {"Label21", "Label22", nullptr}};
    constexpr int kLeftColumnRows = 3;
    const auto q = [](std::string_view t) {
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    };
    for (int i = 0; i < static_cast<int>(flowFields().size()); ++i) {
        const InputFieldInfo& info = flowFields()[static_cast<size_t>(i)];
        const struct {
            InputField field;
            QString caption, symbol, unit;
        } row{info.id, q(info.caption), q(info.symbol) + "=", q(info.unit)};
        const LabelNames& name = names[i];
        const int line = i < kLeftColumnRows ? i : i - kLeftColumnRows;
        const int firstColumn = i < kLeftColumnRows ? 0 : 5;
        grid->addWidget(makeLabel(name.caption, row.caption, box), line, firstColumn);
        grid->addWidget(makeLabel(name.symbol, row.symbol, box, Qt::AlignRight | Qt::AlignVCenter),
                        line, firstColumn + 1);
        grid->addWidget(flowFieldEdit(row.field), line, firstColumn + 2);
        if (name.unit != nullptr) {
            grid->addWidget(makeLabel(name.unit, row.unit, box), line, firstColumn + 3);
        }
    }
    UpDown1->setFixedHeight(Edit8->sizeHint().height());
    grid->addWidget(UpDown1, 2, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnMinimumWidth(4, 12);
    grid->setColumnStretch(4, 1);
    return box;
}

QGroupBox* TForm1::createStageBox() {
    auto* box = new QGroupBox("Исходные данные по ступеням");
    box->setObjectName("GroupBox3");
    box->setMinimumHeight(260);
    StringGrid1 = createGrid(inputModel_, "StringGrid1");
    StringGrid1->setParent(box);
    // setItemDelegate does not take ownership, so the grid is also given as the delegate's parent
    // and deletes it. The lambda keeps only the window's pointer, and the window outlives its
    // grid.
    StringGrid1->setItemDelegate(
        new StageCellDelegate([this](QWidget* editor) { attachEditPopup(editor); }, StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    StringGrid1->setFocusPolicy(Qt::ClickFocus);  // Tab does not stop at the grid
    // The stage grid keeps a font of its own: only a confirmed font dialog changes it.
    QFont own = FontDialog1;
    // A font passes on from parent to child for the properties that the child has not set itself.
    // Marking them all as set cuts the grid off from the page's font, so the page->setFont calls
    // in N16Click do not reach it.
    own.setResolveMask(QFont::AllPropertiesResolved);
    StringGrid1->setFont(own);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(StringGrid1);
    return box;
}

void TForm1::createPanel() {
    GroupBox4 = new QGroupBox("О программе", GroupBox3);
    GroupBox4->setObjectName("GroupBox4");
    GroupBox4->setCursor(Qt::WhatsThisCursor);
    // A child widget does not paint a background of its own by default; without this the stage
    // table would show through the panel.
    GroupBox4->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(GroupBox4);
    layout->setSpacing(1);
    addAboutLines(layout, GroupBox4);
    BitBtn1 = new QPushButton("Согласен", GroupBox4);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    BitBtn1->setMinimumSize(83, 28);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    // Taken after the lines and the button are in the layout, since the hint depends on them. The
    // panel is in no layout itself, so it is placed by hand over the table: a hint 600 wide gives
    // a width of 600, while one of 400 leaves 567.
    const QSize hint = GroupBox4->sizeHint();
    GroupBox4->setGeometry(322, 55, std::max(567, hint.width()), std::max(210, hint.height()));
    GroupBox4->raise();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

// The grid parameter refers to the window's own member, so StringGrid2 or StringGrid3 points to
// the new table once this returns. The caller can then give it its object name.
QWidget* TForm1::createResultsPage(FrozenTableView*& grid, SheetModel* model) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 8, 0, 0);
    grid = createGrid(model, "");
    grid->setParent(page);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid);
    return page;
}

// The grid is returned without a parent, so the caller has to place it at once. The copy request
// is answered with the same copyGridSelection that the edit menu uses, so both ways put the same
// block on the clipboard.
FrozenTableView* TForm1::createGrid(SheetModel* model, const char* name) {
    auto* grid = new FrozenTableView(kFirstStageColumn);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->viewport()->setCursor(Qt::DragMoveCursor);
    grid->applySizes(model->grid());
    connect(grid, &FrozenTableView::copyRequested, this, [this, grid] { copyGridSelection(grid); });
    return grid;
}

void TForm1::fitFlowFields() {
    // 46 pixels hold a value in the design font; a larger font widens the fields.
    for (QLineEdit* field : flowFields_) {
        // The width of a sample number plus 10 pixels for the frame and margins. An advance of 30
        // needs 40 and the field stays at 46; an advance of 50 makes it 60 wide. The metrics are
        // those of the font the field has now, so a font change must come before this call.
        const int needed = field->fontMetrics().horizontalAdvance("0000,000") + 10;
        field->setFixedWidth(std::max(kFlowFieldWidth, needed));
    }
}

void TForm1::attachEditPopup(QWidget* widget) {
    // With this policy Qt emits the signal instead of calling the widget's own context menu
    // handler, so the standard menu of QLineEdit does not appear. The signal's point is in widget
    // coordinates and is not used: the menu opens at the mouse pointer.
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(widget, &QWidget::customContextMenuRequested, this,
            [this](const QPoint&) { showEditPopup(QCursor::pos()); });
}

void TForm1::showEditPopup(const QPoint& globalPosition) {
    // The states go by the widget that has the focus, not by the one the menu was asked for, just
    // as the actions themselves do.
    updateEditActions();
    PopupMenu2->exec(globalPosition);
}

// ---- sheets -------------------------------------------------------------------------------

void TForm1::refreshSheets() {
    // Commands write straight into the workbook's sheets and call this after a batch of writes,
    // not after each cell.
    for (SheetModel* model : {inputModel_, mainModel_, additionalModel_}) model->sync();
}

// Called from showEvent at the first showing. The grids got sizes when they were created; they get
// them again here, after formShow has worked on the sheets and the models have been synced.
void TForm1::FormShow() {
    workbook_.formShow();
    refreshSheets();
    StringGrid1->applySizes(workbook_.inputSheet());
    StringGrid2->applySizes(workbook_.mainSheet());
    StringGrid3->applySizes(workbook_.additionalSheet());
}

// Runs for every change of the field's text, whether typed, stepped, read from a file or set by an
// example. The workbook decides whether the count is accepted; only then does the spin button
// follow and the sheets are shown again.
void TForm1::Edit8Change(const QString& text) {
    const std::string typed = text.toStdString();
    if (const auto error = workbook_.applyStageCountText(typed)) {
        // While applyReadOutcome is at work the message is kept instead of shown, so that it can
        // be weighed against the reader's own error.
        if (holdStageCountError_) {
            heldStageCountError_ = error;
        } else {
            showError(QString::fromStdString(*error));
        }
        // A count the sheets cannot take gives way to the count they show; a text that is not
        // a number stays for the user to finish typing.
        if (parseInteger(typed)) {
            // setText runs this method again from inside, now with the count the workbook has
            // applied, and that inner call moves the spin button and refreshes the sheets. The
            // outer call therefore has nothing left to do but return.
            Edit8->setText(QString::fromStdString(workbook_.appliedStageCountText()));
        }
        return;
    }
    // A count outside the button's range, such as 0, leaves the button where it is. The range
    // check also makes the cast from long long to int lossless.
    if (const auto count = parseInteger(typed);
        count && *count >= kStageCountMinimum && *count <= kMaxStageCount) {
        UpDown1->setPosition(static_cast<int>(*count));
    }
    refreshSheets();
}

// Reads what the fields show now, not what the last calculation used. The pairing of fields and
// values has to agree with fieldEdit.
HeaderTexts TForm1::headerTexts() const {
    HeaderTexts header;
    header.project = Edit5->text().toStdString();
    header.workKind = Edit9->text().toStdString();
    header.developer = Edit7->text().toStdString();
    header.turbineType = Edit10->text().toStdString();
    return header;
}

// The numbers in the widget names do not follow the order of the values: Edit3 is n0, Edit8 is z.
// The same pairing stands in fieldEdit and loadExample, and the three must change together, or a
// value read into one field would be saved as another.
FlowTexts TForm1::flowTexts() const {
    FlowTexts flow;
    flow.pk = Edit1->text().toStdString();
    flow.n0 = Edit3->text().toStdString();
    flow.z = Edit8->text().toStdString();
    flow.ik = Edit4->text().toStdString();
    flow.n = Edit6->text().toStdString();
    flow.sumdH0 = Edit2->text().toStdString();
    flow.flowRatio = Edit11->text().toStdString();
    return flow;
}

char TForm1::decimalSeparator() const {
    // A locale with some other decimal character falls back to the full stop, so the callers get
    // one of two values.
    return numberLocale_.decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

// ---- commands -----------------------------------------------------------------------------

void TForm1::N2Click() {
    // The run goes in a fixed order: gather the input, check it, calculate into the workbook,
    // refresh the sheets, and only then open message boxes. The results are thus already synced
    // while a box waits for an answer.
    StringGrid1->commitOpenEditor();  // a cell being typed counts as written
    const InputDataSet input = workbook_.gatherInputData(headerTexts(), flowTexts());
    // Checked before the run and shown after it: the run takes the values as entered.
    const std::vector<InputWarning> warnings = checkInputData(input);
    const WorkbookCalculation calculation =
        calculateIntoWorkbook(workbook_, input, decimalSeparator());
    const CalculationOutcome& outcome = calculation.outcome;
    refreshSheets();
    // The new result replaces that of the earlier run even when it is empty. An empty one disables
    // N27 and is passed to an existing diagrams window as well, so the window does not keep the
    // earlier run's cylinder.
    lastCylinder_ = calculation.cylinder;
    // Characteristics worked out before this run no longer belong to it, so reportContent leaves
    // them out until the command has finished again.
    sweepSinceCalculation_ = false;
    N27->setEnabled(lastCylinder_.has_value());
    if (diagrams_) diagrams_->setCylinder(lastCylinder_);
    if (!warnings.empty()) {
        QStringList lines;
        for (const InputWarning& warning : warnings) {
            lines << QString::fromStdString(warning.message);
        }
        dialogs_.showWarning(this, "Предупреждения", lines.join('\n'));
    }
    // An error takes precedence over the warnings when a place is selected: with both present,
    // both boxes are shown but the selection goes to the error. The selection comes after the
    // boxes, so the focus stays on the place when they are closed.
    if (outcome.error) {
        showError(QString::fromStdString(*outcome.error));
        // Of some 2,000 cells the user must see which one the message means: the text that
        // did not convert, or the stage the run stopped in.
        if (outcome.badText) {
            selectInputText(*outcome.badText);
        } else if (outcome.errorGridColumn) {
            selectStageColumn(*outcome.errorGridColumn);
        }
    } else if (!warnings.empty()) {
        selectInputText(warnings.front().place);
    }
}

void TForm1::selectStageColumn(int gridColumn) {
    PageControl1->setCurrentWidget(TabSheet1);
    StringGrid1->setFocus(Qt::OtherFocusReason);
    const QModelIndex top = inputModel_->index(0, gridColumn);
    const QModelIndex bottom = inputModel_->index(inputModel_->rowCount() - 1, gridColumn);
    // Making a cell current can reduce the selection to that one cell, so the column is selected
    // afterwards. In the other order only the top cell might stay marked.
    StringGrid1->setCurrentIndex(top);
    StringGrid1->selectionModel()->select(QItemSelection(top, bottom),
                                          QItemSelectionModel::ClearAndSelect);
    StringGrid1->scrollTo(top);
}

void TForm1::selectInputText(const TextPlace& place) {
    // The page has to be in front first, because a widget on a hidden tab cannot take the keyboard
    // focus.
    PageControl1->setCurrentWidget(TabSheet1);
    if (place.field) {
        QLineEdit* edit = flowFieldEdit(*place.field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
    // place.row counts the sheet's rows, with the heading as row 0, while the model starts below
    // the heading: sheet row 5 is model row 4. Columns are the same in both.
    const QModelIndex index = inputModel_->index(place.row - 1, place.gridColumn);
    StringGrid1->setFocus(Qt::OtherFocusReason);
    StringGrid1->setCurrentIndex(index);
    StringGrid1->scrollTo(index);
}

QLineEdit* TForm1::flowFieldEdit(InputField field) const { return fieldEdit(field); }

void TForm1::N27Click() {
    if (!lastCylinder_) return;
    // A window that exists already was given its cylinder by N2Click, so only a new one needs it
    // here.
    if (!diagrams_) {
        diagrams_ = new DiagramsForm(dialogs_, decimalSeparator(), this);
        diagrams_->setCylinder(lastCylinder_);
    }
    showInFront(diagrams_, this);
}

void TForm1::N28Click() {
    StringGrid1->commitOpenEditor();
    // Works from the fields and cells as they stand now, so it does not need a calculation to have
    // been run before.
    characteristicsCommand()->run(workbook_.gatherInputData(headerTexts(), flowTexts()));
}

// Creates the command object on first need and connects its signal in the same branch, so the
// connection is made once for each object. The flag it sets lets reportContent take the charts,
// until N2Click clears it.
CharacteristicsCommand* TForm1::characteristicsCommand() {
    if (!characteristics_) {
        characteristics_ = new CharacteristicsCommand(dialogs_, decimalSeparator(), this);
        connect(characteristics_, &CharacteristicsCommand::finished, this,
                [this] { sweepSinceCalculation_ = true; });
    }
    return characteristics_;
}

// Collects copies of the current texts and of the workbook, so the report is made from one fixed
// state. Callers commit an open cell editor first; this method is const and does not do it.
ReportContent TForm1::reportContent() const {
    ReportContent content;
    content.header = headerTexts();
    content.flow = flowTexts();
    content.date = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    content.workbook = workbook_;
    content.cylinder = lastCylinder_;
    // The charts go in only if the characteristics were finished after the last calculation and
    // the form that holds them still exists. Testing the command before its form also keeps a null
    // pointer from being used.
    if (sweepSinceCalculation_ && characteristics_ && characteristics_->form()) {
        content.characteristics = characteristics_->form()->charts();
    }
    content.decimalSeparator = decimalSeparator();
    return content;
}

void TForm1::N29Click() {
    StringGrid1->commitOpenEditor();
    const QString chosen = dialogs_.saveFileName(this, "Сохранение отчёта", "Отчёт PDF (*.pdf)");
    if (chosen.isEmpty()) return;
    const std::filesystem::path path = files::withForcedExtension(pathOf(chosen), ".pdf");
    // The content is gathered after the file name was chosen, so a cancelled dialog, which gives
    // an empty name, costs no work.
    if (const auto error = saveReportPdf(path, reportContent())) {
        showError(QString::fromStdString(*error));
    }
}

void TForm1::N30Click() {
    StringGrid1->commitOpenEditor();
    const ReportContent content = reportContent();
    // The lambda holds a reference to the local content, so previewPrint may call it only until it
    // returns. Because the content is gathered once, the page layout and each painting use the
    // same data.
    dialogs_.previewPrint(this, reportPageLayout(content), [&content](QPagedPaintDevice& device) {
        return paintReport(device, content);
    });
}

void TForm1::N31Click() {
    StringGrid1->commitOpenEditor();
    const QString chosen = dialogs_.saveFileName(this, "Сохранение таблиц", "Таблицы CSV (*.csv)");
    if (chosen.isEmpty()) return;
    const std::filesystem::path base = files::withForcedExtension(pathOf(chosen), "");
    const struct {
        const char* suffix;
        const TextGrid& sheet;
    } tables[] = {{"_исходные_данные.csv", workbook_.inputSheet()},
                  {"_основные_результаты.csv", workbook_.mainSheet()},
                  {"_дополнительные_результаты.csv", workbook_.additionalSheet()}};
    for (const auto& table : tables) {
        // The += below joins the suffix to the file name, where /= would start a new path element:
        // a base named "проба" gives "проба_исходные_данные.csv". The char8_t cast marks the bytes
        // as UTF-8, so the Cyrillic suffix does not depend on the platform's narrow encoding.
        std::filesystem::path path = base;
        path +=
            std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(table.suffix)));
        // The first failed write ends the command, so there is one message box at most. Tables
        // written before it stay on disk.
        if (const auto error = files::writeFileAtomically(path, sheetCsv(table.sheet))) {
            showError(QString::fromStdString(*error));
            return;
        }
    }
}

void TForm1::N8Click() {
    const QString chosen = dialogs_.openFileName(this, "Открытие файла исходных данных",
                                                 "Файл исходных данных(*.iqx)");
    if (!chosen.isEmpty()) openInputDataFile(chosen);
}

void TForm1::N10Click() {
    const QString chosen = dialogs_.openFileName(this, "Импорт файла детального расчёта",
                                                 "Файл детального расчёта (*.rpd)");
    if (!chosen.isEmpty()) importDetailedCalculationFile(chosen);
}

// Returns true only when the file was read and neither the reader nor the stage-count rule
// reported an error. On false the message has already been shown, so a caller need not show
// another.
bool TForm1::openInputDataFile(const QString& path) {
    return readIntoInputSheet(path, files::readInputDataFile);
}

bool TForm1::importDetailedCalculationFile(const QString& path) {
    return readIntoInputSheet(path, files::readDetailedCalculationFile);
}

// Returns true only after the file has been written; a refused count, a cancelled dialog and a
// failed write all give false. The count is checked before the dialog, so the user is not asked
// for a name when nothing can be saved.
bool TForm1::N20Click() {
    StringGrid1->commitOpenEditor();  // a cell being typed counts as written
    const std::optional<int> z = stageCountForSaving();
    if (!z) return false;
    const QString chosen =
        dialogs_.saveFileName(this, "Сохранение исходных данных", "Файл исходных данных (*.iqx)");
    if (chosen.isEmpty()) return false;
    const InputDataSet input = workbook_.gatherInputData(headerTexts(), flowTexts());
    const files::SaveOutcome outcome = files::saveInputDataFile(pathOf(chosen), input, *z);
    if (outcome.error) {
        showError(QString::fromStdString(*outcome.error));
        return false;
    }
    return true;
}

void TForm1::N23Click() {
    const std::optional<int> z = stageCountForSaving();
    if (!z) return;
    const QString chosen =
        dialogs_.saveFileName(this, "Сохранение расчётных данных", "Файл расчётных данных (*.rqx)");
    if (chosen.isEmpty()) return;
    // The header and flow texts come from the fields as they are now, the results from the main
    // sheet as the workbook holds it.
    const files::SaveOutcome outcome =
        saveResultsFile(pathOf(chosen), headerTexts(), flowTexts(), *z, workbook_.mainSheet());
    if (outcome.error) showError(QString::fromStdString(*outcome.error));
}

// An empty result means that the count was refused and the user has been told, so callers just
// stop. The text "7" gives 7, a count of 0 or less gives 0, and one above kMaxStageCount is
// refused.
std::optional<int> TForm1::stageCountForSaving() {
    const std::string text = Edit8->text().toStdString();
    const std::optional<long long> count = parseInteger(text);
    if (!count) {
        showError(QString::fromStdString(invalidIntegerMessage(text)));
        return std::nullopt;
    }
    if (*count > kMaxStageCount) {
        showError(QString::fromStdString(files::stageCountTooLargeToSaveMessage(*count)));
        return std::nullopt;
    }
    // Both ends are settled before the cast: larger values returned above, and anything below 1
    // becomes 0, so no long long outside the range of int is converted.
    return *count < 1 ? 0 : static_cast<int>(*count);
}

// The work shared by opening and importing, which differ only in the function that turns the
// file's bytes into a ReadOutcome. The order matters: commit the open cell, read the file, blank
// the table, then apply what was read.
bool TForm1::readIntoInputSheet(const QString& path, files::ReadOutcome (*read)(std::string_view)) {
    // An editor left open would write its old text over the blanked or read cell when it closes.
    StringGrid1->commitOpenEditor();
    const files::FileContent content = files::readWholeFile(pathOf(path));
    if (content.error) {
        showError(QString::fromStdString(*content.error));
        return false;  // nothing read, so nothing typed so far is lost
    }
    // The table is blanked only now that there is a file to read: a cancelled dialog or a file
    // that cannot be read leaves every typed value in place.
    workbook_.blankStageTable();
    return applyReadOutcome(read(content.bytes));
}

// Carries out the reader's effects in the order they were listed, also when the outcome holds an
// error as well, so whatever could be read is shown. Field effects go through the line edits, cell
// effects straight into the input sheet.
bool TForm1::applyReadOutcome(const files::ReadOutcome& outcome) {
    holdStageCountError_ = true;
    heldStageCountError_.reset();
    for (const files::Effect& effect : outcome.effects) {
        if (const auto* field = std::get_if<files::FieldAssignment>(&effect)) {
            QLineEdit* edit = fieldEdit(field->field);
            edit->setText(QString::fromStdString(field->text));  // Edit8 runs its stage-count rule
            edit->setCursorPosition(0);
        } else if (const auto* cell = std::get_if<files::CellAssignment>(&effect)) {
            // The arguments are column first, then row, both counted in the sheet and not in the
            // view.
            workbook_.inputSheet().setCell(cell->gridColumn, cell->row, cell->text);
        }
    }
    // Nothing may return between setting this flag and clearing it. If it stayed set, Edit8Change
    // would go on storing refusals and the user would no longer see them.
    holdStageCountError_ = false;
    refreshSheets();
    // The reader reports a count it refuses itself; the rule's own refusal is shown only when
    // the reader had nothing to say, so that one count never gives two boxes.
    const std::optional<std::string> error = outcome.error ? outcome.error : heldStageCountError_;
    heldStageCountError_.reset();
    if (error) showError(QString::fromStdString(*error));
    return !error;
}

QLineEdit* TForm1::fieldEdit(InputField field) const {
    // There is no default branch, so a compiler that warns about incomplete switches points out a
    // new InputField that has no widget yet.
    switch (field) {
        case InputField::Project:
            return Edit5;
        case InputField::WorkKind:
            return Edit9;
        case InputField::Developer:
            return Edit7;
        case InputField::TurbineType:
            return Edit10;
        case InputField::Pk:
            return Edit1;
        case InputField::N0:
            return Edit3;
        case InputField::Z:
            return Edit8;
        case InputField::Ik:
            return Edit4;
        case InputField::N:
            return Edit6;
        case InputField::SumdH0:
            return Edit2;
        case InputField::FlowRatio:
            return Edit11;
    }
    return Edit5;  // not reached: every field is listed above
}

void TForm1::N16Click() {
    // The dialog starts from the last confirmed font. A confirmed choice goes to the stage table
    // here and to the three pages below; a cancelled one leaves the table's font alone.
    if (const std::optional<QFont> chosen = dialogs_.chooseFont(this, FontDialog1)) {
        FontDialog1 = *chosen;
        QFont own = FontDialog1;
        own.setResolveMask(QFont::AllPropertiesResolved);
        StringGrid1->setFont(own);
    }
    // A cancelled dialog keeps its last confirmed font, which the pages take again.
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet3}) page->setFont(FontDialog1);
    // Must follow the setFont calls, because the fields take their font from the page and are
    // measured with it.
    fitFlowFields();
}

// close() sends a close event, so leaving by the menu asks the same question as the window's own
// close button.
void TForm1::N12Click() { close(); }

void TForm1::N5Clck() {
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
}

void TForm1::N13Click() {
    form4_->show();
    form4_->raise();
    form4_->activateWindow();
}

void TForm1::N19Click() { startCalculator(calculatorPrograms(), startProgram_); }

void TForm1::N11Click() { loadExample(1); }

void TForm1::N21Click() { loadExample(2); }

// Fills the form from a built-in example. Of the header only the turbine type is replaced;
// project, developer and kind of work stay as typed. The numbers are requested with the user's
// decimal separator, so they look like typed ones.
void TForm1::loadExample(int number) {
    const InputDataSet example = exampleInputData(number, decimalSeparator());
    workbook_.blankStageTable();
    refreshSheets();
    Edit1->setText(QString::fromStdString(example.flow.pk));
    Edit3->setText(QString::fromStdString(example.flow.n0));
    Edit6->setText(QString::fromStdString(example.flow.n));
    Edit8->setText(QString::fromStdString(example.flow.z));
    Edit4->setText(QString::fromStdString(example.flow.ik));
    Edit2->setText(QString::fromStdString(example.flow.sumdH0));
    Edit11->setText(QString::fromStdString(example.flow.flowRatio));
    Edit10->setText(QString::fromStdString(example.header.turbineType));
    // Written after Edit8 was set, because that setText applies the example's stage count to the
    // workbook. The cells thus go into a table that already has its count.
    workbook_.writeStageTable(example);
    refreshSheets();
}

void TForm1::BitBtn1Click() {
    if (GroupBox4 == nullptr) return;
    // The panel goes once the button's click has been handled: deleteLater waits for that.
    GroupBox4->hide();
    GroupBox4->deleteLater();
    // The button is a child of the panel and is deleted with it, so both pointers are cleared
    // together. The check at the top then turns a repeated call into a no-op.
    GroupBox4 = nullptr;
    BitBtn1 = nullptr;
}

// Tells closeEvent whether the window may close; only the answer No gives true.
bool TForm1::FormCloseQuery() {
    switch (dialogs_.askYesNo(this, texts::kProgramTitle, "Сохраняемся?")) {
        case UserDialogs::Answer::Yes:
            N20Click();  // the window stays open whatever the save command did
            return false;
        case UserDialogs::Answer::No:
            return true;
        case UserDialogs::Answer::Dismissed:
            break;
    }
    return false;  // a dismissed question neither saves nor loses the data
}

void TForm1::showError(const QString& message) {
    dialogs_.showError(this, texts::kProgramTitle, message);
}

// ---- edit actions -------------------------------------------------------------------------

QLineEdit* TForm1::editTarget() const {
    // The focus widget is looked up in the whole application, and isAncestorOf accepts it only
    // inside this window. A field in a dialog or in the diagrams window is thus left alone, even
    // if that window is a child of this one.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit != nullptr && isAncestorOf(edit) ? edit : nullptr;
}

FrozenTableView* TForm1::copyGrid() const {
    // The focus may be on a widget inside the table, so the search climbs through the parents
    // until it meets a table or runs out of them.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<FrozenTableView*>(w)) {
            return isAncestorOf(grid) ? grid : nullptr;
        }
    }
    return nullptr;
}

void TForm1::copyGridSelection(FrozenTableView* grid) {
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    // Finds the smallest rectangle around the selection. Cells at view rows 2 and 5 in columns 3
    // and 4 give rows 2 to 5, passed on below as sheet rows 3 to 6. Cells inside the rectangle are
    // copied even when they were not selected themselves.
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // The view's rows are the sheet's rows below its heading row.
    const auto* model = static_cast<const SheetModel*>(grid->model());
    const std::string block = tabSeparatedBlock(model->grid(), left, right, top + 1, bottom + 1);
    QGuiApplication::clipboard()->setText(QString::fromStdString(block));
}

void TForm1::followFocus(QWidget* now) {
    // The field that had the focus is let go first, so one field at most is watched. Otherwise
    // each return to a field would add another pair of connections and updateEditActions would run
    // several times per keystroke.
    for (const auto& connection : focusConnections_) disconnect(connection);
    focusConnections_.clear();
    auto* edit = qobject_cast<QLineEdit*>(now);
    // The widget is null when the application loses the focus, and qobject_cast passes that null
    // on. In that case no connection is made and only the states are worked out again.
    if (edit != nullptr && isAncestorOf(edit)) {
        focusConnections_ << connect(edit, &QLineEdit::textChanged, this,
                                     &TForm1::updateEditActions);
        focusConnections_ << connect(edit, &QLineEdit::selectionChanged, this,
                                     &TForm1::updateEditActions);
    }
    updateEditActions();
}

void TForm1::updateEditActions() {
    const QLineEdit* e = editTarget();
    // A read-only field still allows copying and selecting all; cutting, deleting, pasting and
    // undoing also need it to be editable.
    const bool editable = e != nullptr && !e->isReadOnly();
    const bool selection = e != nullptr && e->hasSelectedText();
    const FrozenTableView* grid = e == nullptr ? copyGrid() : nullptr;
    const bool cells = grid != nullptr && grid->selectionModel()->hasSelection();
    EditCopy1->setEnabled(selection || cells);
    EditCut1->setEnabled(editable && selection);
    EditDelete1->setEnabled(editable && selection);
    EditPaste1->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    EditSelectAll1->setEnabled(e != nullptr && !e->text().isEmpty());
    // editable implies that e is not null, and the short circuit keeps isUndoAvailable from being
    // called without a field.
    EditUndo1->setEnabled(editable && e->isUndoAvailable());
}

// ---- events -------------------------------------------------------------------------------

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window can be shown more than once, for example after being hidden. The flag keeps
    // FormShow to the first time, so formShow is not repeated on a workbook already in use.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        // An ignored close event leaves the window open.
        event->ignore();
        return;
    }
    form2_->close();
    form4_->close();
    event->accept();
}

// The event gets here only from widgets that leave it unhandled; the fields and the stage grid
// open PopupMenu2 through attachEditPopup instead.
void TForm1::contextMenuEvent(QContextMenuEvent* event) { PopupMenu1->exec(event->globalPos()); }

// Makes the up and down keys in Edit8 act like the spin button. With the count at 5, the up key
// steps the button to 6, its signal writes "6" into the field and Edit8Change applies it.
// Returning true consumes the key, so the field does not see it as well.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit8 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            UpDown1->stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace offdesign
