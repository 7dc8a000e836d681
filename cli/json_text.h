#pragma once
// JSON values as the tool prints them.

#include <string>

namespace offdesign::cli {

// A JSON string: quotes, backslashes and control characters escaped; UTF-8 passes through.
std::string jsonString(const std::string& text);

// 17 significant digits, so that the double reads back exactly; "null" when not finite.
std::string jsonNumber(double value);

}  // namespace offdesign::cli
