/*
 * Routes copy, cut, paste, delete, select-all, undo and redo to whatever the user is working in: a
 * text field, a cell editor or a grid. followFocus remembers the last field or grid of the window,
 * target and gridTarget answer from that memory, and update enables the actions to match. Undo and
 * redo belong to the document, except that an open cell editor first uses up its own typing
 * history. Grid edits and history steps change the document and then emit inputChanged.
 */
#include "app/window/edit_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "app/window/frozen_table_view.h"
#include "app/window/sheet_model.h"
#include "results/sheet_numbering.h"
#include "session/document.h"
#include "session/stage_table_commands.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

QAction* makeAction(QObject* parent, const char* name, const QString& text,
                    const QKeySequence& shortcut) {
    auto* action = new QAction(text, parent);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The search starts at the widget itself, so it answers both for a grid and for an editor or
// viewport inside one; null means the widget is outside any grid.
FrozenTableView* gridAround(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<FrozenTableView*>(w)) return grid;
    }
    return nullptr;
}

}  // namespace

EditActions::EditActions(QWidget* window, QMenu* editMenu, Document& document)
    : QObject(window),
      copyAction(makeAction(this, "copyAction", "&Копировать", QKeySequence(Qt::CTRL | Qt::Key_C))),
      cutAction(makeAction(this, "cutAction", "Вы&резать", QKeySequence(Qt::CTRL | Qt::Key_X))),
      deleteAction(makeAction(this, "deleteAction", "&Удалить", QKeySequence(Qt::Key_Delete))),
      pasteAction(makeAction(this, "pasteAction", "Вст&авить", QKeySequence(Qt::CTRL | Qt::Key_V))),
      selectAllAction(
          makeAction(this, "selectAllAction", "Выд&елить всё", QKeySequence(Qt::CTRL | Qt::Key_A))),
      undoAction(makeAction(this, "undoAction", "&Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z))),
      redoAction(makeAction(this, "redoAction", "&Повторить",
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z))),
      popupMenu(new QMenu(window)),
      window_(window),
      document_(document) {
    // Replaces the single shortcut set by makeAction. The first of the list is the one a menu
    // displays.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* action : {copyAction, cutAction, deleteAction, pasteAction, selectAllAction,
                            undoAction, redoAction}) {
        editMenu->addAction(action);
        window->addAction(action);  // the shortcuts belong to the window as a whole
    }
    connect(copyAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) {
            e->copy();
        } else if (FrozenTableView* grid = gridTarget()) {
            copyCells(grid);
        }
    });
    connect(cutAction, &QAction::triggered, this, &EditActions::cut);
    connect(deleteAction, &QAction::triggered, this, &EditActions::deleteSelection);
    connect(pasteAction, &QAction::triggered, this, &EditActions::paste);
    connect(selectAllAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) {
            e->selectAll();
        } else if (FrozenTableView* grid = gridTarget()) {
            grid->selectAll();
        }
    });
    connect(undoAction, &QAction::triggered, this, &EditActions::undo);
    connect(redoAction, &QAction::triggered, this, &EditActions::redo);
    connect(editMenu, &QMenu::aboutToShow, this, &EditActions::update);

    popupMenu->setObjectName("editPopupMenu");
    // The pop-up's order; its select-all reads as the menu's does.
    const std::pair<const char*, QAction*> popupItems[] = {
        {"&Копировать", copyAction}, {"Вст&авить", pasteAction}, {"Выд&елить всё", selectAllAction},
        {"&Удалить", deleteAction},  {"Вы&резать", cutAction},   {"&Отменить", undoAction},
        {"&Повторить", redoAction}};
    for (const auto& [text, action] : popupItems) {
        // The pop-up has its own items because its texts and order differ from the menu's. They
        // carry no shortcuts, which would clash with those of the real actions; a click is passed
        // on to the action, and the action's enabled state is passed back.
        QAction* item = popupMenu->addAction(text);
        item->setObjectName(action->objectName() + "Item");
        connect(item, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    connect(popupMenu, &QMenu::aboutToShow, this, &EditActions::update);

    // The signal covers the whole application, so followFocus has to sort out widgets of other
    // windows.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditActions::update);
    // Brings the actions, and through enabledChanged the pop-up's items, from their initial
    // enabled state to the real one.
    update();
}

EditActions::~EditActions() {
    // The window's children go after this object and still move the focus meanwhile.
    disconnect(qApp, nullptr, this, nullptr);
    // The base class would drop these connections too, but only after this object's members are
    // gone.
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    for (const auto& connection : fieldConnections_) disconnect(connection);
}

// Gives a widget the shared pop-up, followed by its own actions when there are any. Line edits
// also get the event filter, without which they would keep the undo, redo, cut and paste keys for
// themselves.
void EditActions::attachPopup(QWidget* widget, const QList<QAction*>& more) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    if (qobject_cast<QLineEdit*>(widget) != nullptr) widget->installEventFilter(this);
    connect(widget, &QWidget::customContextMenuRequested, this, [this, more](const QPoint&) {
        update();
        if (more.isEmpty()) {
            popupMenu->exec(QCursor::pos());
            return;
        }
        // A temporary menu borrows the pop-up's items, which stay owned by popupMenu. Its opening
        // doesn't fire popupMenu's aboutToShow, so the update() above is what refreshes them.
        QMenu menu;
        menu.addActions(popupMenu->actions());
        menu.addSeparator();
        menu.addActions(more);
        menu.exec(QCursor::pos());
    });
}

