/*
 * Builds the input page and keeps its widgets and the document in step. An edit travels from a
 * field through fieldChanged, or from a grid cell through the model's callback, into the document;
 * the warnings are then worked out again and inputEdited is emitted. In the other direction
 * showDocument copies the document's texts into the widgets, with showing_ raised so that these
 * writes are not taken for edits. The stage count has a path of its own, because the document may
 * refuse it and because the spin button and the grid's columns follow it. The constructor builds
 * the three boxes first, since the tab order, the pop-ups and the first showDocument all use the
 * widgets made there.
 */
#include "app/window/input_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/window/about_dialog.h"
#include "app/window/frozen_table_view.h"
#include "app/window/sheet_model.h"
#include "app/window/up_down.h"
#include "calc/input_warnings.h"
#include "input/input_field.h"
#include "input/number_text.h"
#include "input/stage_count.h"
#include "results/sheet_numbering.h"
#include "session/document.h"

namespace offdesign {
namespace {

constexpr int kStageCountMinimum = 1;  // the spin button's range
constexpr int kFlowFieldWidth = 46;    // pixels in the design font

// The length is passed along because a string_view need not end in a zero byte.
QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "pkEdit", "projectEdit": the names tests and the screenshot tool find the fields by.
QString objectNameOf(InputField field) {
    // These four have fixed names; any other field is named from its symbol, which must therefore
    // not be empty.
    switch (field) {
        case InputField::Project:
            return "projectEdit";
        case InputField::WorkKind:
            return "workKindEdit";
        case InputField::Developer:
            return "developerEdit";
        case InputField::TurbineType:
            return "turbineTypeEdit";
        default:
            break;
    }
    // The slash is dropped and the first letter lowered: "G/G0" becomes "GG0", then "gG0Edit".
    QString symbol = qText(inputField(field).symbol).remove('/');
    symbol[0] = symbol[0].toLower();
    return symbol + "Edit";
}

QLabel* makeLabel(const QString& text, QWidget* parent,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    return label;
}

// A group box at least as wide as the design made it, and as its labels need in the font it has
// now: a window narrower than that scrolls the page rather than cut the labels.
class DesignWidthBox final : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;
    void setDesignWidth(int width) { designWidth_ = width; }
    QSize minimumSizeHint() const override {
        // The layout's preferred size counts here as the least size. With a design width of 601, a
        // layout wanting 560 gives 601 and one wanting 700 gives 700.
        QSize least = QGroupBox::minimumSizeHint();
        if (layout() != nullptr) least = least.expandedTo(layout()->sizeHint());
        return {std::max(designWidth_, least.width()), least.height()};
    }

  private:
    int designWidth_ = 0;
};

// The stage grid's cell editor carries the edit actions' pop-up menu like every field.
class StageCellDelegate final : public QStyledItemDelegate {
  public:
    StageCellDelegate(std::function<void(QWidget*)> attachPopup, QObject* parent)
        : QStyledItemDelegate(parent), attachPopup_(std::move(attachPopup)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The view asks for a new editor each time a cell is opened, so the menu is attached here
        // rather than once; the base class may return no editor.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor != nullptr) attachPopup_(editor);
        return editor;
    }

  private:
    std::function<void(QWidget*)> attachPopup_;
};

}  // namespace

InputPage::InputPage(Document& document, std::function<void(QWidget*)> attachPopup, QWidget* parent)
    : QWidget(parent), document_(document), attachPopup_(std::move(attachPopup)) {
    setObjectName("inputPage");
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The page scrolls when the window is smaller than the sheet's least size.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("inputScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(scroll);

    // Made without a parent: the scroll area takes ownership in setWidget below. The boxes
    // likewise get their parent when their rows join the content's layout.
    auto* content = new QWidget;
    content->setObjectName("inputContent");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(4, 1, 4, 4);
    headerBox_ = createHeaderBox();
    flowBox_ = createFlowBox();
    stageBox_ = createStageBox();
    fitFlowFields();
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(headerBox_);
    headerRow->addStretch(1);
    auto* flowRow = new QHBoxLayout;
    flowRow->addWidget(flowBox_);
    flowRow->addStretch(1);
    layout->addLayout(headerRow);
    layout->addLayout(flowRow);
    // The stage box alone has a stretch factor, so it takes the spare height while the rows above
    // keep theirs.
    layout->addWidget(stageBox_, 1);
    scroll->setWidget(content);

    // Tab goes as the eye reads the page: the header row by row, then the flow data down the
    // left column and down the right one. The spin button and the stage grid are left out.
    std::vector<const InputFieldInfo*> order;
    for (const InputFieldInfo& info : headerFields()) order.push_back(&info);
    // Pairs compare by their first member, then the second: row 0, column 3 comes before row 1,
    // column 1.
    std::sort(order.begin(), order.end(), [](const InputFieldInfo* a, const InputFieldInfo* b) {
        return std::pair(a->place.row, a->place.column) < std::pair(b->place.row, b->place.column);
    });
    // Marks where the flow data begins, so that the second sort leaves the header's order alone.
    const size_t headerCount = order.size();
    for (const InputFieldInfo& info : flowFields()) order.push_back(&info);
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(headerCount), order.end(),
              [](const InputFieldInfo* a, const InputFieldInfo* b) {
                  // Column first this time: column 0, row 5 comes before column 1, row 0.
                  return std::pair(a->place.column, a->place.row) <
                         std::pair(b->place.column, b->place.row);
              });
    // Each call links one pair, so the chain must be built from front to back. Writing i + 1 <
    // size, not i < size - 1, keeps an empty list from wrapping round.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        setTabOrder(fieldEdit(order[i]->id), fieldEdit(order[i + 1]->id));
    }
    // The stage table's pop-up is the window's: it adds "Рассчитать".
    for (QLineEdit* field : fields_) attachPopup_(field);
    // Comes last because it writes to the fields, the spin button, the grid and its model, which
    // must all exist by now.
    showDocument();
}

