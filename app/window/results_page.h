#pragma once
// A results page ("Основные результаты ", "Дополнительные результаты"): the document's sheet
// with the line that says when it does not belong to the input as it stands.

#include <QWidget>
#include <vector>

#include "app/window/sheet_model.h"

namespace offdesign {

class FrozenTableView;
class NoticeBar;

class ResultsPage : public QWidget {
    Q_OBJECT

  public:
    ResultsPage(const TextGrid& sheet, const char* name, QWidget* parent = nullptr);

    FrozenTableView* grid() const { return grid_; }
    SheetModel* model() const { return model_; }
    NoticeBar* noticeBar() const { return notice_; }

    // Shows the sheet as the document now holds it: its notice (empty when current) and the
    // looks of its stage columns.
    void showResults(const QString& notice, std::vector<SheetModel::Look> looks,
                     SheetModel::CellNotes notes = {});

    // Shows the cell (grid column, sheet row) selected.
    void select(int gridColumn, int row);

  private:
    SheetModel* model_;
    FrozenTableView* grid_;
    NoticeBar* notice_;
};

}  // namespace offdesign
