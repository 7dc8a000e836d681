#pragma once
// A table view whose first columns stay in view while the others scroll sideways, as the fixed
// columns of a sheet do. A second view, showing only those columns, lies over the left edge of
// this one and follows its rows, widths, heights and selection. The heading row is the
// horizontal header, which never scrolls away.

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
    // are the least sizes, rows grow with a larger font so that texts are never cut.
    void applySizes(const TextGrid& grid);

    // Writes the text of an open cell editor into the model and closes the editor, so that a
    // command reads what the user has typed so far.
    void commitOpenEditor();

    // Scrolls a stage cell out from under the fixed columns; a fixed cell scrolls only its row.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  signals:
    // The copy keys pressed in the grid itself: the owner copies the selected block of cells,
    // where a plain table view would copy the current cell alone.
    void copyRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

  private:
    // The horizontal offsets at which a stage column begins right at the fixed columns' edge:
    // the view scrolls sideways only to these, so that no sliver of a half-hidden column shows
    // beside the fixed columns.
    int snappedOffset(int offset) const;
    void snapHorizontalScroll();
    void updateFrozenGeometry();
    void updateFrozenColumns();
    int fontRowHeight() const;

    int frozenColumnCount_;
    QTableView* frozen_;
    const TextGrid* sizes_ = nullptr;
};

}  // namespace offdesign
