#pragma once
// A results sheet as an aligned text table: the four caption columns, then the stage columns.

#include <cstdio>

#include "results/text_grid.h"

namespace offdesign::cli {

void printSheet(std::FILE* out, const char* title, const TextGrid& sheet);

}  // namespace offdesign::cli
