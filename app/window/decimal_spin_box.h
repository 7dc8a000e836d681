#pragma once
// A spin box for a decimal number that takes either separator, as the main fields do: on a
// Russian desktop Qt's own box reads a typed "0.001" with the point as a thousands separator
// (1 000). It shows its value in its locale, without thousands separators.

#include <QDoubleSpinBox>

namespace offdesign {

class DecimalSpinBox : public QDoubleSpinBox {
    Q_OBJECT

  public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& position) const override;
    double valueFromText(const QString& text) const override;

  private:
    // The text with every point or comma turned into the locale's decimal separator.
    QString withLocaleSeparator(QString text) const;
};

}  // namespace offdesign
