#pragma once
// The line above results that do not belong to the input as it stands: a coloured bar with the
// document's notice, hidden while there is none.

#include <QLabel>

namespace offdesign {

class NoticeBar : public QLabel {
    Q_OBJECT

  public:
    explicit NoticeBar(QWidget* parent = nullptr);

    // Shows the notice, or hides the bar for an empty one.
    void setNotice(const QString& notice);
};

}  // namespace offdesign
