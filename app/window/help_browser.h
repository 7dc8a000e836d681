#pragma once
// The help window ("Помощь › Справка", F1): the help page in a text browser, modeless, one for
// the window's whole life, brought to the front when asked for again.

#include <QWidget>

class QTextBrowser;

namespace offdesign {

class HelpBrowser : public QWidget {
    Q_OBJECT

  public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace offdesign
