/*
 * Holds the fixed table of stage rows and the small functions that read it. A row number, counted
 * from 1, leads through stageRow to one entry. rowRequirement and stageCellSubject turn entries
 * into Russian text for messages. The table is built at compile time and never changes, so no call
 * depends on an earlier one. The header's extern declaration gives the constexpr table external
 * linkage, so every file that uses it shares this one copy.
 */
#include "input/stage_row.h"

#include "input/number_text.h"

namespace offdesign {
namespace {

// Requirement phrases, most of them shared by several rows of the table. Each must say the same as
// withinBound checks for the bound beside it, since nothing ties the wording to the check.
constexpr std::string_view kPositiveFlow = "расход должен быть положительным";
constexpr std::string_view kPositiveArea = "площадь должна быть положительной";
// Zero is allowed here, unlike for the exit areas: NotNegative accepts 0, Positive does not.
constexpr std::string_view kNonNegativeArea = "площадь не может быть отрицательной";
constexpr std::string_view kPositiveDiameter = "диаметр должен быть положительным";
// Both ends are excluded, as in HalfTurn: 0 and 180 fail, 179.9 passes.
constexpr std::string_view kAngle = "угол должен быть больше 0° и меньше 180°";

using B = ValueBound;

}  // namespace

// The nominal velocities have no bound. A coefficient's requirement names its bound, so
// rowRequirement writes it with the user's separator. The file's labels are worded
// unlike the sheet's names in places, and the Fpu line repeats the Fdu line's words.
constexpr std::array<StageRowInfo, kStageRowCount> kStageRows = {{
    {StageRow::G0, "Расход в номинальном режиме", "G0", 9, "кг/с", 6,
     "Расход пара в расчётном режиме, G0, кг/с", 121, B::Positive, " кг/с", kPositiveFlow},
    {StageRow::Fi01, "Коэф.скорости сопловой решётки", "Fi01", 8, "-", 9,
     "Коэф.скорости сопловой решётки, Fi0", 87, B::Coefficient, "", ""},
    {StageRow::Psi0, "Коэф.скорости рабочей решётки", "Psi0", 8, "-", 9,
     "Коэф.скорости рабочей решётки, Psi0", 90, B::Coefficient, "", ""},
    {StageRow::Myu01, "Коэф.расхода сопловой решётки", "Myu01", 7, "-", 9,
     "Коэф.расхода сопловой решётки, myu01", 85, B::Coefficient, "", ""},
    {StageRow::Myu02, "Коэф.расхода рабочей решётки", "Myu02", 7, "-", 9,
     "Коэф.расхода рабочей решётки, myu02", 88, B::Coefficient, "", ""},
    {StageRow::c01, "Абсол. скорость выхода потока из сопловой решётки", "c01", 8, "м/с", 7,
     "Абсолютная скорость выхода потока из сопловой решётки, c01, м/с", 30, B::None, "", ""},
    {StageRow::w02, "Относит. скорость выхода потока из рабочей решетки", "w02", 8, "м/с", 7,
     "Относительная скорость выхода потока из рабочей решетки, w02, м/с", 39, B::None, "", ""},
    {StageRow::Fdu, "Эквивалентная площадь диафрагменных уплотнений", "Fdu", 8, "кв.м", 6,
     "эквивалентная площадь уплотнений, EkvivalPloschadUplotnenii, м2", 59, B::NotNegative, " м²",
     kNonNegativeArea},
    {StageRow::Fpu, "Эквивалентная площадь надбандажного зазора", "Fpu", 8, "кв.м", 6,
     "эквивалентная площадь уплотнений, EkvivalPloschadZazora, м2", 0, B::NotNegative, " м²",
     kNonNegativeArea},
    {StageRow::dk, "Корневой диаметр ступени", "dk", 9, "м", 8, "корневой диаметр, dk, м", 0,
     B::Positive, " м", kPositiveDiameter},
    {StageRow::d1, "Средний диаметр сопловой лопатки", "d1", 9, "м", 8,
     "средний диаметр сопловой лопатки, d1, м", 131, B::Positive, " м", kPositiveDiameter},
    {StageRow::d2, "Средний диаметр рабочей лопатки", "d2", 9, "м", 8,
     "средний диаметр рабочей лопатки, d2, м", 132, B::Positive, " м", kPositiveDiameter},
    {StageRow::F1, "Выходная площадь сопловой решетки", "F1", 9, "кв.м", 6,
     "выходная площадь сопловой решетки, F1, м2", 57, B::Positive, " м²", kPositiveArea},
    {StageRow::F2, "Выходная площадь рабочей решетки", "F2", 9, "кв.м", 6,
     "выходная площадь рабочей решетки, F2, м2", 58, B::Positive, " м²", kPositiveArea},
    {StageRow::e, "Парциальность ступени", "e", 10, "-", 9, "парциальность ступени, e", 0,
     B::PartialAdmission, "", "парциальность должна быть больше 0 и не больше 1"},
    {StageRow::B2, "Ширина первого ряда рабочих лопаток", "B2", 9, "мм", 7,
     "ширина первого ряда рабочих лопаток, B2, мм", 134, B::Positive, " мм",
     "ширина лопатки должна быть положительной"},
    {StageRow::l2, "Высота первого ряда рабочих лопаток", "l2", 9, "мм", 7,
     "высота первого ряда рабочих лопаток, l2, мм", 144, B::Positive, " мм",
     "высота лопатки должна быть положительной"},
    {StageRow::alfa1, "Выходной угол сопловой решетки", "alfa1", 7, "град", 6,
     "выходной угол сопловой решетки, alfa01, град", 92, B::HalfTurn, "°", kAngle},
    {StageRow::beta2, "Выходной угол рабочей решетки", "beta2", 7, "град", 6,
     "выходной угол рабочей решетки, beta02, град", 95, B::HalfTurn, "°", kAngle},
    {StageRow::s, "Зазор между диафрагмой и диском", "s", 10, "мм", 7,
     "зазор между диафрагмой и диском, s, мм", 135, B::NotNegative, " мм",
     "зазор не может быть отрицательным"},
}};

// stageRow finds an entry by position alone, so element i must carry id i + 1: G0 (1) is element 0
// and s (20) is element 19. Swapping two entries stops the build instead of giving one row's data
// for another. A left-out entry stops it too, because the array's unfilled tail has id 0.
static_assert(
    [] {
        for (std::size_t i = 0; i < kStageRows.size(); ++i) {
            if (static_cast<std::size_t>(kStageRows[i].id) != i + 1) return false;
        }
        return true;
    }(),
    "the table lists the rows in sheet order");

// The row is not checked: 0 or a number past the last row would index outside the array, so
// callers test the range first, as stageCellSubject does. The reference stays valid for the whole
// run.
const StageRowInfo& stageRow(int row) { return kStageRows[static_cast<std::size_t>(row - 1)]; }

std::string rowRequirement(const StageRowInfo& row, char decimalSeparator) {
    // Rows without a bound, such as c01, hold an empty requirement and so return an empty string.
    if (row.bound != ValueBound::Coefficient) return std::string(row.requirement);
    // The coefficient rows leave their requirement empty in the table, and the sentence is made
    // here from kMaxCoefficient, so changing that constant changes the check and the text
    // together.
    return "коэффициент должен быть больше 0 и не больше " +
           numberText(kMaxCoefficient, 3, decimalSeparator);
}

std::string stageCellSubject(int stage, int row) {
    // The range test must come before stageRow. A row outside the table still gets a subject:
    // stage 3, row 21 gives "Ячейка ? ступени 3".
    const std::string_view symbol =
        row >= 1 && row <= kStageRowCount ? stageRow(row).symbol : std::string_view("?");
    // The view is copied into a std::string because + does not join a string and a string_view.
    return "Ячейка " + std::string(symbol) + " ступени " + std::to_string(stage);
}

}  // namespace offdesign
