#include "app/window/sheet_model.h"

#include "input/input_data.h"

namespace offdesign {

SheetModel::SheetModel(TextGrid& grid, Editing editing, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      editing_(editing),
      shownColumnCount_(grid.columnCount()) {}

int SheetModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return grid_.rowCount() > 0 ? grid_.rowCount() - 1 : 0;
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownColumnCount_;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return QString::fromStdString(grid_.cell(index.column(), index.row() + 1));
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= shownColumnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromStdString(grid_.cell(section, 0));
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
    grid_.setCell(index.column(), index.row() + 1, value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

void SheetModel::sync() {
    const int target = grid_.columnCount();
    if (target > shownColumnCount_) {
        beginInsertColumns(QModelIndex(), shownColumnCount_, target - 1);
        shownColumnCount_ = target;
        endInsertColumns();
    } else if (target < shownColumnCount_) {
        beginRemoveColumns(QModelIndex(), target, shownColumnCount_ - 1);
        shownColumnCount_ = target;
        endRemoveColumns();
    }
    if (shownColumnCount_ == 0) return;
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, shownColumnCount_ - 1),
                         {Qt::DisplayRole, Qt::EditRole});
    }
    emit headerDataChanged(Qt::Horizontal, 0, shownColumnCount_ - 1);
}

void SheetModel::replaceAll(const TextGrid& texts) {
    beginResetModel();
    grid_ = texts;
    shownColumnCount_ = grid_.columnCount();
    endResetModel();
}

bool SheetModel::isStageCell(const QModelIndex& index) const {
    return editing_ == Editing::StageCells && index.column() >= kFirstStageColumn;
}

}  // namespace offdesign
