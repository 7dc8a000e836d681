// Our exact fallback for <charconv>'s doubles against the standard library's: any text read by
// both, and the first eight bytes taken as a double written by both in every form the program
// uses. Where the library has no doubles (WebAssembly), what the fallback writes must read back.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/fuzz_check.h"
#include "input/double_chars.h"
#include "input/exact_decimal.h"
#include "steam/bit_cast.h"

namespace {

using offdesign::fuzz::require;

// What one reader made of a text, in a form that can be compared: characters used instead of an
// end pointer, the error, and the value afterwards.
struct Read {
    std::ptrdiff_t used = 0;
    std::errc error{};
    double value = 0;
};

// The value starts at 0.5 because from_chars leaves it untouched when it fails. Comparing the
// values after a failure therefore also shows whether the fallback wrote something it should not
// have.
Read readWith(bool ours, std::string_view text) {
    Read r{0, {}, 0.5};
    const char* first = text.data();
    const auto [end, error] = ours
                                  ? offdesign::exact::fromChars(first, first + text.size(), r.value)
                                  : offdesign::doubleFromChars(first, first + text.size(), r.value);
    r.used = end - first;
    r.error = error;
    return r;
}

// Compares bits, so that 0.0 and -0.0 count as different, which == would miss. NaNs need only
// agree in sign; their payloads are ignored.
bool sameValue(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    }
    return steam::bitCast<std::uint64_t>(a) == steam::bitCast<std::uint64_t>(b);
}

// A negative precision selects the overload without one, which writes the shortest text that reads
// back to the same double.
std::string writeWith(bool ours, double value, std::chars_format format, int precision) {
    // Ample for the longest form asked for: the largest double in fixed form has 309 digits before
    // the point, and at most 17 decimals are requested.
    char text[1200];
    const auto [end, error] =
        precision < 0
            ? (ours ? offdesign::exact::toChars(text, text + sizeof text, value, format)
                    : offdesign::doubleToChars(text, text + sizeof text, value, format))
            : (ours ? offdesign::exact::toChars(text, text + sizeof text, value, format, precision)
                    : offdesign::doubleToChars(text, text + sizeof text, value, format, precision));
    require(error == std::errc(), "a double is written");
    // to_chars writes no terminating NUL, so the end pointer bounds the text.
    return std::string(text, end);
}

}  // namespace

// Uses the input twice, first as text to read and then, if it is long enough, as a double to
// write. Without native support the comparisons drop out and the range and read-back checks
// remain.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Read ours = readWith(true, text);
    require(ours.used >= 0 && static_cast<std::size_t>(ours.used) <= size, "inside the text");
    if (offdesign::kNativeDoubleChars) {
        const Read theirs = readWith(false, text);
        require(ours.used == theirs.used, "as many characters read as by from_chars");
        require(ours.error == theirs.error, "the same error as from_chars");
        require(sameValue(ours.value, theirs.value), "the same double as from_chars");
    }
    // Eight bytes make the double and the ninth picks the precision.
    if (size < sizeof(double) + 1) return 0;
    double value = 0;
    // Copied because data need not be aligned for a double. Any bit pattern may result, infinities
    // and NaNs included.
    std::memcpy(&value, data, sizeof value);
    // One byte serves three forms. For 77 this is 37, which gives fixed 37 % 18 = 1, scientific 37
    // and general 1 + 37 % 17 = 4.
    const int precision = data[sizeof value] % 40;
    const struct {
        std::chars_format format;
        int precision;
    } forms[] = {{std::chars_format::fixed, -1},
                 {std::chars_format::scientific, -1},
                 {std::chars_format::fixed, precision % 18},
                 {std::chars_format::scientific, precision},
                 {std::chars_format::general, 1 + precision % 17}};
    for (const auto& form : forms) {
        const std::string written = writeWith(true, value, form.format, form.precision);
        if (offdesign::kNativeDoubleChars) {
            require(written == writeWith(false, value, form.format, form.precision),
                    "the same text as to_chars");
        }
        // Only the forms without a precision promise a round trip, since a given precision may
        // round digits away. Infinities and NaNs are left out.
        if (form.precision < 0 && std::isfinite(value)) {
            const Read back = readWith(true, written);
            require(back.error == std::errc() && sameValue(back.value, value),
                    "the shortest text reads back to the same double");
        }
    }
    return 0;
}
