/*
 * Builds a hint dialog from a constant array, one centred label per line with a single button
 * below. The click reaches a slot that only hides the window, so the same object with its labels
 * can be shown again.
 */
#include "app/window/help_form.h"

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

// CustomizeWindowHint drops the default title-bar controls and only the title is asked for again,
// so no close button is requested.
TForm4::TForm4(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      BitBtn1(new QPushButton("Спасибо", this)) {
    setObjectName("Form4");
    setWindowTitle("Подсказочка");
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    for (const char* line : kHintLines) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    BitBtn1->setMinimumSize(81, 25);
    // Equal stretches on both sides keep the button centred at its own width.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(429, 150);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
}

void TForm4::BitBtn1Click() { hide(); }

}  // namespace offdesign
