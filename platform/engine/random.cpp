#include "platform/engine/random.h"

#include <cmath>
#include <limits>

namespace pi {

float Random::Range(float a, float b) {
    if (!(b > a)) return a;
    // uniform_real_distribution is half-open; widening by one ulp makes b reachable.
    std::uniform_real_distribution<float> d(a, std::nextafter(b, std::numeric_limits<float>::max()));
    float v = d(gen_);
    return v > b ? b : v;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(gen_);
}

int Random::RangeInclusive(int a, int b) {
    if (b < a) return a;
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

}  // namespace pi
