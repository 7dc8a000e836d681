// Converts arbitrary texts as the calculation and the stage-count rule do: a text either is a
// number, and then an exact one that reads back the same, or it is refused with its message.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "input/conversion_messages.h"
#include "input/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace offdesign;
    using fuzz::require;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto real = parseReal(text)) {
        require(std::isfinite(*real), "a converted real is finite");
        const auto again = parseReal(numberText(*real, 17));
        require(again && *again == *real, "a converted real reads back exactly");
        require(text.find_first_of("0123456789") != std::string_view::npos,
                "a real has at least one digit");
    } else {
        const std::string message = notANumberMessage(text, TextPlace{InputField::Pk});
        require(trimBlanks(text).empty()
                    ? message.starts_with("не задано: ")
                    : message.starts_with("«" + std::string(text) + "» — не число: "),
                "the message quotes the whole text");
    }
    if (const auto integer = parseInteger(text)) {
        const auto real = parseReal(text);
        require(real.has_value(), "every whole number is a real number too");
        require(std::fabs(*real - static_cast<double>(*integer)) <= std::fabs(*real) * 1e-15,
                "a whole number converts to the same value either way");
    }
    return 0;
}
