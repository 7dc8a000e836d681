#pragma once
// A table view whose first columns stay in view while the others scroll sideways, as the fixed
// columns of a sheet do. A second view, showing only those columns, lies over the left edge of
// this one and follows its rows, widths, heights and selection. The heading row is the
// horizontal header, which never scrolls away.
//
// The two views act as one sheet: a point or a cell is wherever the user sees it, so that a
// block selected from a stage cell into the fixed columns, or the other way, takes the fixed
// cells the user sees rather than stage cells scrolled away under them; a shift-click extends
// the block from the last cell clicked in either view. Sideways the view scrolls by whole stage
// columns, from the scroll bar, the keyboard, a wheel or a touchpad's pixel steps alike.

#include <QTableView>

#include "results/text_grid.h"

namespace offdesign {

class FrozenTableView : public QTableView {
    Q_OBJECT

  public:
    explicit FrozenTableView(int frozenColumnCount, QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The overlaid view of the fixed columns.
    QTableView* frozenView() const { return frozen_; }
    int frozenColumnCount() const { return frozenColumnCount_; }
    // Width in pixels of the fixed columns together.
    int frozenWidth() const;

    // Column widths and row heights from the store (its row 0 is the header): the store's sizes
    // are the least sizes, rows grow with a larger font and columns with their widest text, so
    // that texts are not cut.
    void applySizes(const TextGrid& grid);
    // Widens the stage columns to their widest text (never below the store's width), as the
    // texts change: after a run, an open, a typed cell.
    void fitStageColumns();

    // Writes the text of an open cell editor into the model and closes the editor, so that a
    // command reads what the user has typed so far.
    void commitOpenEditor();

    // Scrolls a stage cell out from under the fixed columns; a fixed cell scrolls only its row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Left of the fixed columns' edge, the fixed cell shown there (the first one for a point
    // left of the view); elsewhere the stage cell.
    QModelIndex indexAt(const QPoint& point) const override;

  signals:
    // The copy keys pressed in the grid itself: the owner copies the selected block of cells,
    // where a plain table view would copy the current cell alone.
    void copyRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A cell whose text is cut shows it whole as its tool tip, after the cell's own note.
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

  private:
    friend class FixedColumnsView;

    // A press in either view: a shift-click selects the block from the last cell clicked to the
    // one under the mouse and is taken; any other press sets that cell as the block's corner and
    // is left to the view. True when taken.
    bool shiftClicked(QMouseEvent* event, const QModelIndex& index);
    // The block a view of either selects while the mouse drags (`dragging`) or the keyboard
    // extends it: from the last cell clicked, wherever scrolling has taken it since, to the cell
    // under the mouse or the keyboard's current cell. Views select by the corners of a rectangle
    // of points, and the corner clicked may have scrolled under the fixed columns meanwhile.
    // False when there is no corner to go from.
    bool selectBlock(bool dragging, QItemSelectionModel::SelectionFlags command);

    // The horizontal offsets at which a stage column begins right at the fixed columns' edge:
    // the view scrolls sideways only to these, so that no sliver of a half-hidden column shows
    // beside the fixed columns.
    int snappedOffset(int offset) const;
    void snapHorizontalScroll();
    void updateFrozenGeometry();
    void updateFrozenColumns();
    int fontRowHeight() const;
    // The width column's texts need in the view's font, never below the store's width.
    int fittedWidth(int column) const;

    int frozenColumnCount_;
    QTableView* frozen_;
    const TextGrid* sizes_ = nullptr;
    // The corner a shift-click, a drag or the keyboard extends a block from, and the cell under
    // the dragging mouse.
    QPersistentModelIndex anchor_;
    QPersistentModelIndex dragEnd_;
    // Pixels of sideways wheel and touchpad scrolling not yet a whole stage column.
    int pendingSideways_ = 0;
};

}  // namespace offdesign
