/*
 * Keeps six edit actions pointed at the right text field or grid although opening a menu moves the
 * focus away. Focus changes go to followFocus, which remembers the last field or grid and listens
 * to its signals; update then enables or greys the actions, and a triggered action looks its
 * target up again. The remembered widgets are held as QPointer, so one that is destroyed reads as
 * null.
 */
#include "app/window/edit_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "app/window/frozen_table_view.h"
#include "app/window/sheet_model.h"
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

// The search starts at the widget itself and climbs its parents, so focus on a child inside the
// grid also finds the grid.
FrozenTableView* gridAround(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* grid = qobject_cast<FrozenTableView*>(w)) return grid;
    }
    return nullptr;
}

}  // namespace

EditActions::EditActions(QWidget* window, QMenu* editMenu)
    : QObject(window),
      copyAction(makeAction(this, "copyAction", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_C))),
      cutAction(makeAction(this, "cutAction", "Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X))),
      deleteAction(makeAction(this, "deleteAction", "Удалить", QKeySequence(Qt::Key_Delete))),
      pasteAction(makeAction(this, "pasteAction", "Вставить", QKeySequence(Qt::CTRL | Qt::Key_V))),
      selectAllAction(
          makeAction(this, "selectAllAction", "Выделить всё", QKeySequence(Qt::CTRL | Qt::Key_A))),
      undoAction(makeAction(this, "undoAction", "Отменить", QKeySequence(Qt::CTRL | Qt::Key_Z))),
      popupMenu(new QMenu(window)),
      window_(window) {
    for (QAction* action :
         {copyAction, cutAction, deleteAction, pasteAction, selectAllAction, undoAction}) {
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
    connect(cutAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) e->cut();
    });
    connect(deleteAction, &QAction::triggered, this, [this] {
        // Without a selection del() would remove the character after the cursor; this action takes
        // only selected text.
        if (QLineEdit* e = target(); e != nullptr && e->hasSelectedText()) e->del();
    });
    connect(pasteAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) e->paste();
    });
    connect(selectAllAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) e->selectAll();
    });
    connect(undoAction, &QAction::triggered, this, [this] {
        if (QLineEdit* e = target()) e->undo();
    });
    // Covers changes that reach update by no signal, such as a field turned read-only since the
    // last focus change.
    connect(editMenu, &QMenu::aboutToShow, this, &EditActions::update);

    popupMenu->setObjectName("editPopupMenu");
    const std::pair<const char*, QAction*> popupItems[] = {
        {"Копировать", copyAction}, {"Вставить", pasteAction}, {"Выбрать всё", selectAllAction},
        {"Удалить", deleteAction},  {"Вырезать", cutAction},   {"Отменить", undoAction}};
    for (const auto& [text, action] : popupItems) {
        // The entries are separate actions because their order and one caption differ from the
        // menu's; each passes its click to the real action.
        QAction* item = popupMenu->addAction(text);
        item->setObjectName(action->objectName() + "Item");
        connect(item, &QAction::triggered, action, &QAction::trigger);
        // Both actions start enabled and only changes are signalled, so this connection must exist
        // before the first update() at the end of the constructor.
        connect(action, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    connect(popupMenu, &QMenu::aboutToShow, this, &EditActions::update);

    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &EditActions::update);
    update();
}

EditActions::~EditActions() {
    // The window's children go after this object and still move the focus meanwhile.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::clipboard(), nullptr, this, nullptr);
    for (const auto& connection : fieldConnections_) disconnect(connection);
}

void EditActions::attachPopup(QWidget* widget) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point passed in is in the widget's own coordinates while exec() wants global ones, so
    // the cursor's position is used.
    connect(widget, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
        update();
        popupMenu->exec(QCursor::pos());
    });
}

// A focused field of this window comes first; one in a separate dialog does not count, as
// isAncestorOf stops at the window's border. Otherwise the remembered field answers, or null if it
// is gone.
QLineEdit* EditActions::target() const {
    auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (focused != nullptr && window_->isAncestorOf(focused)) return focused;
    return lastField_.data();
}

// A remembered field outranks a grid, so text selected in a cell's editor is copied instead of the
// cells around it.
FrozenTableView* EditActions::gridTarget() const { return lastField_ ? nullptr : lastGrid_.data(); }

void EditActions::followFocus(QWidget* now) {
    // Dropped on every focus change, even a passing one, and made again below for the remembered
    // target, so connections to the same field do not pile up.
    for (const auto& connection : fieldConnections_) disconnect(connection);
    fieldConnections_.clear();
    const bool ours = now != nullptr && window_->isAncestorOf(now);
    // A menu, the menu bar, another window or none: the user is on the way to an action, which
    // then acts on the field they came from.
    const bool passing =
        !ours || qobject_cast<QMenuBar*>(now) != nullptr || qobject_cast<QMenu*>(now) != nullptr;
    if (!passing) {
        // A button or other widget of the window that is neither a field nor inside a grid clears
        // both, which greys every action.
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

void EditActions::update() {
    const QLineEdit* e = target();
    // A read-only field still offers copy and select all, while cut, delete, paste and undo stay
    // grey. A clipboard without text, such as a picture, greys paste too.
    const bool editable = e != nullptr && !e->isReadOnly();
    const bool selection = e != nullptr && e->hasSelectedText();
    const FrozenTableView* grid = e == nullptr ? gridTarget() : nullptr;
    const bool cells = grid != nullptr && grid->selectionModel()->hasSelection();
    copyAction->setEnabled(selection || cells);
    cutAction->setEnabled(editable && selection);
    deleteAction->setEnabled(editable && selection);
    pasteAction->setEnabled(editable && !QGuiApplication::clipboard()->text().isEmpty());
    selectAllAction->setEnabled(e != nullptr && !e->text().isEmpty());
    undoAction->setEnabled(editable && e->isUndoAvailable());
}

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
    // For example, view rows 2 to 4 in columns 5 and 6 are sheet rows 3 to 5 of the same columns.
    const std::string block = tabSeparatedBlock(model->grid(), left, right, top + 1, bottom + 1);
    QGuiApplication::clipboard()->setText(QString::fromStdString(block));
}

}  // namespace offdesign
