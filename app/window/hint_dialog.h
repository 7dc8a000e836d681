#pragma once
// The hint dialog on choosing the equivalent tip-clearance area Fpu: modeless, hidden by its own
// button and shown again by the menu.

#include <QDialog>

class QPushButton;

namespace offdesign {

class HintDialog : public QDialog {
    Q_OBJECT

  public:
    explicit HintDialog(QWidget* parent = nullptr);

    QPushButton* thanksButton;  // "Спасибо"
};

}  // namespace offdesign
