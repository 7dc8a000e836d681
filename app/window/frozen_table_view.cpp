#include "app/window/frozen_table_view.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace offdesign {

// The overlay of the fixed columns. Its stage columns are hidden: a point right of the fixed
// columns, and a stage cell, are wherever the sheet below shows them, so that a block dragged or
// shift-clicked from here into the stage columns is the block the user sees.
class FixedColumnsView final : public QTableView {
  public:
    explicit FixedColumnsView(FrozenTableView* sheet) : QTableView(sheet), sheet_(sheet) {}

    QModelIndex indexAt(const QPoint& point) const override {
        if (point.x() >= sheet_->frozenWidth()) return sheet_->indexAt(point);
        return QTableView::indexAt(QPoint(std::max(point.x(), 0), point.y()));
    }
    // A stage cell, hidden here, is where the sheet shows it.
    QRect visualRect(const QModelIndex& index) const override {
        if (index.isValid() && index.column() >= sheet_->frozenColumnCount()) {
            return sheet_->visualRect(index);
        }
        return QTableView::visualRect(index);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (sheet_->shiftClicked(event, indexAt(event->position().toPoint()))) {
            event->accept();
            return;
        }
        QTableView::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        sheet_->dragEnd_ = indexAt(event->position().toPoint());
        QTableView::mouseMoveEvent(event);
    }
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override {
        if (!sheet_->selectBlock(state() == DragSelectingState, command)) {
            QTableView::setSelection(rect, command);
        }
    }
    // Over the fixed columns the wheel scrolls the sheet, rows and stage columns alike.
    void wheelEvent(QWheelEvent* event) override { sheet_->wheelEvent(event); }

  private:
    FrozenTableView* sheet_;
};

namespace {

// The offsets at which each stage column begins, the first at 0, and the end of the last.
std::vector<int> stageColumnStarts(const QTableView& view, int firstStageColumn) {
    std::vector<int> starts{0};
    const int columns = view.model() == nullptr ? 0 : view.model()->columnCount();
    for (int column = firstStageColumn; column < columns; ++column) {
        starts.push_back(starts.back() + view.columnWidth(column));
    }
    return starts;
}

}  // namespace

FrozenTableView::FrozenTableView(int frozenColumnCount, QWidget* parent)
    : QTableView(parent),
      frozenColumnCount_(frozenColumnCount),
      frozen_(new FixedColumnsView(this)) {
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setSelectionMode(ContiguousSelection);  // a rectangular range
    setGridStyle(Qt::SolidLine);

    frozen_->setObjectName("frozenColumns");
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setHighlightSections(false);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(ScrollPerPixel);
    frozen_->setSelectionMode(ContiguousSelection);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->setFrameShape(QFrame::NoFrame);
    // The fixed columns look like the fixed cells of a sheet: the button face behind them.
    frozen_->setBackgroundRole(QPalette::Button);
    frozen_->viewport()->setBackgroundRole(QPalette::Button);
    viewport()->stackUnder(frozen_);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (column < frozenColumnCount_) {
                    frozen_->setColumnWidth(column, size);
                    updateFrozenGeometry();
                }
            });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            &FrozenTableView::updateFrozenGeometry);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this,
            &FrozenTableView::snapHorizontalScroll);
}

int FrozenTableView::snappedOffset(int offset) const {
    if (model() == nullptr) return 0;
    // Offset 0 shows the first stage column at the edge; each further stage column adds its
    // width. The offset is rounded to the nearest such start.
    int start = 0;
    const int columns = model()->columnCount();
    for (int column = frozenColumnCount_; column < columns; ++column) {
        const int width = columnWidth(column);
        if (offset < start + width / 2) return start;
        start += width;
    }
    return start;
}

void FrozenTableView::snapHorizontalScroll() {
    // Setting the snapped value calls this again, which then finds nothing to do.
    QScrollBar* bar = horizontalScrollBar();
    const int snapped = std::min(snappedOffset(bar->value()), bar->maximum());
    if (snapped != bar->value()) bar->setValue(snapped);
}

void FrozenTableView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::columnsInserted, this,
                &FrozenTableView::updateFrozenColumns);
        connect(model, &QAbstractItemModel::columnsRemoved, this,
                &FrozenTableView::updateFrozenColumns);
    }
    updateFrozenColumns();
}

int FrozenTableView::frozenWidth() const {
    int width = 0;
    const int shown = model() == nullptr ? 0 : std::min(frozenColumnCount_, model()->columnCount());
    for (int column = 0; column < shown; ++column) width += columnWidth(column);
    return width;
}

