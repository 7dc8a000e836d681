#pragma once
// The texts the header fields hold when the program starts; the command-line tool gives them to
// a built-in example, whose data set carries only the turbine type.

namespace offdesign::texts {

inline constexpr const char* kProjectAtStart =
    "Расчёт переменного режима работы группы ступеней паровой турбины";         // Edit5
inline constexpr const char* kWorkKindAtStart = "Курсовой проект (работа)";     // Edit9
inline constexpr const char* kDeveloperAtStart = "Фамилия И.О. группа V-11xx";  // Edit7, a Latin V
inline constexpr const char* kTurbineTypeAtStart = "К-1000-65/3000 ЦНД";        // Edit10

}  // namespace offdesign::texts