// Qt offers a key to the focused widget as ShortcutOverride before trying shortcuts; a widget that
// accepts it gets the key as ordinary typing. Returning true keeps the event from the field, so
// the shortcut wins. Ctrl+Z in a plain field thus undoes a document step, while in a cell editor
// with fresh typing it undoes that typing.
bool EditActions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* field = qobject_cast<QLineEdit*>(watched);
        const bool inCell = field != nullptr && gridAround(field) != nullptr;
        // Not taken by the field: the window's shortcut then triggers the action. A cell editor
        // keeps its own undo while it has typing to undo, and its own cut and paste.
        const bool redoKey =
            key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
        bool toHistory = false;
        if (key->matches(QKeySequence::Undo)) {
            toHistory = !inCell || !field->isUndoAvailable();
        } else if (redoKey) {
            toHistory = !inCell || !field->isRedoAvailable();
        } else if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)) {
            toHistory = !inCell;
        }
        if (toHistory) return true;
    }
    return QObject::eventFilter(watched, event);
}

// A field of this window that has the focus comes first. Otherwise the remembered one serves,
// which is how a menu command still reaches the field after the menu has taken the focus.
QLineEdit* EditActions::target() const {
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (focused != nullptr && window_->isAncestorOf(focused)) return focused;
    return lastField_.data();
}

// A remembered field wins over a grid, so at most one of target and gridTarget gives an answer.
FrozenTableView* EditActions::gridTarget() const { return lastField_ ? nullptr : lastGrid_.data(); }

void EditActions::followFocus(QWidget* now) {
    // Only the current field or grid is watched. Without this, returning to a field would connect
    // it a second time and fields left behind would go on calling update.
    for (const auto& connection : fieldConnections_) disconnect(connection);
    fieldConnections_.clear();
    const bool ours = now != nullptr && window_->isAncestorOf(now);
    // A menu, the menu bar, another window or none: the user is on the way to an action, which
    // then acts on the field they came from.
    const bool passing =
        !ours || qobject_cast<QMenuBar*>(now) != nullptr || qobject_cast<QMenu*>(now) != nullptr;
    if (!passing) {
        // Both are set together: a cell editor counts as a field and clears the grid, and a widget
        // that is neither a field nor inside a grid clears both.
        lastField_ = qobject_cast<QLineEdit*>(now);
        lastGrid_ = lastField_ ? nullptr : gridAround(now);
    }
    if (QLineEdit* field = lastField_.data()) {
        fieldConnections_ << connect(field, &QLineEdit::textChanged, this, &EditActions::update);
        fieldConnections_ << connect(field, &QLineEdit::selectionChanged, this,
                                     &EditActions::update);
    } else if (FrozenTableView* grid = lastGrid_.data(); grid && grid->selectionModel()) {
        // A block selected after the focus came (a drag, a click in the fixed columns) is
        // copied from the menu and the shortcut as well.
        fieldConnections_ << connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged,
                                     this, &EditActions::update);
    }
    update();
}

// The target field when it sits inside a grid, else null. Only such a field has an undo history
// that undo and redo respect.
QLineEdit* EditActions::cellEditor() const {
    QLineEdit* e = target();
    return e != nullptr && gridAround(e) != nullptr ? e : nullptr;
}

// Pairs of stage and sheet row for the selected cells of the stage table; empty for another grid
// or while a field is the target. Cells in the fixed columns are left out, so a selection of those
// alone gives nothing to delete.
std::vector<std::pair<int, int>> EditActions::selectedStageCells() const {
    std::vector<std::pair<int, int>> cells;
    FrozenTableView* grid = gridTarget();
    if (grid == nullptr || grid != stageTable_.data() || grid->selectionModel() == nullptr) {
        return cells;
    }
    const auto* model = static_cast<const SheetModel*>(grid->model());
    for (const QModelIndex& index : grid->selectionModel()->selectedIndexes()) {
        if (index.column() < kFirstStageColumn) continue;
        // View row r is sheet row r + 1.
        cells.emplace_back(stageOfGridColumn(model->grid(), index.column()), index.row() + 1);
    }
    return cells;
}

// Two levels: the open cell editor's typing first, then the document's steps. The signal goes out
// only when the document really stepped back.
void EditActions::undo() {
    if (QLineEdit* editor = cellEditor(); editor != nullptr && editor->isUndoAvailable()) {
        editor->undo();
        return;
    }
    // An editor left open would write its text back over what undo restores.
    if (stageTable_) stageTable_->commitOpenEditor();
    if (document_.undo()) emit inputChanged();
}

