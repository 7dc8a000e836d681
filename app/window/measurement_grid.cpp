/*
 * Puts the document's measurement texts into an editable Qt table. The model stores no cell texts:
 * it reads each from the document on demand and caches only the row headings and the load count,
 * which sync() brings up to date. Typing, pasting and deleting all end in setTexts(), which edits
 * the document, calls sync() and then runs the owner's callback. A change made to the document by
 * another route needs its own sync() before the views show it.
 */
#include "app/window/measurement_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <tuple>

#include "input/number_text.h"
#include "session/diagnosis_command.h"
#include "session/document.h"
#include "sheets/sheet_csv.h"

namespace offdesign {
namespace {

// "p0_3, бар": the heading as the texts name it, with the unit its quantity is measured in.
QString headingWithUnit(const std::string& heading) {
    // A heading without a known meaning, or a quantity without a unit, is shown as it stands.
    const std::optional<HeadingMeaning> meaning = headingMeaning(heading);
    const std::string unit = meaning ? measurementUnit(meaning->quantity) : std::string();
    return QString::fromStdString(unit.empty() ? heading : heading + ", " + unit);
}

}  // namespace

// Only a reference to the document is kept, so the document must outlive the model.
MeasurementModel::MeasurementModel(Document& document, std::function<void()> edited,
                                   QObject* parent)
    : QAbstractTableModel(parent), document_(document), edited_(std::move(edited)) {
    sync();
}

void MeasurementModel::sync() {
    std::vector<std::string> headings = measurementHeadings(document_);
    // The texts hold one row per load, while the grid shows one column per load.
    const int loads = static_cast<int>(document_.measurementTexts().rows.size());
    // Other headings mean other rows, so the whole model is reset, at the price of the views'
    // current cell and selection.
    if (headings != headings_) {
        beginResetModel();
        headings_ = std::move(headings);
        loadCount_ = loads;
        endResetModel();
        return;
    }
    // The same rows: loads added or removed at the end, every text perhaps changed. The views
    // keep their current cell and selection, so that typing goes on where it was.
    const int before = columnCount();
    // With 3 loads the grid has 4 columns; if the document now holds 5, `after` is 6 and columns 4
    // to 5 are inserted. At the limit the empty column disappears, so the load count can change
    // while the column count does not.
    const int after = std::min(loads + 1, static_cast<int>(files::kMaxMeasuredLoads));
    if (after > before) {
        beginInsertColumns({}, before, after - 1);
        // columnCount() is computed from loadCount_, so it may change only between the begin and
        // end calls: Qt expects the old count before them and the new one after.
        loadCount_ = loads;
        endInsertColumns();
    } else if (after < before) {
        beginRemoveColumns({}, after, before - 1);
        loadCount_ = loads;
        endRemoveColumns();
    }
    loadCount_ = loads;
    // Without rows there is no valid corner cell to report.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QModelIndex MeasurementModel::indexOf(const std::string& heading, size_t load) const {
    const auto found = std::find(headings_.begin(), headings_.end(), heading);
    // The empty column counts as a load here: with 2 loads, load 2 is still found and load 3 gives
    // an invalid index.
    if (found == headings_.end() || load >= static_cast<size_t>(columnCount())) return {};
    return index(static_cast<int>(found - headings_.begin()), static_cast<int>(load));
}

int MeasurementModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

int MeasurementModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // One empty load to type the next into, unless the limit is reached.
    return std::min(loadCount_ + 1, static_cast<int>(files::kMaxMeasuredLoads));
}

QVariant MeasurementModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // The empty column is asked for too, so the load index can be one past the last stored load.
    return QString::fromStdString(measurementCell(document_.measurementTexts(),
                                                  headings_[static_cast<size_t>(index.row())],
                                                  static_cast<size_t>(index.column())));
}

QVariant MeasurementModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return "Нагрузка " + QString::number(section + 1);
    if (section < 0 || section >= static_cast<int>(headings_.size())) return {};
    return headingWithUnit(headings_[static_cast<size_t>(section)]);
}

Qt::ItemFlags MeasurementModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool MeasurementModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setTexts({{index.row(), index.column(), value.toString()}});
    return true;
}

void MeasurementModel::setTexts(const std::vector<std::tuple<int, int, QString>>& cells) {
    std::vector<MeasurementCellEdit> edits;
    for (const auto& [row, column, text] : cells) {
        // A pasted row below the last heading is dropped. A column past the last load is passed
        // on, since that is how a new load begins.
        if (row < 0 || row >= static_cast<int>(headings_.size()) || column < 0) continue;
        edits.push_back(
            {headings_[static_cast<size_t>(row)], static_cast<size_t>(column), text.toStdString()});
    }
    if (!editMeasurementCells(document_, edits)) return;
    // The model is synced before the callback, so whatever the callback reads from the grid
    // already matches the document. When the edit returns false, neither step runs.
    sync();
    if (edited_) edited_();
}

MeasurementGrid::MeasurementGrid(MeasurementModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setModel(model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setDefaultSectionSize(86);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void MeasurementGrid::pasteBlock(const QString& block) {
    // Without a current cell the block starts at the top left. In a grid without rows this index
    // is invalid, and setTexts() then drops every cell.
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : model_->index(0, 0);
    std::vector<std::tuple<int, int, QString>> cells;
    const auto rows = tabSeparatedCells(block.toStdString());
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // From row 2, column 1, a block of two rows by two cells fills rows 2 to 3 and columns
            // 1 to 2.
            cells.emplace_back(start.row() + static_cast<int>(r),
                               start.column() + static_cast<int>(c),
                               QString::fromStdString(rows[r][c]));
        }
    }
    model_->setTexts(cells);
}

void MeasurementGrid::commitPendingEdit() {
    if (state() != EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        // The text is committed first, because closing alone would discard it. NoHint keeps
        // closeEditor() from taking this for Enter and moving the current cell.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void MeasurementGrid::moveDown() {
    const QModelIndex current = currentIndex();
    // The last row is the end: the current cell does not go on to the next load.
    if (!current.isValid() || current.row() + 1 >= model_->rowCount()) return;
    setCurrentIndex(model_->index(current.row() + 1, current.column()));
}

void MeasurementGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    // The delegate ends an edit by Enter with this hint; Tab, Escape and a click give others.
    if (hint == QAbstractItemDelegate::SubmitModelCache) moveDown();
}

void MeasurementGrid::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited these keys are left to the base class.
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            moveDown();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            pasteBlock(QApplication::clipboard()->text());
            return;
        }
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            // All selected cells are emptied in one setTexts() call, so the callback runs at most
            // once for the whole deletion.
            std::vector<std::tuple<int, int, QString>> cells;
            for (const QModelIndex& index : selectedIndexes()) {
                cells.emplace_back(index.row(), index.column(), QString());
            }
            model_->setTexts(cells);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

}  // namespace offdesign
