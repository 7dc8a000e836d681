/*
 * Shows a results sheet in a read-only table below a notice bar. The constructor ties model, grid
 * and bar together; showResults() then hands them a new notice, column looks and cell notes and
 * refreshes the table.
 */
#include "app/window/results_page.h"

#include <QVBoxLayout>

#include "app/window/frozen_table_view.h"
#include "app/window/notice_bar.h"
#include "results/sheet_numbering.h"

namespace offdesign {

ResultsPage::ResultsPage(const TextGrid& sheet, const char* name, QWidget* parent)
    : QWidget(parent),
      model_(new SheetModel(sheet, {}, this)),
      grid_(new FrozenTableView(kFirstStageColumn, this)),
      notice_(new NoticeBar(this)) {
    setObjectName(name);
    grid_->setObjectName(QString(name) + "Grid");
    grid_->setModel(model_);
    grid_->viewport()->setCursor(Qt::DragMoveCursor);
    grid_->applySizes(sheet);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(notice_);
    layout->addWidget(grid_, 1);
}

void ResultsPage::select(int gridColumn, int row) {
    // `row` counts from 1 and the model from 0, so row 5 becomes model row 4; the column is used
    // unchanged.
    const QModelIndex index = model_->index(row - 1, gridColumn);
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index);
}

void ResultsPage::showResults(const QString& notice, std::vector<SheetModel::Look> looks,
                              SheetModel::CellNotes notes) {
    notice_->setNotice(notice);
    model_->setColumnLooks(std::move(looks));
    model_->setCellNotes(std::move(notes));
    model_->sync();
    // Fitting comes last, once the model has been synced.
    grid_->fitStageColumns();  // a run's numbers are never cut to "0,…"
}

}  // namespace offdesign