void FrozenTableView::applySizes(const TextGrid& grid) {
    sizes_ = &grid;
    // Stage columns never set apart share the first stage column's width.
    horizontalHeader()->setDefaultSectionSize(grid.columnWidth(frozenColumnCount_));
    const int columns = model() == nullptr ? 0 : model()->columnCount();
    for (int column = 0; column < columns; ++column) setColumnWidth(column, fittedWidth(column));
    const int fontHeight = fontRowHeight();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(grid.rowHeight(1), fontHeight));
    for (int row = 1; row < grid.rowCount(); ++row) {
        setRowHeight(row - 1, std::max(grid.rowHeight(row), fontHeight));
    }
    const int headerHeight = std::max(grid.rowHeight(0), fontHeight);
    horizontalHeader()->setFixedHeight(headerHeight);
    frozen_->horizontalHeader()->setFixedHeight(headerHeight);
    updateFrozenColumns();
}

void FrozenTableView::commitOpenEditor() {
    if (state() != EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void FrozenTableView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    // A cell reached without Shift is the corner of the next shift-click's block.
    if (!event->modifiers().testFlag(Qt::ShiftModifier)) anchor_ = currentIndex();
}

bool FrozenTableView::shiftClicked(QMouseEvent* event, const QModelIndex& index) {
    if (event->button() != Qt::LeftButton || !index.isValid() || selectionModel() == nullptr) {
        return false;
    }
    dragEnd_ = index;
    if (!event->modifiers().testFlag(Qt::ShiftModifier) || !anchor_.isValid() ||
        anchor_.model() != model()) {
        anchor_ = index;
        return false;
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectBlock(true, QItemSelectionModel::ClearAndSelect);
    return true;
}

bool FrozenTableView::selectBlock(bool dragging, QItemSelectionModel::SelectionFlags command) {
    const QModelIndex end = dragging ? QModelIndex(dragEnd_) : currentIndex();
    if (selectionModel() == nullptr || !anchor_.isValid() || anchor_.model() != model() ||
        !end.isValid() || end.model() != model()) {
        return false;
    }
    const QModelIndex topLeft = model()->index(std::min(anchor_.row(), end.row()),
                                               std::min(anchor_.column(), end.column()));
    const QModelIndex bottomRight = model()->index(std::max(anchor_.row(), end.row()),
                                                   std::max(anchor_.column(), end.column()));
    selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
    return true;
}

void FrozenTableView::mousePressEvent(QMouseEvent* event) {
    if (shiftClicked(event, indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void FrozenTableView::mouseMoveEvent(QMouseEvent* event) {
    dragEnd_ = indexAt(event->position().toPoint());
    QTableView::mouseMoveEvent(event);
}

void FrozenTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectBlock(state() == DragSelectingState, command))
        QTableView::setSelection(rect, command);
}

QModelIndex FrozenTableView::indexAt(const QPoint& point) const {
    if (frozen_ != nullptr && point.x() < frozenWidth()) return frozen_->indexAt(point);
    return QTableView::indexAt(point);
}

void FrozenTableView::wheelEvent(QWheelEvent* event) {
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    const bool sideways = angle.isNull() ? std::abs(pixels.x()) > std::abs(pixels.y())
                                         : std::abs(angle.x()) > std::abs(angle.y());
    if (!sideways || model() == nullptr) {
        QTableView::wheelEvent(event);
        return;
    }
    event->accept();
    QScrollBar* bar = horizontalScrollBar();
    // The pixels the sheet is to move, as the scroll bar would count them: a touchpad gives them
    // in small steps, a wheel's notch a few stage columns' worth.
    const int step = pixels.isNull()
                         ? -angle.x() * QApplication::wheelScrollLines() * bar->singleStep() / 120
                         : -pixels.x();
    if (event->phase() == Qt::ScrollBegin) pendingSideways_ = 0;
    pendingSideways_ += step;
    // Whole stage columns only, each once more than half of it has been scrolled; the rest
    // waits for the next steps, so that slow pixel steps move the sheet as fast ones do.
    const std::vector<int> starts = stageColumnStarts(*this, frozenColumnCount_);
    for (;;) {
        const int value = snappedOffset(bar->value());
        const auto at = std::find(starts.begin(), starts.end(), value);
        if (at == starts.end()) break;
        int target = value;
        if (pendingSideways_ > 0 && at + 1 != starts.end() && *(at + 1) <= bar->maximum() &&
            2 * pendingSideways_ > *(at + 1) - value) {
            target = *(at + 1);
        } else if (pendingSideways_ < 0 && at != starts.begin() &&
                   2 * -pendingSideways_ > value - *(at - 1)) {
            target = *(at - 1);
        }
        if (target == value) break;
        bar->setValue(target);
        pendingSideways_ -= target - value;
    }
    // At either end there is nowhere further to go.
    if ((pendingSideways_ < 0 && bar->value() == bar->minimum()) ||
        (pendingSideways_ > 0 && bar->value() == bar->maximum())) {
        pendingSideways_ = 0;
    }
}

void FrozenTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

void FrozenTableView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange && sizes_ != nullptr) applySizes(*sizes_);
}

QModelIndex FrozenTableView::moveCursor(CursorAction cursorAction,
                                        Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A stage column reached by the keyboard must not end up under the fixed columns.
    if (current.isValid() && current.column() >= frozenColumnCount_) {
        const int left = visualRect(current).left();
        if (left < frozenWidth()) {
            const int newValue = horizontalScrollBar()->value() + left - frozenWidth();
            horizontalScrollBar()->setValue(std::max(newValue, 0));
        }
    }
    return current;
}

void FrozenTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    if (index.column() >= frozenColumnCount_) {
        QTableView::scrollTo(index, hint);
        const int left = visualRect(index).left();
        if (left < frozenWidth()) {
            horizontalScrollBar()->setValue(
                std::max(horizontalScrollBar()->value() + left - frozenWidth(), 0));
        }
    } else {
        // Only scroll rows for a fixed column; the column itself is always in view.
        const QModelIndex sameRow =
            model()->index(index.row(), horizontalHeader()->logicalIndexAt(frozenWidth() + 1));
        QTableView::scrollTo(sameRow.isValid() ? sameRow : index, hint);
    }
}

