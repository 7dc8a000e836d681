/*
 * Lays out a hint as centred labels, one per entry of a constant array, over a centred button. The
 * button is wired straight to the inherited hide slot, so closing the hint keeps the object for a
 * later show.
 */
#include "app/window/hint_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace offdesign {

namespace {

constexpr const char* kHintLines[] = {
    "По поводу выбора эквивалентной площади надбандажного зазора",
    "Fpu=pi*dп*DeltaEkv, где",
    "dп - периферийный диаметр лопатки,",
    "DeltaEkv - эквивалентный зазор в периферийном уплотнении",
    "(рекомендации по выбору DeltaEkv см. лекции по Турбомашинам 7 семестра)",
};

}  // namespace

// The flags ask for a title but no close button, since CustomizeWindowHint switches off the
// default title-bar controls.
HintDialog::HintDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      thanksButton(new QPushButton("Спасибо", this)) {
    setObjectName("hintDialog");
    setWindowTitle("Подсказочка");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    // A line added to the array gets its own label with no other change here.
    for (const char* line : kHintLines) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    thanksButton->setObjectName("thanksButton");
    thanksButton->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    thanksButton->setMinimumSize(81, 25);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(thanksButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(429, 150);
    connect(thanksButton, &QPushButton::clicked, this, &QDialog::hide);
}

}  // namespace offdesign
