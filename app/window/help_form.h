#pragma once
// The hint dialog (TForm4) on choosing the equivalent tip-clearance area Fpu: modeless, closed
// by its own button and shown again by the menu.

#include <QDialog>

class QPushButton;

namespace offdesign {

class TForm4 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm4(QWidget* parent = nullptr);

    QPushButton* BitBtn1;  // "Спасибо"

  public slots:
    void BitBtn1Click();
};

}  // namespace offdesign
