#pragma once
// Whole-number arithmetic for counts that come from the saved record: a record
// edited by hand (or a very long run) can hold values near the int limits, and a
// count must then stop at the limit rather than wrap round.
#include <cmath>
#include <cstdint>
#include <limits>

namespace pi {

/// a + b, held at the int range's ends instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

/// a - b, held at the int range's ends instead of overflowing.
inline int SaturatingSub(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    if (difference > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (difference < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(difference);
}

/// A float turned into an int toward zero, held at the int range's ends; NaN gives 0.
inline int SaturatingInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace pi
