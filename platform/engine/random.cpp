#include "platform/engine/random.h"

#include <cmath>
#include <limits>

namespace pi {

float Random::Range(float a, float b) {
    if (!(b > a)) return a;
    // 24 bits (a float's precision) spread over [0, 1] with both ends reachable.
    constexpr double kTop = double((1u << 24) - 1);
    const double unit = static_cast<double>(gen_() >> 40) / kTop;
    const float v = static_cast<float>(a + (static_cast<double>(b) - a) * unit);
    return v > b ? b : v;
}

std::uint64_t Random::Below(std::uint64_t span) {
    // Reject the top sliver of draws that would make the low values likelier.
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t x = gen_();
    while (x >= limit) x = gen_();
    return x % span;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<std::int64_t>(Below(span)));
}

float Random::Normal(float mean, float stddev) {
    if (!(stddev > 0)) return mean;
    // Marsaglia's polar method: a point drawn in the unit disc, no trigonometry.
    double u = 0, v = 0, s = 0;
    do {
        u = static_cast<double>(gen_() >> 11) * 0x1.0p-52 - 1.0;  // [-1, 1)
        v = static_cast<double>(gen_() >> 11) * 0x1.0p-52 - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    return static_cast<float>(mean + stddev * u * std::sqrt(-2.0 * std::log(s) / s));
}

}  // namespace pi