void FrozenTableView::updateGeometries() {
    QTableView::updateGeometries();
    // The last offset must be a column start too, or the far end would show a sliver; the room
    // this adds beyond the last column stays empty.
    QScrollBar* bar = horizontalScrollBar();
    // Also called while a model is being set, before the view holds it.
    if (bar->maximum() > 0 && model() != nullptr) {
        // The first column start at or beyond the end Qt reckons; the nearest start may lie
        // below it, and then the far end could not be reached in whole columns.
        const std::vector<int> starts = stageColumnStarts(*this, frozenColumnCount_);
        const auto end = std::lower_bound(starts.begin(), starts.end(), bar->maximum());
        if (end != starts.end() && *end != bar->maximum()) bar->setMaximum(*end);
        bar->setSingleStep(horizontalHeader()->defaultSectionSize());
    }
    snapHorizontalScroll();
    updateFrozenGeometry();
}

void FrozenTableView::updateFrozenGeometry() {
    if (frozen_ == nullptr) return;
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Below the last row the sheet shows no fixed cells, so their face stops there too.
    const int rowsHeight = verticalHeader()->length() - verticalHeader()->offset();
    frozen_->setGeometry(
        frameWidth(), frameWidth(), frozenWidth(),
        std::min(viewport()->height(), std::max(rowsHeight, 0)) + horizontalHeader()->height());
}

void FrozenTableView::updateFrozenColumns() {
    if (model() == nullptr) return;
    const int columns = model()->columnCount();
    for (int column = 0; column < columns; ++column) {
        const bool fixed = column < frozenColumnCount_;
        frozen_->setColumnHidden(column, !fixed);
        if (fixed) frozen_->setColumnWidth(column, columnWidth(column));
    }
    const int rows = model()->rowCount();
    for (int row = 0; row < rows; ++row) frozen_->setRowHeight(row, rowHeight(row));
    updateFrozenGeometry();
}

int FrozenTableView::fontRowHeight() const { return fontMetrics().height() + 6; }

int FrozenTableView::fittedWidth(int column) const {
    // Captions and numbers alike are never cut: a font wider than the design font, or a result
    // longer than the sheet's width was made for, widens their column.
    int width = sizes_->columnWidth(column);
    for (int row = 0; row < sizes_->rowCount(); ++row) {
        const QString text = QString::fromStdString(sizes_->cell(column, row));
        if (!text.isEmpty()) width = std::max(width, fontMetrics().horizontalAdvance(text) + 10);
    }
    return width;
}

void FrozenTableView::fitStageColumns() {
    if (sizes_ == nullptr || model() == nullptr) return;
    for (int column = frozenColumnCount_; column < model()->columnCount(); ++column) {
        const int width = fittedWidth(column);
        if (columnWidth(column) != width) setColumnWidth(column, width);
    }
}

bool FrozenTableView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid()) {
        QToolTip::hideText();
        return true;
    }
    QString tip = index.data(Qt::ToolTipRole).toString();
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool cut = fontMetrics().horizontalAdvance(text) + 6 > columnWidth(index.column());
    if (cut) tip = tip.isEmpty() ? text : tip + "\n" + text;
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    }
    return true;
}

}  // namespace offdesign
