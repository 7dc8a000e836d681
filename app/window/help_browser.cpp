#include "app/window/help_browser.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/window/help_page.h"

namespace offdesign {

HelpBrowser::HelpBrowser(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName("helpBrowser");
    setWindowTitle("Справка — offdesign");
    browser_->setObjectName("helpText");
    // Links within the page move in it; a link out of it opens in the desktop's browser.
    browser_->setOpenExternalLinks(true);
    browser_->setHtml(helpHtml());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    auto* close = new QShortcut(QKeySequence::Cancel, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    resize(860, 700);
}

}  // namespace offdesign
