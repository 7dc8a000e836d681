#pragma once
// std::from_chars and std::to_chars for doubles where the standard library has them, and our
// exact fallback (input/exact_decimal.h) where it has not: every number the Qt-free libraries
// read or write goes through these, never through the C library's locale.

#include <charconv>

#include "input/exact_decimal.h"

namespace offdesign {

#if defined(__cpp_lib_to_chars)
inline constexpr bool kNativeDoubleChars = true;
#else
inline constexpr bool kNativeDoubleChars = false;
#endif

inline std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    return exact::fromChars(first, last, value);
#endif
}

inline std::to_chars_result doubleToChars(char* first, char* last, double value,
                                          std::chars_format format) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, format);
#else
    return exact::toChars(first, last, value, format);
#endif
}

inline std::to_chars_result doubleToChars(char* first, char* last, double value,
                                          std::chars_format format, int precision) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, format, precision);
#else
    return exact::toChars(first, last, value, format, precision);
#endif
}

}  // namespace offdesign
