/*
 * Holds the one table that describes the fields above the stage table, and the functions that look
 * entries up in it. An InputField value is used directly as the index, so the order of the entries
 * is part of the contract and is checked at compile time. The header and flow groups are two
 * adjoining views of the same table, divided at Pk. The include is needed for linkage too: its
 * extern declaration, seen before the definition, lets other sources use the constexpr table,
 * which would otherwise be private to this one.
 */
#include "input/input_field.h"

namespace offdesign {
namespace {

constexpr std::string_view kPositiveFlow = "расход должен быть положительным";
// Both n0 and n take this text, so a change of wording reaches the two entries together.
constexpr std::string_view kPositiveSpeed = "частота вращения должна быть положительной";

// Start texts of the header: a student's course work; "V" of the group is a Latin V.
constexpr std::string_view kProjectAtStart =
    "Расчёт переменного режима работы группы ступеней паровой турбины";
constexpr std::string_view kWorkKindAtStart = "Курсовой проект (работа)";
constexpr std::string_view kDeveloperAtStart = "Фамилия И.О. группа V-11xx";
// The table keeps views, not copies, of these texts; that works because string literals last as
// long as the program.
constexpr std::string_view kTurbineTypeAtStart = "К-1000-65/3000 ЦНД";

using Box = PagePlace::Box;
using Source = DetailedSource::Kind;

}  // namespace

// The "с" of "1/с" is Cyrillic.
constexpr std::array<InputFieldInfo, kInputFieldCount> kInputFields = {{
    {InputField::Project,
     "Проект",
     "",
     "",
     "",
     &HeaderTexts::project,
     nullptr,
     1,
     {Source::Tail, 1},
     TextRule::Text,
     ValueBound::None,
     "",
     kProjectAtStart,
     "",
     {Box::Header, 0, 1, 3},
     true},
    {InputField::WorkKind,
     "Вид работы",
     "",
     "",
     "",
     &HeaderTexts::workKind,
     nullptr,
     2,
     {Source::Tail, 2},
     TextRule::Text,
     ValueBound::None,
     "",
     kWorkKindAtStart,
     "",
     {Box::Header, 2, 1, 3},
     true},
    {InputField::Developer,
     "Разработчик",
     "",
     "",
     "",
     &HeaderTexts::developer,
     nullptr,
     3,
     {Source::Tail, 3},
     TextRule::Text,
     ValueBound::None,
     "",
     kDeveloperAtStart,
     "Введите немного о себе",
     {Box::Header, 1, 1, 1},
     true},
    {InputField::TurbineType,
     "Тип турбины",
     "",
     "",
     "",
     &HeaderTexts::turbineType,
     nullptr,
     4,
     {Source::Tail, 4},
     TextRule::Text,
     ValueBound::None,
     "",
     kTurbineTypeAtStart,
     "Введите тип турбины и цилиндр",
     {Box::Header, 1, 3, 1},
     true},
    {InputField::Pk,
     "Конечное давление цилиндра",
     "Pk",
     "бар",
     " бар",
     nullptr,
     &FlowTexts::pk,
     5,
     {Source::Value, 9},
     TextRule::Real,
     ValueBound::Positive,
     "давление должно быть положительным",
     "",
     "",
     {Box::Flow, 0, 0, 1},
     true},
    {InputField::N0,
     "Частота вращения ротора в номинальном режиме",
     "n0",
     "1/с",
     " 1/с",
     nullptr,
     &FlowTexts::n0,
     6,
     {Source::Value, 6},
     TextRule::Real,
     ValueBound::Positive,
     kPositiveSpeed,
     "",
     "",
     {Box::Flow, 1, 0, 1},
     true},
    {InputField::Z,
     "Число ступеней в цилиндре",
     "z",
     "",
     "",
     nullptr,
     &FlowTexts::z,
     7,
     {Source::Value, 5},
     TextRule::Integer,
     ValueBound::None,
     "",
     "1",
     "",
     {Box::Flow, 2, 0, 1},
     true},
    {InputField::Ik,
     "Конечная энтальпия цилиндра",
     "ik",
     "кДж/кг",
     " кДж/кг",
     nullptr,
     &FlowTexts::ik,
     8,
     {Source::LastStage, 72},
     TextRule::Real,
     ValueBound::None,
     "",
     "",
     "",
     {Box::Flow, 0, 1, 1},
     true},
    {InputField::N,
     "Частота вращения ротора в переменном режиме",
     "n",
     "1/с",
     " 1/с",
     nullptr,
     &FlowTexts::n,
     9,
     {},
     TextRule::Real,
     ValueBound::Positive,
     kPositiveSpeed,
     "",
     "",
     {Box::Flow, 1, 1, 1},
     true},
    {InputField::SumdH0,
     "Сумма внутренних потерь в последней ступени",
     "SumdH0",
     "кДж/кг",
     " кДж/кг",
     nullptr,
     &FlowTexts::sumdH0,
     10,
     {Source::LastStage, 126},
     TextRule::Real,
     ValueBound::None,
     "",
     "",
     "",
     {Box::Flow, 2, 1, 1},
     true},
    {InputField::FlowRatio,
     "Расход пара в переменном режиме в долях от G0",
     "G/G0",
     "",
     "",
     nullptr,
     &FlowTexts::flowRatio,
     11,
     {},
     TextRule::Real,
     ValueBound::Positive,
     kPositiveFlow,
     "",
     "",
     {Box::Flow, 3, 1, 1},
     true},
}};

// A swapped pair of entries would compile and silently give one field the file line, bound and
// member of another, so the build stops here instead. A missing entry is caught as well: with ten
// entries the eleventh is value-initialized, its id is 0 (Project), and 0 differs from index 10.
static_assert(
    [] {
        for (std::size_t i = 0; i < kInputFields.size(); ++i) {
            if (static_cast<std::size_t>(kInputFields[i].id) != i) return false;
        }
        return true;
    }(),
    "the table lists the fields in the order of InputField");

// A direct index without a range check: the argument must be one of the enumerators. The reference
// is to the static table and stays valid for the whole run.
const InputFieldInfo& inputField(InputField field) {
    return kInputFields[static_cast<std::size_t>(field)];
}

std::span<const InputFieldInfo> headerFields() {
    // Pk has the value 4, so this takes entries 0 to 3, Project to TurbineType. A new header text
    // has to be placed before Pk in both the enumeration and the table, or it would land among the
    // flow fields.
    return std::span(kInputFields).first(static_cast<std::size_t>(InputField::Pk));
}

std::span<const InputFieldInfo> flowFields() {
    // Starts at entry 4 and runs to the end of the table, seven entries up to FlowRatio; with
    // headerFields it covers the table without gap or overlap.
    return std::span(kInputFields).subspan(static_cast<std::size_t>(InputField::Pk));
}

std::string fieldSubject(InputField field) {
    // name() gives a string_view, which is copied into a string because the concatenation needs
    // one.
    return "Поле «" + std::string(inputField(field).name()) + "»";
}

}  // namespace offdesign
