#pragma once
// A results sheet as an aligned text table: the title, then the four caption columns and the
// stage columns, a line each row.

#include <string>

#include "results/text_grid.h"

namespace offdesign::cli {

std::string sheetText(const std::string& title, const TextGrid& sheet);

}  // namespace offdesign::cli