void EditActions::redo() {
    if (QLineEdit* editor = cellEditor(); editor != nullptr && editor->isRedoAvailable()) {
        editor->redo();
        return;
    }
    // As in undo, the open editor must finish first, or its text would later overwrite the
    // restored value.
    if (stageTable_) stageTable_->commitOpenEditor();
    if (document_.redo()) emit inputChanged();
}

void EditActions::cut() {
    if (QLineEdit* e = target()) {
        // Apart from the typing around it, as an editor undoes a cut.
        document_.endTyping();
        e->cut();
        document_.endTyping();
    } else if (FrozenTableView* grid = gridTarget(); grid != nullptr && grid == stageTable_) {
        // The copy has to come before the clearing. It takes the whole rectangle around the
        // selection, fixed columns included, while the clearing touches just the selected stage
        // cells.
        copyCells(grid);
        deleteSelection();
    }
}

// In a field the paste is set apart from the typing around it, as in cut. In the stage table the
// clipboard is split at tabs into cells and laid down from the current cell, whatever else is
// selected; other grids ignore it.
void EditActions::paste() {
    if (QLineEdit* e = target()) {
        document_.endTyping();
        e->paste();
        document_.endTyping();
        return;
    }
    FrozenTableView* grid = gridTarget();
    if (grid == nullptr || grid != stageTable_ || !grid->currentIndex().isValid()) return;
    const auto* model = static_cast<const SheetModel*>(grid->model());
    const QModelIndex current = grid->currentIndex();
    // A block pasted on a fixed cell of its row goes from the row's first stage column on.
    const int column = std::max(current.column(), kFirstStageColumn);
    // Reached when the table has no stage columns, since the column was raised to the first one.
    if (column >= model->grid().columnCount()) return;
    // The row is shifted by one because the sheet's heading row is not a row of the view.
    pasteIntoStageTable(document_, stageOfGridColumn(model->grid(), column), current.row() + 1,
                        tabSeparatedCells(QGuiApplication::clipboard()->text().toStdString()));
    emit inputChanged();
}

void EditActions::deleteSelection() {
    if (QLineEdit* e = target()) {
        // Without a selection del() would remove the character after the cursor.
        if (e->hasSelectedText()) e->del();
        return;
    }
    const std::vector<std::pair<int, int>> cells = selectedStageCells();
    if (cells.empty()) return;
    clearStageCells(document_, cells);
    emit inputChanged();
}

// Recomputes every action's state from the target, the selection, the clipboard and the document's
// history. It must use the same conditions as the handlers, or an enabled command would do
// nothing.
void EditActions::update() {
    const QLineEdit* e = target();
    const bool editable = e != nullptr && !e->isReadOnly();
    const bool selection = e != nullptr && e->hasSelectedText();
    // Grids are considered only when no field is the target, the same precedence the handlers
    // follow.
    const FrozenTableView* grid = e == nullptr ? gridTarget() : nullptr;
    const bool cells = grid != nullptr && grid->selectionModel()->hasSelection();
    const bool stageCells = !selectedStageCells().empty();
    const bool clipboard = !QGuiApplication::clipboard()->text().isEmpty();
    const bool stageTarget =
        grid != nullptr && grid == stageTable_.data() && grid->currentIndex().isValid();
    // Copying works from a read-only field and from any grid; cutting and deleting need an
    // editable field or selected stage cells.
    copyAction->setEnabled(selection || cells);
    cutAction->setEnabled((editable && selection) || stageCells);
    deleteAction->setEnabled((editable && selection) || stageCells);
    pasteAction->setEnabled((editable || stageTarget) && clipboard);
    selectAllAction->setEnabled((e != nullptr && !e->text().isEmpty()) || grid != nullptr);
    const QLineEdit* editor = cellEditor();
    // The same test as in undo: while the editor has typing to take back, the command is enabled
    // even if the document has no step.
    const bool ownUndo = editor != nullptr && editor->isUndoAvailable();
    const bool ownRedo = editor != nullptr && editor->isRedoAvailable();
    undoAction->setEnabled(ownUndo || document_.canUndo());
    redoAction->setEnabled(ownRedo || document_.canRedo());
    // What the step is, where the menu shows a hint.
    const auto hint = [](const char* verb, const std::string& step) {
        return step.empty() ? QString(verb)
                            : QString("%1: %2").arg(verb, QString::fromStdString(step));
    };
    undoAction->setToolTip(ownUndo ? "Отменить" : hint("Отменить", document_.undoName()));
    undoAction->setStatusTip(undoAction->toolTip());
    redoAction->setToolTip(ownRedo ? "Повторить" : hint("Повторить", document_.redoName()));
    redoAction->setStatusTip(redoAction->toolTip());
}

// Copies the smallest rectangle that holds the selection, including unselected cells inside it,
// because tab-separated text can't express gaps. View cells (row 2, column 3) and (row 4, column
// 5) give columns 3 to 5 and sheet rows 3 to 5. An empty selection leaves the clipboard as it was.
void EditActions::copyCells(FrozenTableView* grid) {
    const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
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

}  // namespace offdesign
