#pragma once
// A sheet's text store shown to Qt's views. Row 0 of the store, the heading row, is the
// horizontal header, so that it stays in view while the rows scroll: model row r is store
// row r + 1, model column c is store column c.

#include <QAbstractTableModel>

#include "results/text_grid.h"

namespace offdesign {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum class Editing { StageCells, None };

    // The store must outlive the model. With Editing::StageCells the cells of columns from
    // kFirstStageColumn on accept edits; the fixed columns never do.
    SheetModel(TextGrid& grid, Editing editing, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Tells the views what the store's owner changed: columns added or removed to match the
    // store's column count, then every cell and heading as changed.
    void sync();
    // Replaces the whole store, rows and columns, with `texts` (a table whose size changes).
    void replaceAll(const TextGrid& texts);

    const TextGrid& grid() const { return grid_; }

  private:
    bool isStageCell(const QModelIndex& index) const;

    TextGrid& grid_;
    Editing editing_;
    int shownColumnCount_;
};

}  // namespace offdesign
