#include "core/rank_tables.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine/bits.h"

namespace pi {
namespace {

// 1.2f * 100 in single precision: one step above 120, shown as "120" yet greater than 120.
constexpr float PERCENT_120 = BitCast<float>(std::uint32_t{0x42F00001});

const std::array<std::string, 7> RANK_NAMES = {
    "선원(Sailor)",
    "갑판수(Able Seaman)",
    "갑판장(Boat Swain)",
    "3등항해사(Third Officer)",
    "2등항해사(Second Offier)",
    "1등항해사(Chief Offier)",
    "선장(Captain)",
};
constexpr std::array<float, 7> NEEDLE_POWER = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f};
constexpr std::array<float, 8> SCORING_RATE = {1.1f, 1.2f, 1.4f, 1.6f, 2.0f, 2.2f, 2.5f, 3.0f};
// Ranks 2..7: rank 1 reads the "any other" percent.
constexpr std::array<float, 6> POWER_PERCENT = {PERCENT_120, 140.0f, 160.0f, 180.0f, 200.0f, 220.0f};
constexpr std::array<float, 8> RATE_PERCENT = {110.0f, PERCENT_120, 140.0f, 160.0f, 200.0f, 220.0f, 250.0f, 300.0f};
constexpr float OTHER_FACTOR = 1.0f;
constexpr float OTHER_PERCENT = 100.0f;

// Entry for `n` of a table whose first entry belongs to `first`, or `other` outside it.
template <class T, std::size_t N>
const T& Lookup(const std::array<T, N>& table, int first, int n, const T& other) {
    const long index = static_cast<long>(n) - first;
    return index >= 0 && index < static_cast<long>(N) ? table[static_cast<std::size_t>(index)] : other;
}

}  // namespace

const std::string& RankName(int rank) { return Lookup(RANK_NAMES, 1, rank, RANK_NAMES[0]); }

int RankOfName(std::string_view name) {
    for (std::size_t i = 0; i < RANK_NAMES.size(); ++i)
        if (RANK_NAMES[i] == name) return static_cast<int>(i) + 1;
    return 0;
}

float NeedlePowerOfRank(int rank) { return Lookup(NEEDLE_POWER, 1, rank, OTHER_FACTOR); }

float ScoringRateOfLevel(int level) { return Lookup(SCORING_RATE, 1, level, OTHER_FACTOR); }

float NeedlePowerPercentOfRank(int rank) { return Lookup(POWER_PERCENT, 2, rank, OTHER_PERCENT); }

float ScoringRatePercentOfLevel(int level) { return Lookup(RATE_PERCENT, 1, level, OTHER_PERCENT); }

}  // namespace pi
