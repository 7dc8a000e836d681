#pragma once
// A sheet's text store shown to Qt's views. Row 0 of the store, the heading row, is the
// horizontal header, so that it stays in view while the rows scroll: model row r is store
// row r + 1, model column c is store column c.

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "results/text_grid.h"
#include "session/results_marking.h"

namespace offdesign {

// Results that do not belong to the input as it stands read grey on grey; a stopped run's own
// columns stand on a pale yellow, so that they are told from the older ones at a glance; a
// doubtful value stands on pink. The window's other tables and fields in those states look the
// same.
inline constexpr QColor kFadedText(120, 120, 120);
inline constexpr QColor kFadedGround(236, 236, 236);
inline constexpr QColor kThisRunGround(255, 240, 190);
inline constexpr QColor kDoubtfulGround(255, 205, 205);

class SheetModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // Where an edited stage cell goes: the store's owner, who keeps track of its changes.
    using CellWriter = std::function<void(int column, int row, std::string text)>;

    // How a stage column's results look beside the input they belong to.
    using Look = ColumnLook;

    // The store must outlive the model. With a writer, the cells of columns from
    // kFirstStageColumn on accept edits and hand them to it; the fixed columns never do.
    explicit SheetModel(const TextGrid& grid, CellWriter writer = {}, QObject* parent = nullptr);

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
    // Shows another store, whose size may differ.
    void setGrid(const TextGrid& grid);
    // The looks of the stage columns, by grid column; a column beyond the list is plain.
    void setColumnLooks(std::vector<Look> looks);
    // Cells marked as doubtful, with what is wrong (the cell's tool tip): (grid column, sheet
    // row) -> note.
    using CellNotes = std::map<std::pair<int, int>, QString>;
    void setCellNotes(CellNotes notes);
    const CellNotes& cellNotes() const { return notes_; }
    Look columnLook(int column) const;
    // Every cell, the fixed ones too, washed out: a table whose answer no longer belongs to
    // what it was calculated from.
    void setFaded(bool faded);
    bool isFaded() const { return faded_; }

    const TextGrid& grid() const { return *grid_; }

  private:
    bool isStageCell(const QModelIndex& index) const;
    // Tells the views that `roles` of every cell changed.
    void everyCellChanged(const QList<int>& roles);

    const TextGrid* grid_;
    CellWriter writer_;
    int shownColumnCount_;
    std::vector<Look> looks_;
    CellNotes notes_;
    bool faded_ = false;
};

}  // namespace offdesign
