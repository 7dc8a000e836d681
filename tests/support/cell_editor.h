#pragma once
// Opens the in-place editor of a stage grid cell as a user's double-click does, for window tests.

#include <QApplication>
#include <QLineEdit>

#include "app/window/frozen_table_view.h"

namespace offdesign {

// The editor of cell (row, column) of the grid's model, focused; nullptr when none opened.
inline QLineEdit* openCellEditor(FrozenTableView* grid, int row, int column) {
    const QModelIndex index = grid->model()->index(row, column);
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor && grid->isAncestorOf(editor) ? editor : nullptr;
}

}  // namespace offdesign
