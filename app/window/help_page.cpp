/*
 * Builds the HTML of the help window. Two tables hold the explanatory texts, one for the input
 * fields and one for the rows of the stage table, and small builders join them with the captions,
 * symbols, units and bounds that the input code itself declares, so the help page follows those
 * declarations. helpHtml ties it together: it loads a page template from the program's resources
 * and puts the generated tables, the list of checks, the examples folder and the version in place
 * of its markers. The texts are found by position, so both tables must keep the order of their
 * enums.
 */
#include "app/window/help_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <array>

#include "calc/input_warnings.h"
#include "input/input_field.h"

#ifndef OFFDESIGN_VERSION
// Used only when the build defines no version; it must stay a string literal, as helpHtml inserts
// it as text.
#define OFFDESIGN_VERSION "0"
#endif

namespace offdesign {
namespace {

// In the order of InputField.
constexpr std::array<FieldHelp, kInputFieldCount> kFieldHelp = {{
    {"Название работы или проекта: первая строка титульного листа отчёта.", ""},
    {"Вид работы (курсовой проект, расчётное задание...): строка над названием в отчёте.", ""},
    {"Кто выполнил расчёт. Подписывает титульный лист и записывается автором документа PDF.", ""},
    {"Тип турбины и цилиндр; печатается в отчёте и внизу каждой его страницы.", ""},
    {"Давление пара за последней ступенью группы в рассчитываемом режиме. Задаётся извне: "
     "конденсатором, противодавлением или следующим цилиндром.",
     "0,03–0,12 бар за ЦНД конденсационной турбины, 1–15 бар за турбиной с противодавлением "
     "(в примерах 0,034 и 1,4 бар)"},
    {"Частота вращения ротора, для которой выполнен номинальный расчёт ступеней.",
     "50 1/с (3000 об/мин) для турбин на 50 Гц, 25 1/с для тихоходных (в примерах 50 и 100)"},
    {"Число ступеней группы, столько же столбцов в таблице ступеней.",
     "целое от 1 до 100; обычно 3–12"},
    {"Энтальпия пара за последней ступенью в рассчитываемом режиме. Вместе с Pk задаёт "
     "состояние пара за группой, от которого начинается расчёт. В характеристиках с заданным "
     "состоянием перед цилиндром ik подбирается, и введённое значение служит первым "
     "приближением.",
     "2300–2600 кДж/кг за ЦНД (влажный пар), 2700–3100 кДж/кг за турбиной с противодавлением "
     "(в примерах 2358,9 и 2913,42)"},
    {"Частота вращения ротора в рассчитываемом режиме.",
     "обычно равна n0; у приводных турбин 0,5–1,1·n0 (в примере 2 — 84,3 при n0 = 100)"},
    {"Сумма внутренних (дополнительных) потерь последней ступени по номинальному расчёту. "
     "Метод начинает с неё итерацию потерь каждой ступени и уточняет её сам.",
     "единицы–десятки кДж/кг; у последней ступени ЦНД велика из-за потери с выходной "
     "скоростью (в примерах 47,6 и 0,9)"},
    {"Расход пара в рассчитываемом режиме в долях от номинального расхода G0 каждой ступени.",
     "0,3–1,2; 1 — номинальный расход (в примерах 0,6)"},
}};

// In the order of the stage table's rows.
constexpr std::array<FieldHelp, kStageRowCount> kRowHelp = {{
    {"Расход пара через ступень в номинальном режиме (одного потока).",
     "от единиц до сотен кг/с (в примере 2 — 20)"},
    {"Коэффициент скорости сопловой решётки φ в номинальном режиме.", "0,93–0,98"},
    {"Коэффициент скорости рабочей решётки ψ в номинальном режиме.", "0,88–0,97"},
    {"Коэффициент расхода сопловой решётки μ1.", "0,95–1,03; больше 1 — во влажном паре"},
    {"Коэффициент расхода рабочей решётки μ2.", "0,93–1,03"},
    {"Абсолютная скорость пара на выходе из сопловой решётки c1 в номинальном режиме.",
     "150–450 м/с"},
    {"Относительная скорость пара на выходе из рабочей решётки w2 в номинальном режиме.",
     "150–550 м/с"},
    {"Эквивалентная площадь диафрагменного уплотнения: протечка мимо сопловой решётки.",
     "0,0001–0,002 м²; 0 — протечки нет"},
    {"Эквивалентная площадь надбандажного зазора Fпу = π·dп·δэкв: протечка мимо рабочих "
     "лопаток по периферии (формула ниже).",
     "0,001–0,03 м²; 0 — протечки нет"},
    {"Корневой диаметр ступени: диаметр у корня рабочих лопаток.", "0,5–2 м"},
    {"Средний диаметр сопловых лопаток.", "0,6–3 м"},
    {"Средний диаметр рабочих лопаток.", "близок к d1: 0,6–3 м"},
    {"Выходная площадь сопловой решётки (в горле каналов).", "0,01–3 м²"},
    {"Выходная площадь рабочей решётки.", "обычно в 1,2–1,6 раза больше F1"},
    {"Парциальность: доля окружности, занятая соплами.", "0,2–1; 1 — полный подвод пара"},
    {"Ширина первого ряда рабочих лопаток.", "20–200 мм"},
    {"Высота первого ряда рабочих лопаток.", "15–1200 мм"},
    {"Выходной угол сопловой решётки, от плоскости вращения.", "9–25°"},
    {"Выходной угол рабочей решётки, от плоскости вращения.", "15–40°"},
    {"Осевой зазор между диафрагмой и диском.", "2–15 мм"},
}};

// The view's length is passed on, so the text needs no terminating null. The result is already
// HTML: escaping it a second time would show the entities to the reader.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toHtmlEscaped();
}

// The unit as a reader writes it: "м²" rather than the sheet's "кв.м", nothing for "-".
QString unitOf(std::string_view unit, std::string_view valueUnit) {
    // A valueUnit that is blank once trimmed counts as absent, and the sheet's unit is used
    // instead.
    const QString written = text(valueUnit).trimmed();
    if (!written.isEmpty()) return written;
    // A lone "-" becomes a long dash, so the cell is not left empty.
    return unit == "-" ? QString("—") : text(unit);
}

// Leaves the table element open: the caller adds its rows and then the closing tag. Headings go in
// unescaped.
QString tableStart(const QStringList& headings) {
    QString html = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\"><tr>";
    for (const QString& heading : headings) html += "<th>" + heading + "</th>";
    return html + "</tr>";
}

// Cells are inserted as HTML, which lets callers pass bold symbols; plain text must therefore go
// through text() first. The cells must match the headings of tableStart in number and order.
QString row(const QStringList& cells) {
    QString html = "<tr>";
    for (const QString& cell : cells) html += "<td>" + cell + "</td>";
    return html + "</tr>";
}

QString headerTable() {
    QString html = tableStart({"Поле", "Смысл"});
    for (const InputFieldInfo& field : headerFields()) {
        html += row({text(field.caption), text(fieldHelp(field.id).meaning)});
    }
    return html + "</table>";
}

QString flowTable() {
    QString html = tableStart({"Поле", "Обозначение", "Единица", "Смысл", "Обычные значения"});
    for (const InputFieldInfo& field : flowFields()) {
        const FieldHelp& help = fieldHelp(field.id);
        // An empty unit is what marks a missing one here, unlike the stage rows, where unitOf
        // looks for "-".
        html += row({text(field.caption), "<b>" + text(field.symbol) + "</b>",
                     field.unit.empty() ? QString("—") : text(field.unit), text(help.meaning),
                     text(help.typical)});
    }
    return html + "</table>";
}

QString stageTable() {
    QString html =
        tableStart({"№", "Строка", "Обозначение", "Единица", "Смысл", "Обычные значения"});
    for (const StageRowInfo& info : kStageRows) {
        const FieldHelp& help = stageRowHelp(info.id);
        // The number shown is the enum's own value, which counts from 1, the same value
        // stageRowHelp turns into an index.
        html += row({QString::number(static_cast<int>(info.id)), text(info.name),
                     "<b>" + text(info.symbol) + "</b>", unitOf(info.unit, info.valueUnit),
                     text(help.meaning), text(help.typical)});
    }
    return html + "</table>";
}

// Every bound the warnings check, with the words a warning uses.
QString checksList() {
    QString html = "<ul>";
    for (const InputFieldInfo& field : flowFields()) {
        // A field without a bound has no requirement to state, so it gets no entry.
        if (field.bound == ValueBound::None) continue;
        html += "<li><b>" + text(field.symbol) + "</b>: " + text(field.requirement) + "</li>";
    }
    // This requirement belongs to no single field's bound, so it is added outside the loops and is
    // always listed.
    html += "<li><b>n</b>: " + text(speedRatioRequirement(',')) + "</li>";
    for (const StageRowInfo& info : kStageRows) {
        if (info.bound == ValueBound::None) continue;
        html += "<li><b>" + text(info.symbol) +
                "</b> каждой ступени: " + text(rowRequirement(info, ',')) + "</li>";
    }
    return html + "</ul>";
}

// Where the package puts the examples: beside the program's own folder (/usr/bin and
// /usr/share), wherever it was installed; the package's folder for a program run from its build.
QString examplesFolder() {
    const QDir installed(QCoreApplication::applicationDirPath() + "/../share/offdesign/examples");
    // canonicalPath removes the ".." and resolves links, so a program in /usr/bin shows
    // /usr/share/offdesign/examples. It gives an empty string for a folder that does not exist,
    // hence the test first.
    if (installed.exists()) return installed.canonicalPath();
    return "/usr/share/offdesign/examples";
}

}  // namespace

