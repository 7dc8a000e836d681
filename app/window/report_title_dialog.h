#pragma once
// "Файл › Титульный лист отчёта...": the report's own title fields ("Выполнил", "Проверил", the
// organisation, the year), kept in the program's settings rather than in the input data file,
// which stays as it is. A field left empty is not shown on the title page.

#include <QDialog>

#include "session/report_title.h"

class QLineEdit;
class QSettings;

namespace offdesign {

// The fields as the settings keep them; empty ones where nothing is kept.
ReportTitle recallReportTitle(const QSettings& settings);
void rememberReportTitle(QSettings& settings, const ReportTitle& title);

class ReportTitleDialog : public QDialog {
    Q_OBJECT

  public:
    // The fields preset from `settings`, written back to them on accepting.
    explicit ReportTitleDialog(QSettings& settings, QWidget* parent = nullptr);

    QLineEdit* performedBy;   // "Выполнил"
    QLineEdit* checkedBy;     // "Проверил"
    QLineEdit* organisation;  // "Организация"
    QLineEdit* year;          // "Год"

  public slots:
    void accept() override;

  private:
    QSettings& settings_;
};

}  // namespace offdesign
