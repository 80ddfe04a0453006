#pragma once
// Reinterprets the bytes of a value as another type of the same size. The
// compilers' builtin behind std::bit_cast, which libc++ 13 lacks; constexpr too.
#include <type_traits>

namespace pi {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace pi
