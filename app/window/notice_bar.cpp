/*
 * A word-wrapped label that stays hidden until setNotice receives a text.
 */
#include "app/window/notice_bar.h"

namespace offdesign {

NoticeBar::NoticeBar(QWidget* parent) : QLabel(parent) {
    setObjectName("notice");
    setWordWrap(true);
    // Plain text keeps "<" or "&" in a notice from being read as markup.
    setTextFormat(Qt::PlainText);
    setContentsMargins(8, 5, 8, 5);
    setStyleSheet(
        "QLabel { background: #fff1c2; color: #5a3d00; border: 1px solid #d9b44a; "
        "border-radius: 3px; }");
    hide();
}

void NoticeBar::setNotice(const QString& notice) {
    setText(notice);
    setVisible(!notice.isEmpty());
}

}  // namespace offdesign
