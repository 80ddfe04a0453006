#pragma once
// The one seeded random generator of the game; the draws the game rules use.
// The draws are written out over the engine rather than taken from the standard
// distributions, whose numbers differ between standard libraries: one seed plays
// the same game in every build (native and browser).
#include <cstdint>
#include <random>

namespace pi {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    /// Reseeds the generator (same seed, same draws).
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    /// Uniform float on the closed range [a, b]; returns a when b <= a.
    float Range(float a, float b);
    /// Uniform int on [a, b): b excluded; returns a when b <= a.
    int Range(int a, int b);
    /// Uniform int on the closed range [a, b]; returns a when b < a.
    int RangeInclusive(int a, int b);
    /// Normal draw with the given mean and standard deviation (the mean when stddev <= 0).
    float Normal(float mean, float stddev);

private:
    /// Uniform on [0, span), span >= 1, without the bias of a plain modulo.
    std::uint64_t Below(std::uint64_t span);

    std::mt19937_64 gen_;  // the engine's numbers are fixed by the standard
};

}  // namespace pi
