/*
 * Builds the About lines as centred labels and wraps them in a small modeless dialog. The lines
 * are added by a free function that takes any layout and parent, so the same text can stand
 * outside the dialog too.
 */
#include "app/window/about_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/window/program_texts.h"

#ifndef OFFDESIGN_VERSION
// Lets the file compile where the build passes no version; the version line then ends in "0".
#define OFFDESIGN_VERSION "0"
#endif

namespace offdesign {

namespace {

// A pixelSize of 0 means no font of its own; the label belongs to `parent`, so callers may ignore
// the returned pointer.
QLabel* addLine(QBoxLayout* layout, QWidget* parent, const QString& text, int pixelSize = 0) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    if (pixelSize > 0) {
        // Only the size is set, so the family still follows the parent's font.
        QFont font;
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    layout->addWidget(label);
    return label;
}

}  // namespace

// QStringLiteral needs a string literal, so the build must define the macro with its quotes.
QString programVersion() { return QStringLiteral(OFFDESIGN_VERSION); }

void addAboutLines(QBoxLayout* layout, QWidget* parent) {
    addLine(layout, parent, texts::kAboutParentBody);
    addLine(layout, parent, texts::kAboutMaker);
    addLine(layout, parent, texts::kAboutDepartment, 13);
    addLine(layout, parent, texts::kAboutTitle, 20);
    addLine(layout, parent, QString(texts::kAboutVersionPrefix) + programVersion(), 10);
    addLine(layout, parent, texts::kAboutSupervision);
    addLine(layout, parent, texts::kAboutAlgorithm);
    addLine(layout, parent, texts::kAboutDevelopment);
    addLine(layout, parent, texts::kAboutPlaceAndYear);
}

// CustomizeWindowHint drops the default title bar buttons and the title alone is asked back.
AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      agreeButton(new QPushButton("Согласен", this)),
      showAtStart(new QCheckBox("Показывать при запуске", this)) {
    setObjectName("aboutDialog");
    setWindowTitle("О программе");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    addAboutLines(layout, this);
    agreeButton->setObjectName("agreeButton");
    agreeButton->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    agreeButton->setMinimumSize(83, 25);
    showAtStart->setObjectName("showAboutAtStart");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAtStart);
    buttons->addStretch();
    buttons->addWidget(agreeButton);
    layout->addLayout(buttons);
    resize(535, 199);
    // Hiding keeps the object and the check box's state for the next showing.
    connect(agreeButton, &QPushButton::clicked, this, &QDialog::hide);
}

}  // namespace offdesign