QLineEdit* InputPage::fieldEdit(InputField field) const {
    // The enum's value is the index, so values must stay below kInputFieldCount. The entry is null
    // until makeField has made that field.
    return fields_[static_cast<size_t>(field)];
}

QLineEdit* InputPage::makeField(InputField field, QWidget* parent) {
    const InputFieldInfo& info = inputField(field);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectNameOf(field));
    edit->setToolTip(qText(info.hint));
    fields_[static_cast<size_t>(field)] = edit;
    // textChanged also fires for setText. The spin button relies on this to reach the document,
    // and it is why the page's own writes need the showing_ guard.
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { fieldChanged(field, text); });
    // Leaving the field ends its typing as one step of the input's history.
    connect(edit, &QLineEdit::editingFinished, this, [this] { document_.endTyping(); });
    return edit;
}

QGroupBox* InputPage::createHeaderBox() {
    auto* box = new DesignWidthBox("Автор");
    box->setObjectName("headerBox");
    box->setDesignWidth(601);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(3);
    for (const InputFieldInfo& info : headerFields()) {
        const PagePlace& place = info.place;
        if (info.labelled) {
            // The caption takes the grid column to the left of its field, so a labelled field
            // needs a column of at least 1.
            grid->addWidget(makeLabel(qText(info.caption), box), place.row, place.column - 1);
        }
        grid->addWidget(makeField(info.id, box), place.row, place.column, 1, place.span);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return box;
}

// Each half takes four grid columns: 0 to 3 on the left, 5 to 8 on the right, with column 4 as the
// gap between them.
QGroupBox* InputPage::createFlowBox() {
    auto* box = new DesignWidthBox("Исходные данные по потоку");
    box->setObjectName("flowBox");
    box->setDesignWidth(785);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setVerticalSpacing(3);
    // Two columns of fields, each a caption, "symbol=", the field and its unit.
    constexpr int kRightColumn = 5;
    for (const InputFieldInfo& info : flowFields()) {
        const int row = info.place.row;
        // Here place.column names a half, not a grid column as in the header: 0 is the left one
        // and any other value the right one.
        const int first = info.place.column == 0 ? 0 : kRightColumn;
        grid->addWidget(makeLabel(qText(info.caption), box), row, first);
        grid->addWidget(makeLabel(qText(info.symbol) + "=", box, Qt::AlignRight | Qt::AlignVCenter),
                        row, first + 1);
        grid->addWidget(makeField(info.id, box), row, first + 2);
        if (!info.unit.empty()) grid->addWidget(makeLabel(qText(info.unit), box), row, first + 3);
    }
    fitFlowFields();

    // The count's field exists only after the loop above has made it.
    QLineEdit* count = fieldEdit(InputField::Z);
    stageCountSpin_ = new UpDown(box);
    stageCountSpin_->setObjectName("stageCountSpin");
    stageCountSpin_->setRange(kStageCountMinimum, kMaxStageCount);
    stageCountSpin_->setPosition(1);
    // A step only changes the field's text; the field's textChanged then carries the count into
    // the document like a typed one.
    connect(stageCountSpin_, &UpDown::positionStepped, this,
            [count](int position) { count->setText(QString::number(position)); });
    count->installEventFilter(this);  // the arrow keys step the spin button
    stageCountSpin_->setFixedHeight(count->sizeHint().height());
    const PagePlace& countPlace = inputField(InputField::Z).place;
    // Column 3 is the unit's place in the left half, so the button stands right after the count's
    // field.
    grid->addWidget(stageCountSpin_, countPlace.row, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnMinimumWidth(4, 12);
    grid->setColumnStretch(4, 1);
    return box;
}

QGroupBox* InputPage::createStageBox() {
    auto* box = new QGroupBox("Исходные данные по ступеням");
    box->setObjectName("stageBox");
    box->setMinimumHeight(260);
    stageModel_ = new SheetModel(
        document_.sheets().inputSheet(),
        [this](int column, int row, std::string text) {
            // The grid's column is turned into a stage number here. The document is written first,
            // so that the column widths, the warnings and the listeners of inputEdited work from
            // the new text.
            document_.setStageCell(stageOfGridColumn(document_.sheets().inputSheet(), column), row,
                                   std::move(text));
            stageTable_->fitStageColumns();
            showInputWarnings();
            emit inputEdited();
        },
        this);
    stageTable_ = new FrozenTableView(kFirstStageColumn);
    stageTable_->setObjectName("stageTable");
    stageTable_->setModel(stageModel_);
    stageTable_->setParent(box);
    stageTable_->viewport()->setCursor(Qt::DragMoveCursor);
    stageTable_->applySizes(stageModel_->grid());
    // A view does not own its delegate; the table is given as parent so that the two are deleted
    // together.
    stageTable_->setItemDelegate(new StageCellDelegate(attachPopup_, stageTable_));
    stageTable_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    stageTable_->setFocusPolicy(Qt::ClickFocus);  // Tab does not stop at the grid
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(stageTable_);
    return box;
}

void InputPage::showAboutPanel() {
    if (aboutPanel_ != nullptr) return;
    // The panel is a child of the stage box but stays out of its layout, which lets it lie over
    // the table at a fixed place.
    aboutPanel_ = new QGroupBox("О программе", stageBox_);
    aboutPanel_->setObjectName("aboutPanel");
    aboutPanel_->setCursor(Qt::WhatsThisCursor);
    // Without a filled background the table would show through the panel.
    aboutPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(aboutPanel_);
    layout->setSpacing(1);
    addAboutLines(layout, aboutPanel_);
    agreeButton_ = new QPushButton("Согласен", aboutPanel_);
    agreeButton_->setObjectName("agreeButton");
    agreeButton_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    agreeButton_->setMinimumSize(83, 28);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(agreeButton_);
    layout->addLayout(buttons);
    // Measured after the lines and the button are in. The sizes below are minimums: a hint of 600
    // by 180 gives 600 by 210.
    const QSize hint = aboutPanel_->sizeHint();
    aboutPanel_->setGeometry(322, 55, std::max(567, hint.width()), std::max(210, hint.height()));
    aboutPanel_->raise();
    aboutPanel_->show();
    connect(agreeButton_, &QPushButton::clicked, this, &InputPage::removeAboutPanel);
}

void InputPage::removeAboutPanel() {
    if (aboutPanel_ == nullptr) return;
    // The panel goes once the button's click has been handled: deleteLater waits for that.
    aboutPanel_->hide();
    aboutPanel_->deleteLater();
    // Cleared at once, although the panel lives on until the event loop deletes it with its
    // button, so that the accessors return null and showAboutPanel can build a new one.
    aboutPanel_ = nullptr;
    agreeButton_ = nullptr;
}

void InputPage::fitFlowFields() {
    // 46 pixels hold a value in the design font; a larger font widens the fields.
    for (const InputFieldInfo& info : flowFields()) {
        QLineEdit* field = fieldEdit(info.id);
        // Measured from the font at the time of the call, so call this again after a font change.
        // A text width of 50 gives 60 pixels; one of 30 gives 40, and the least width of 46 wins.
        const int needed = field->fontMetrics().horizontalAdvance("0000,000") + 10;
        field->setFixedWidth(std::max(kFlowFieldWidth, needed));
    }
}

void InputPage::setStageTableFont(const QFont& font) {
    QFont own = font;
    // Marks all the font's properties as set explicitly; otherwise those left unset would be taken
    // from the parent's font.
    own.setResolveMask(QFont::AllPropertiesResolved);
    stageTable_->setFont(own);
}

void InputPage::fieldChanged(InputField field, const QString& text) {
    // Texts the page itself writes come through here too and must not go back into the document as
    // edits.
    if (showing_) return;
    const FieldEdit edit = document_.setField(field, text.toStdString());
    if (field == InputField::Z) {
        if (edit.refusal) emit stageCountRefused(QString::fromStdString(*edit.refusal));
        // The field is set to what the document now holds, which after a refusal can differ from
        // what was typed. The model is synced next, as the number of stages may have changed.
        showStageCount();
        stageModel_->sync();
    }
    showInputWarnings();
    emit inputEdited();
}

void InputPage::showStageCount() {
    QLineEdit* count = fieldEdit(InputField::Z);
    const QString shown = QString::fromStdString(document_.field(InputField::Z));
    // Rewriting an equal text would move the cursor to the end while the user is typing.
    if (count->text() != shown) {
        showing_ = true;
        count->setText(shown);
        showing_ = false;
    }
    // A text that does not read as a valid count leaves the spin button at its last position.
    if (const StageCount z = readStageCount(document_.field(InputField::Z)); z.valid()) {
        stageCountSpin_->setPosition(z.stages());
    }
}

void InputPage::showDocument() {
    showing_ = true;
    for (const InputFieldInfo& info : kInputFields) {
        QLineEdit* edit = fieldEdit(info.id);
        const QString text = QString::fromStdString(document_.field(info.id));
        // Fields already right are left alone and keep their cursor and undo history. A rewritten
        // one goes back to its start, so that a long text shows its beginning.
        if (edit->text() != text) {
            edit->setText(text);
            edit->setCursorPosition(0);
        }
    }
    // Lowered before showStageCount, which raises and lowers the same flag itself and would end
    // the guard early if called inside the loop.
    showing_ = false;
    showStageCount();
    stageModel_->sync();
    stageTable_->fitStageColumns();
    showInputWarnings();
}

void InputPage::showInputWarnings() {
    // Both collections start empty on each call, so a note disappears once its cause has been
    // corrected.
    SheetModel::CellNotes notes;
    std::map<InputField, QString> fieldNotes;
    for (const InputWarning& warning :
         checkInputData(document_.input(), document_.decimalSeparator())) {
        const QString text = QString::fromStdString(warning.message);
        const TextPlace& place = warning.place;
        // The lookup creates an empty note on first use. Cells are keyed by grid column and
        // place.row as it stands, without the step of one that selectText takes.
        QString& note =
            place.field ? fieldNotes[*place.field]
                        : notes[{gridColumnOfStage(document_.sheets().inputSheet(), place.stage),
                                 place.row}];
        // Several warnings on one place share a tool tip, one to a line.
        note += (note.isEmpty() ? "" : "\n") + text;
    }
    stageModel_->setCellNotes(std::move(notes));
    for (const InputFieldInfo& info : kInputFields) {
        QLineEdit* edit = fieldEdit(info.id);
        const auto found = fieldNotes.find(info.id);
        const QString hint = qText(info.hint);
        const bool doubtful = found != fieldNotes.end();
        edit->setToolTip(!doubtful        ? hint
                         : hint.isEmpty() ? found->second
                                          : hint + "\n\n" + found->second);
        // The pink of the results' doubtful cells; an empty palette follows the page's again.
        QPalette palette;
        if (doubtful) {
            palette = edit->palette();
            palette.setColor(QPalette::Base, kDoubtfulGround);
        }
        // The property remembers the state set last time. A field that was pink and no longer is
        // gets the empty palette; one that was plain and still is stays untouched. A property
        // never set reads as false.
        if (doubtful || edit->property("doubtful").toBool()) edit->setPalette(palette);
        edit->setProperty("doubtful", doubtful);
    }
}

void InputPage::commitOpenEditor() { stageTable_->commitOpenEditor(); }

void InputPage::selectText(const TextPlace& place) {
    if (place.field) {
        QLineEdit* edit = fieldEdit(*place.field);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
    // The model's rows count from 0 and place.row from 1: row 3 of a place is index row 2.
    const QModelIndex index = stageModel_->index(
        place.row - 1, gridColumnOfStage(document_.sheets().inputSheet(), place.stage));
    stageTable_->setFocus(Qt::OtherFocusReason);
    stageTable_->setCurrentIndex(index);
    stageTable_->scrollTo(index);
}

void InputPage::selectStage(int stage) {
    const int gridColumn = gridColumnOfStage(document_.sheets().inputSheet(), stage);
    stageTable_->setFocus(Qt::OtherFocusReason);
    const QModelIndex top = stageModel_->index(0, gridColumn);
    const QModelIndex bottom = stageModel_->index(stageModel_->rowCount() - 1, gridColumn);
    // The current cell is set before the selection, because setting it changes the selection as
    // well and would leave just the top cell selected.
    stageTable_->setCurrentIndex(top);
    stageTable_->selectionModel()->select(QItemSelection(top, bottom),
                                          QItemSelectionModel::ClearAndSelect);
    stageTable_->scrollTo(top);
}

// Turns Up and Down in the stage count's field into steps of 1 and -1. Returning true keeps these
// keys from the field; other keys and events go on as usual.
bool InputPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fieldEdit(InputField::Z) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stageCountSpin_->stepBy(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace offdesign
