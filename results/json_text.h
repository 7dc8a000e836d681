#pragma once
// JSON values as the command-line tool and the front ends' interface (api/) write them.

#include <optional>
#include <string>
#include <vector>

namespace offdesign {

// A JSON string: quotes, backslashes and control characters escaped; UTF-8 passes through, and a
// byte that is not part of it becomes U+FFFD, so that the document is always valid UTF-8.
std::string jsonString(const std::string& text);

// ["...", "..."]: each text as jsonString writes it.
std::string jsonStringArray(const std::vector<std::string>& texts);

// An integer, or null when there is none.
std::string jsonInteger(const std::optional<int>& value);

// The shortest digits that read back to exactly the same double, in fixed notation from 1e-4
// up to 1e16 and with an exponent beyond; "null" when not finite.
std::string jsonNumber(double value);

}  // namespace offdesign
