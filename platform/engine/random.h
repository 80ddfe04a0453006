#pragma once
// The one seeded random generator of the game; the draws the game rules use.
#include <cstdint>
#include <random>

namespace pi {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    /// Reseeds the generator (same seed, same draws).
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    /// Uniform float on the closed range [a, b].
    float Range(float a, float b);
    /// Uniform int on [a, b): b excluded; returns a when b <= a.
    int Range(int a, int b);
    /// Uniform int on the closed range [a, b].
    int RangeInclusive(int a, int b);
    /// Access for code that needs a standard engine.
    std::mt19937_64& Engine() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace pi
