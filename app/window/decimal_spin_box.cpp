#include "app/window/decimal_spin_box.h"

namespace offdesign {

QString DecimalSpinBox::withLocaleSeparator(QString text) const {
    const QString decimalSeparator = locale().decimalPoint();
    // Either separator is a decimal one here: the box never writes thousands separators.
    for (const QChar typed : {QChar('.'), QChar(',')}) {
        if (decimalSeparator != typed) text.replace(typed, decimalSeparator);
    }
    return text;
}

QValidator::State DecimalSpinBox::validate(QString& text, int& position) const {
    // The typed separator becomes the locale's at once, so the user sees what is read.
    text = withLocaleSeparator(text);
    return QDoubleSpinBox::validate(text, position);
}

double DecimalSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(withLocaleSeparator(text));
}

}  // namespace offdesign
