#pragma once
// The grid where the measurements are typed or pasted: one row per measured quantity ("p0_3,
// бар"), one column per load, and an empty column after the last load to begin the next. Every
// edit goes to the document's measurement texts.

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

namespace offdesign {

class Document;

class MeasurementModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // `edited` is called after every change the grid makes to the document.
    MeasurementModel(Document& document, std::function<void()> edited, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Several cells at once (a paste, a deletion), as one change: (row, column) -> text.
    void setTexts(const std::vector<std::tuple<int, int, QString>>& cells);
    // Shows the document's texts again (opened from a file, the stage count changed).
    void sync();
    // The cell of `heading` in load `load` (0: the first); invalid when the grid has no such row.
    QModelIndex indexOf(const std::string& heading, size_t load) const;

  private:
    Document& document_;
    std::function<void()> edited_;
    std::vector<std::string> headings_;
    int loadCount_ = 0;
};

// The view: Ctrl+V pastes a block copied from a spreadsheet (cells by tabs, rows by line ends)
// from the current cell on; Delete empties the selected cells.
class MeasurementGrid : public QTableView {
    Q_OBJECT

  public:
    explicit MeasurementGrid(MeasurementModel* model, QWidget* parent = nullptr);
    void pasteBlock(const QString& block);
    // Hands a cell still being edited to the model, so that a command sees what was typed.
    void commitPendingEdit();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Enter ends an edit and goes down the column, as in a spreadsheet: a load's readings are
    // typed one below the other.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    void moveDown();

    MeasurementModel* model_;
};

}  // namespace offdesign
