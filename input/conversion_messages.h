#pragma once
// The messages of a text that does not convert, naming the text and where it stands:
//   «абв» — не число: ступень 4, "Расход в номинальном режиме" (G0)
//   «6,0» — не целое число: "Число ступеней в цилиндре" (z)
//   не задано: ступень 2, "Выходная площадь сопловой решетки" (F1)
// An empty text (or blanks alone) is "не задано"; a text is quoted whole, a NUL byte included.

#include <string>
#include <string_view>

#include "input/input_data.h"
#include "input/input_field_id.h"

namespace offdesign {

// A decimal number expected at `place`.
std::string notANumberMessage(std::string_view text, const TextPlace& place);

// A number too large for the calculation once in its units ("1e308" bar of Pk in Pa).
std::string tooLargeNumberMessage(std::string_view text, const TextPlace& place);

// A whole number expected in the field (the stage count).
std::string notAnIntegerMessage(std::string_view text, InputField field);

// Where a text stands: "ступень 4, "Расход в номинальном режиме" (G0)" or
// ""Число ступеней в цилиндре" (z)".
std::string textPlaceName(const TextPlace& place);

}  // namespace offdesign
