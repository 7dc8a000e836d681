#pragma once
// Layout of the input data file (*.iqx): line numbers, labels and trailer words, shared by its
// reader and writer and, for lines 1 to 11, by the results file, whose first eleven lines are
// laid out the same way.
//
// 31 lines of cp1251 text, each ended by CR LF. Every line begins with its number and one space;
// the numbers and the words behind the values are for a human reader and are never read back.
//   lines 1..4   "<n> <header text>"            (the text may hold spaces)
//   lines 5..11  "<n> <value> <description> <symbol>[ <unit>]"
//   lines 12..31 "<n> <value> <value> ... <value> <label>": row n - 11 of the stage table, one
//                value per stage column from grid column 4 (the last stage) on.

#include <array>
#include <string_view>

#include "calc/input_data.h"
#include "files/input_field.h"

namespace offdesign::files::input_file {

inline constexpr std::string_view kExtension = ".iqx";
inline constexpr std::string_view kLineEnd = "\r\n";

inline constexpr int kLineCount = 31;
inline constexpr int kFirstHeaderLine = 1;
inline constexpr int kFirstFlowLine = 5;
inline constexpr int kStageCountLine = 7;
inline constexpr int kFirstStageLine = 12;  // line kFirstStageLine - 1 + r holds stage row r

inline constexpr std::array<Field, 4> kHeaderFields = {
    Field::Project, Field::WorkKind, Field::Developer, Field::TurbineType,  // lines 1..4
};

// The captions that stand beside the field on the input sheet; "с" of "1/с" is Cyrillic.
struct FlowLine {
    Field field;
    std::string_view description;
    std::string_view symbol;
    std::string_view unit;  // empty: the line has no unit word
};

inline constexpr std::array<FlowLine, 7> kFlowLines = {{
    {Field::Pk, "Конечное давление цилиндра", "Pk=", "бар"},                              // line 5
    {Field::N0, "Частота вращения ротора в номинальном режиме", "n0=", "1/с"},            // line 6
    {Field::StageCount, "Число ступеней в цилиндре", "z=", ""},                           // line 7
    {Field::Ik, "Конечная энтальпия цилиндра", "ik=", "кДж/кг"},                          // line 8
    {Field::N, "Частота вращения ротора в переменном режиме", "n=", "1/с"},               // line 9
    {Field::SumdH0, "Сумма внутренних потерь в последней ступени", "SumdH0=", "кДж/кг"},  // line 10
    {Field::FlowRatio, "Расход пара в переменном режиме в долях от G0", "G/G0=", ""},     // line 11
}};

// The labels are texts of the file's own, worded unlike the sheet's captions in places.
inline constexpr std::array<std::string_view, kStageRowCount> kStageLineLabels = {
    "Расход пара в расчётном режиме, G0, кг/с",                           // line 12
    "Коэф.скорости сопловой решётки, Fi0",                                // line 13
    "Коэф.скорости рабочей решётки, Psi0",                                // line 14
    "Коэф.расхода сопловой решётки, myu01",                               // line 15
    "Коэф.расхода рабочей решётки, myu02",                                // line 16
    "Абсолютная скорость выхода потока из сопловой решётки, c01, м/с",    // line 17
    "Относительная скорость выхода потока из рабочей решетки, w02, м/с",  // line 18
    "эквивалентная площадь уплотнений, EkvivalPloschadUplotnenii, м2",    // line 19
    "эквивалентная площадь уплотнений, EkvivalPloschadZazora, м2",        // line 20
    "корневой диаметр, dk, м",                                            // line 21
    "средний диаметр сопловой лопатки, d1, м",                            // line 22
    "средний диаметр рабочей лопатки, d2, м",                             // line 23
    "выходная площадь сопловой решетки, F1, м2",                          // line 24
    "выходная площадь рабочей решетки, F2, м2",                           // line 25
    "парциальность ступени, e",                                           // line 26
    "ширина первого ряда рабочих лопаток, B2, мм",                        // line 27
    "высота первого ряда рабочих лопаток, l2, мм",                        // line 28
    "выходной угол сопловой решетки, alfa01, град",                       // line 29
    "выходной угол рабочей решетки, beta02, град",                        // line 30
    "зазор между диафрагмой и диском, s, мм",                             // line 31
};

static_assert(kFirstFlowLine == kFirstHeaderLine + static_cast<int>(kHeaderFields.size()));
static_assert(kFirstStageLine == kFirstFlowLine + static_cast<int>(kFlowLines.size()));
static_assert(kLineCount == kFirstStageLine - 1 + kStageRowCount);

}  // namespace offdesign::files::input_file