// The enum value is the index, with no range check. A new InputField needs its entry at the same
// position: an array initialised with too few entries still compiles and leaves the last ones
// empty.
const FieldHelp& fieldHelp(InputField field) { return kFieldHelp[static_cast<size_t>(field)]; }

const FieldHelp& stageRowHelp(StageRow row) {
    // Rows count from 1 and the array from 0: row 9 reads entry 8, the clearance over the shroud.
    return kRowHelp[static_cast<size_t>(static_cast<int>(row) - 1)];
}

// Needs the application object to exist, because the examples folder is found from the program's
// path.
QString helpHtml() {
    QFile file(":/help/offdesign-help.html");
    // Without the template the result is an empty string, and the help window opens blank.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString html = QString::fromUtf8(file.readAll());
    // Each replace changes every occurrence of its marker and also scans what earlier ones
    // inserted, so a help text must not contain a later marker.
    html.replace("@HEADER_FIELDS@", headerTable());
    html.replace("@FLOW_FIELDS@", flowTable());
    html.replace("@STAGE_ROWS@", stageTable());
    html.replace("@CHECKS@", checksList());
    // A folder name may hold characters such as "&", so the path is escaped like the other texts.
    html.replace("@EXAMPLES_DIR@", examplesFolder().toHtmlEscaped());
    html.replace("@VERSION@", OFFDESIGN_VERSION);
    return html;
}

}  // namespace offdesign
