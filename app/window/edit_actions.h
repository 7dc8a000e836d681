#pragma once
// The standard edit actions of the "Правка" menu and of the fields' pop-up menu: copy, cut,
// delete, paste, select all and undo. Each acts on the text field the user was last in (an
// input field or the stage grid's cell editor), so that it still acts on it while its menu is
// open; copy also takes the selected block of a grid's cells. Each is greyed when it cannot act.

#include <QObject>
#include <QPointer>

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace offdesign {

class FrozenTableView;

class EditActions : public QObject {
    Q_OBJECT

  public:
    // The actions go into `editMenu` in menu order, and their shortcuts to `window` as a whole.
    EditActions(QWidget* window, QMenu* editMenu);
    ~EditActions() override;

    QAction* copyAction;
    QAction* cutAction;
    QAction* deleteAction;
    QAction* pasteAction;
    QAction* selectAllAction;
    QAction* undoAction;
    // The pop-up menu of every field and of the stage grid, with entries of its own that carry
    // out these actions (its select-all reads "Выбрать всё").
    QMenu* popupMenu;

    // Gives the widget the pop-up menu.
    void attachPopup(QWidget* widget);
    // The selected block of the grid's cells onto the clipboard, as tab-separated text: the
    // number, name, symbol and unit columns too when the block takes them in.
    void copyCells(FrozenTableView* grid);

    // The text field the actions act on now; null when there is none.
    QLineEdit* target() const;

  public slots:
    // Greys the actions that cannot act on their target.
    void update();

  private:
    void followFocus(QWidget* now);
    FrozenTableView* gridTarget() const;

    QWidget* window_;
    QPointer<QLineEdit> lastField_;
    QPointer<FrozenTableView> lastGrid_;
    QList<QMetaObject::Connection> fieldConnections_;
};

}  // namespace offdesign
