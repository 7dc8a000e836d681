#pragma once
// The program's own texts: its title and the lines of the About box (repeated on the
// "О программе" panel of the input page).

namespace offdesign::texts {

// The window caption and the title of every message box.
inline constexpr const char* kProgramTitle = "Переменный режим цилиндра паровой турбины";

// About box, top to bottom. No organisation or person is named: the program is a teaching tool
// that anyone may build.
inline constexpr const char* kAboutParentBody = "Учебный программный комплекс";
inline constexpr const char* kAboutMaker = "Расчёты тепловых турбин";
inline constexpr const char* kAboutDepartment = "Раздел: проточная часть паровых турбин";
inline constexpr const char* kAboutTitle = "offdesign: переменный режим турбины";
inline constexpr const char* kAboutVersionPrefix = "Версия ";
inline constexpr const char* kAboutSupervision = "Постановка задачи: по курсу турбомашин";
inline constexpr const char* kAboutAlgorithm =
    "Алгоритм: поступенчатый расчёт от последней ступени к первой";
inline constexpr const char* kAboutDevelopment =
    "Разработка приложения: участники проекта offdesign";
inline constexpr const char* kAboutPlaceAndYear = "Свободная учебная версия, 2026";

}  // namespace offdesign::texts
