#pragma once
// Qt's print preview writes its zoom factor with a decimal point ("80.8%") and reads a typed one
// only with a point, whatever the desktop's locale: on a Russian desktop the box shows "80.8%"
// beside decimal commas everywhere else. The box is taken over so that it speaks the locale.

#include <QString>
#include <optional>

class QLocale;
class QPrintPreviewDialog;

namespace offdesign {

// Makes the zoom box of `preview` show every factor in `locale` ("80,8%") and take a typed or
// chosen factor with either separator, with or without "%", kept within 1..1000 %. A preview
// whose parts are not found (another Qt) keeps its own box.
void localizePreviewZoom(QPrintPreviewDialog& preview, const QLocale& locale);

// A zoom in per cent as the box shows it: to a tenth, a whole number without decimals.
QString zoomText(double percent, const QLocale& locale);

// The per cent of a zoom text: blanks and one "%" allowed, either decimal separator; nothing
// for a text that is not a number.
std::optional<double> zoomPercent(const QString& text);

}  // namespace offdesign
