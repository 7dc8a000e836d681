#pragma once
// The About box: modeless, hidden by its own button and shown again by the menu.

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QPushButton;

namespace offdesign {

// The About box's lines, top to bottom, as labels added to the layout. Three of them have a font
// size of their own (the department line, the title and the version line); the others follow
// their parent's font. Used by the About box and by the "О программе" panel of the input page.
void addAboutLines(QBoxLayout* layout, QWidget* parent);

// The program's version, as the build stamps it.
QString programVersion();

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QPushButton* agreeButton;  // "Согласен"
    // "Показывать при запуске": the same lines as a panel over the stage table at every start.
    QCheckBox* showAtStart;
};

}  // namespace offdesign
