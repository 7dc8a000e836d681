// Formats any double with any P and D of the sheets: the text is never empty, short, and reads
// back as the value rounded to P significant digits.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_check.h"
#include "input/number_text.h"
#include "results/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    using fuzz::require;
    if (size < sizeof(double) + 2) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    // The sheets use P of 3 to 5 and D of 1 to 3; the format clamps beyond that.
    const int precision = 1 + data[sizeof value] % 18;
    const int exponentDigits = data[sizeof value + 1] % 5;
    const char decimalSeparator = (data[sizeof value + 1] & 0x80) ? '.' : ',';

    const std::string text = formatResult(value, precision, exponentDigits, decimalSeparator);
    require(!text.empty() && text.size() <= 32, "a short, non-empty text");
    if (std::isnan(value)) {
        require(text == "NAN", "NaN reads NAN");
        return 0;
    }
    if (std::isinf(value)) {
        require(text == (value > 0 ? "INF" : "-INF"), "infinities read INF");
        return 0;
    }
    const auto back = parseReal(text);
    if (!back) {
        // Rounding the largest doubles up can pass the largest finite value.
        require(std::fabs(value) > 1e308, "the text is a number");
        return 0;
    }
    require(std::signbit(*back) == std::signbit(value) || value == 0, "the sign survives");
    // Half a unit of the P-th digit, plus the rounding of the text back to a double.
    const double tolerance =
        std::fabs(value) * (0.5 * std::pow(10.0, 1 - precision) * 1.000001 + 0x1p-52);
    require(std::fabs(*back - value) <= tolerance || std::fabs(value) < 1e-300,
            "the text is the value to P significant digits");
    return 0;
}
