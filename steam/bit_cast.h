#pragma once
// std::bit_cast where the standard library has it, and the compiler's own where it has not (the
// libc++ of Debian's emscripten): the same bits either way.

#include <bit>
#include <type_traits>

namespace steam {

template <typename To, typename From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace steam
