#include "app/window/print_preview_zoom.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <cmath>

#include "input/number_text.h"

namespace offdesign {
namespace {

constexpr double kLeastZoom = 1;  // per cent, as Qt's own box allows
constexpr double kLargestZoom = 1000;

// A factor the user chose is kept as chosen: the page no longer follows the window's size.
// Qt's preview does the same when its own box is used.
void stopFitting(QPrintPreviewDialog& preview) {
    for (const char* name : {"fitWidthAction", "fitPageAction"}) {
        if (auto* fit = preview.findChild<QAction*>(name)) {
            if (QActionGroup* group = fit->actionGroup()) group->setExclusive(false);
            fit->setChecked(false);
        }
    }
}

}  // namespace

QString zoomText(double percent, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const double tenths = std::round(percent * 10) / 10;
    const bool whole = tenths == std::round(tenths);
    return plain.toString(tenths, 'f', whole ? 0 : 1) + "%";
}

std::optional<double> zoomPercent(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith('%')) number.chop(1);
    return parseReal(number.toStdString());
}

void localizePreviewZoom(QPrintPreviewDialog& preview, const QLocale& locale) {
    auto* zoom = preview.findChild<QComboBox*>();
    auto* view = preview.findChild<QPrintPreviewWidget*>();
    if (zoom == nullptr || view == nullptr || zoom->lineEdit() == nullptr) return;
    QLineEdit* edit = zoom->lineEdit();

    // Qt's own handlers read the box with a point only: they give way to the ones below.
    QObject::disconnect(zoom, nullptr, &preview, nullptr);
    QObject::disconnect(edit, nullptr, &preview, nullptr);
    for (int i = 0; i < zoom->count(); ++i) {
        if (const auto percent = zoomPercent(zoom->itemText(i))) {
            zoom->setItemText(i, zoomText(*percent, locale));
        }
    }
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"(\s*\d{0,4}([.,]\d{0,2})?\s*%?\s*)"), edit));

    const auto apply = [&preview, view, edit, locale](const QString& text) {
        const std::optional<double> percent = zoomPercent(text);
        if (!percent) return;
        const double kept = std::clamp(*percent, kLeastZoom, kLargestZoom);
        stopFitting(preview);
        view->setZoomFactor(kept / 100);
        edit->setText(zoomText(kept, locale));
    };
    QObject::connect(edit, &QLineEdit::editingFinished, &preview,
                     [apply, edit] { apply(edit->text()); });
    QObject::connect(zoom, &QComboBox::activated, &preview,
                     [apply, zoom](int index) { apply(zoom->itemText(index)); });
    // Qt writes the factor itself after every change of the preview ("80.8%"): a text the
    // program sets, not one the user types, is written again in the locale.
    QObject::connect(edit, &QLineEdit::textChanged, &preview, [edit, locale](const QString& text) {
        if (edit->isModified()) return;
        const std::optional<double> percent = zoomPercent(text);
        if (!percent) return;
        const QString shown = zoomText(*percent, locale);
        if (shown != text) edit->setText(shown);
    });
}

}  // namespace offdesign
