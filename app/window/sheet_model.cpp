/*
 * Serves a text store to Qt's views as a table whose heading row has become the header, so each
 * access to the store shifts the row by one. When the store's owner changes the store, sync() or
 * setGrid() must follow, for the views go by the column count last announced to them. Edits travel
 * the other way, through setData() to the writer. Looks, notes and the faded flag affect colours
 * and tool tips and leave the texts alone.
 */
#include "app/window/sheet_model.h"

#include <QBrush>
#include <QColor>

#include "results/sheet_numbering.h"

namespace offdesign {

// shownColumnCount_ is the count the views have been told of, not the store's own. After
// construction it moves only between the begin and end calls of sync() and setGrid(), as Qt
// requires.
SheetModel::SheetModel(const TextGrid& grid, CellWriter writer, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(&grid),
      writer_(std::move(writer)),
      shownColumnCount_(grid.columnCount()) {}

int SheetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // A store of 5 rows gives 4 model rows; an empty store gives 0, not -1.
    return grid_->rowCount() > 0 ? grid_->rowCount() - 1 : 0;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumnCount_;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(grid_->cell(index.column(), index.row() + 1));
        case Qt::ForegroundRole:
            if (faded_ || columnLook(index.column()) != Look::Plain) return QBrush(kFadedText);
            return {};
        case Qt::ToolTipRole: {
            const auto note = notes_.find({index.column(), index.row() + 1});
            return note != notes_.end() ? QVariant(note->second) : QVariant();
        }
        case Qt::BackgroundRole:
            // A note outranks the column's look and the fade: a noted cell in a stale column
            // stands on pink, its text still grey.
            if (notes_.count({index.column(), index.row() + 1}) > 0) {
                return QBrush(kDoubtfulGround);
            }
            switch (columnLook(index.column())) {
                case Look::Plain:
                    return faded_ ? QVariant(QBrush(kFadedGround)) : QVariant();
                case Look::ThisRun:
                    return QBrush(kThisRunGround);
                case Look::Stale:
                case Look::EarlierRun:
                    return QBrush(kFadedGround);
            }
            return {};
        default:
            return {};
    }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= shownColumnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_->cell(section, 0));
    // Leading blanks place the captions as in the original sheets: keep them on the left.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isStageCell(index)) result |= Qt::ItemIsEditable;
    return result;
}

bool SheetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !isStageCell(index)) {
        return false;
    }
    // The model keeps no copy of the text. The writer must have stored it before returning, since
    // dataChanged makes the views read the cell again.
    writer_(index.column(), index.row() + 1, value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void SheetModel::sync() {
    const int target = grid_->columnCount();
    if (target > shownColumnCount_) {
        // Both bounds are inclusive: with 5 columns shown and 7 in the store, columns 5 and 6 are
        // announced. The change is placed at the right edge wherever it happened; marking every
        // cell afterwards covers the shifted texts. Row changes are not announced here.
        beginInsertColumns(QModelIndex(), shownColumnCount_, target - 1);
        shownColumnCount_ = target;
        endInsertColumns();
    } else if (target < shownColumnCount_) {
        beginRemoveColumns(QModelIndex(), target, shownColumnCount_ - 1);
        shownColumnCount_ = target;
        endRemoveColumns();
    }
    // Without columns the heading range would run from 0 to -1.
    if (shownColumnCount_ == 0) return;
    everyCellChanged({Qt::DisplayRole, Qt::EditRole, Qt::ForegroundRole, Qt::BackgroundRole});
    emit headerDataChanged(Qt::Horizontal, 0, shownColumnCount_ - 1);
}

void SheetModel::setGrid(const TextGrid& grid) {
    beginResetModel();
    grid_ = &grid;
    shownColumnCount_ = grid_->columnCount();
    endResetModel();
}

// Emits nothing: the new colours show once a later signal, such as that of sync(), makes the views
// read the cells again.
void SheetModel::setColumnLooks(std::vector<Look> looks) { looks_ = std::move(looks); }

void SheetModel::setCellNotes(CellNotes notes) {
    if (notes == notes_) return;
    notes_ = std::move(notes);
    everyCellChanged({Qt::BackgroundRole, Qt::ToolTipRole});
}

void SheetModel::setFaded(bool faded) {
    if (faded_ == faded) return;
    faded_ = faded;
    everyCellChanged({Qt::ForegroundRole, Qt::BackgroundRole});
}

void SheetModel::everyCellChanged(const QList<int>& roles) {
    // In an empty table index(0, 0) is invalid and must not go into dataChanged.
    if (rowCount() > 0 && columnCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
    }
}

SheetModel::Look SheetModel::columnLook(int column) const {
    if (column < kFirstStageColumn || column >= static_cast<int>(looks_.size())) {
        return Look::Plain;
    }
    return looks_[static_cast<size_t>(column)];
}

bool SheetModel::isStageCell(const QModelIndex& index) const {
    // An empty std::function counts as false, so a model made without a writer is read-only
    // throughout.
    return writer_ && index.column() >= kFirstStageColumn;
}

}  // namespace offdesign
