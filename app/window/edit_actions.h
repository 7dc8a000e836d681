#pragma once
// The standard edit actions of the "Правка" menu and of the fields' pop-up menu: copy, cut,
// delete, paste, select all, undo and redo. Each acts on the text field the user was last in (an
// input field or the stage grid's cell editor), so that it still acts on it while its menu is
// open, or on the grid the user was last in: copy takes the selected block of a grid's cells,
// and in the stage table paste fills a block from the current cell, delete and cut empty the
// selected cells. Undo and redo act on the input's history in the document (a field's typing is
// a step of it), except in a cell editor with typing of its own to undo. Each is greyed when it
// cannot act.

#include <QList>
#include <QObject>
#include <QPointer>
#include <utility>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace offdesign {

class Document;
class FrozenTableView;

class EditActions : public QObject {
    Q_OBJECT

  public:
    // The actions go into `editMenu` in menu order, and their shortcuts to `window` as a whole.
    // The document must outlive the actions.
    EditActions(QWidget* window, QMenu* editMenu, Document& document);
    ~EditActions() override;

    QAction* copyAction;
    QAction* cutAction;
    QAction* deleteAction;
    QAction* pasteAction;
    QAction* selectAllAction;
    QAction* undoAction;
    QAction* redoAction;
    // The pop-up menu of every field and of the stage grid, with entries of its own that carry
    // out these actions.
    QMenu* popupMenu;

    // Gives the widget the pop-up menu, with `more` after its edit entries (the stage table's
    // "Рассчитать").
    void attachPopup(QWidget* widget, const QList<QAction*>& more = {});
    // The grid whose cells are the input: paste, cut and delete act on its cells.
    void setStageTable(FrozenTableView* table) { stageTable_ = table; }
    // The selected block of the grid's cells onto the clipboard, as tab-separated text: the
    // number, name, symbol and unit columns too when the block takes them in.
    void copyCells(FrozenTableView* grid);

    // The text field the actions act on now; null when there is none.
    QLineEdit* target() const;

  public slots:
    // Greys the actions that cannot act on their target.
    void update();

  signals:
    // An action changed the document's input (a paste into the stage table, an undo): it is to
    // be shown again.
    void inputChanged();

  protected:
    // Undo and redo in an input field, and its cut and paste, go to the window's actions and so
    // to the document's history, not to the field's own.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void followFocus(QWidget* now);
    FrozenTableView* gridTarget() const;
    // The target when it is the stage grid's cell editor.
    QLineEdit* cellEditor() const;
    // The selected cells of the stage table as (stage, row), when it is the target.
    std::vector<std::pair<int, int>> selectedStageCells() const;
    void undo();
    void redo();
    void cut();
    void paste();
    void deleteSelection();

    QWidget* window_;
    Document& document_;
    QPointer<FrozenTableView> stageTable_;
    QPointer<QLineEdit> lastField_;
    QPointer<FrozenTableView> lastGrid_;
    QList<QMetaObject::Connection> fieldConnections_;
};

}  // namespace offdesign
