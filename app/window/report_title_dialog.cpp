/*
 * Reads and writes the report's title fields in QSettings and builds the dialog that edits them.
 * One table pairs each settings key with a member of ReportTitle, and both the reading and the
 * writing loop run over it, so the two stay in step. The dialog fills its line edits from the
 * settings when it is built and writes them back on OK; Cancel leaves the settings as they were.
 */
#include "app/window/report_title_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace offdesign {
namespace {

struct TitleKey {
    const char* key;
    std::string ReportTitle::*field;
};

// Values are stored under these keys, so renaming one loses what users have kept. A new field
// needs an entry here, a line edit and a place in accept().
constexpr TitleKey kKeys[] = {{"report/performedBy", &ReportTitle::performedBy},
                              {"report/checkedBy", &ReportTitle::checkedBy},
                              {"report/organisation", &ReportTitle::organisation},
                              {"report/year", &ReportTitle::year}};

}  // namespace

ReportTitle recallReportTitle(const QSettings& settings) {
    ReportTitle title;
    for (const TitleKey& k : kKeys) {
        // A missing key gives an invalid QVariant, which turns into an empty text.
        title.*k.field = settings.value(k.key).toString().trimmed().toStdString();
    }
    return title;
}

void rememberReportTitle(QSettings& settings, const ReportTitle& title) {
    for (const TitleKey& k : kKeys) {
        const QString value = QString::fromStdString(title.*k.field).trimmed();
        // A field of blanks counts as empty after trimming, and its key is removed rather than
        // kept with an empty value.
        if (value.isEmpty()) {
            settings.remove(k.key);
        } else {
            settings.setValue(k.key, value);
        }
    }
    settings.sync();
}

ReportTitleDialog::ReportTitleDialog(QSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle("Титульный лист отчёта");
    const ReportTitle kept = recallReportTitle(settings);
    const auto field = [](const std::string& text, const char* name, const QString& hint) {
        auto* edit = new QLineEdit(QString::fromStdString(text));
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        edit->setMinimumWidth(320);
        return edit;
    };
    performedBy = field(kept.performedBy, "performedBy", "Фамилия И. О., группа");
    checkedBy = field(kept.checkedBy, "checkedBy", "Фамилия И. О., должность");
    organisation = field(kept.organisation, "organisation", "Вуз, кафедра или предприятие");
    year = field(kept.year, "year", "например, 2026");

    auto* form = new QFormLayout;
    form->addRow("Выполнил:", performedBy);
    form->addRow("Проверил:", checkedBy);
    form->addRow("Организация:", organisation);
    form->addRow("Год:", year);
    auto* note = new QLabel(
        "Поля хранятся в настройках программы, а не в файле исходных данных; пустое поле на "
        "титульном листе не показывается.");
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText("ОК");
    buttons->button(QDialogButtonBox::Cancel)->setText("Отмена");
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportTitleDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportTitleDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void ReportTitleDialog::accept() {
    // The braces fill ReportTitle by position, so this order must match that of its members.
    // Writing comes before QDialog::accept(), so whoever waits for the dialog finds the new
    // values.
    rememberReportTitle(settings_,
                        {performedBy->text().toStdString(), checkedBy->text().toStdString(),
                         organisation->text().toStdString(), year->text().toStdString()});
    QDialog::accept();
}

}  // namespace offdesign
