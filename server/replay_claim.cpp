#include "server/replay_claim.h"

#include <array>
#include <cmath>
#include <optional>
#include <variant>

#include "core/progress_keys.h"
#include "server/nickname.h"

namespace pi::server {
namespace {

// The record's ints a game reads at its start, with what a player's record can hold. A
// key outside this table is passed to the game as it is (the game corrects or ignores it).
struct IntBound {
    const char* key;
    std::int64_t least, most;
};
constexpr std::array<IntBound, 12> kIntBounds = {{
    {keys::SCORE_POINT, 0, 0},       // a game's starting score: nothing writes it, a table score starts at 0
    {keys::POOPOO_GAMELEVEL, 1, 9},  // stage 10 is the ending: no game is played there
    {keys::PLAYER_LEVEL, 1, 7},
    {keys::PARTS_COUNT, 0, 9},
    {keys::COIN_COUNT, 0, 100000000},
    {keys::VACCINE_COUNT, 0, 1000000},
    {keys::BEST_SCORE, 0, 1000000000},
    {keys::BIG_POOP_NEDDLE_COUNT, 0, 9999},
    {keys::MUSIC_COUNT, 0, 9999},
    {keys::UMBERLLA_COUNT, 0, 9999},
    {keys::WIND_COUNT, 0, 9999},
    {keys::TOILET_COUNT, 0, 9999},
}};

// The engine's clocks at a game's start: a long session, never centuries or negative.
constexpr double kMostStartSeconds = 30.0 * 24 * 3600;
constexpr std::int64_t kMostStartFrames = 1000LL * 30 * 24 * 3600;

// The device's online keys: a replay is public once verified, so it never carries them.
bool IsOnlineKey(const std::string& key) { return key.rfind("ONLINE_", 0) == 0; }

std::optional<std::string> StartStateProblem(const Replay& r) {
    const auto clock = [](double s) { return std::isfinite(s) && s >= 0 && s <= kMostStartSeconds; };
    if (!clock(r.startTime) || !clock(r.startUnscaledTime)) return "the replay's start clocks are implausible";
    if (r.startFrameCount < 0 || r.startFrameCount > kMostStartFrames || r.startFixedStepCount < 0 ||
        r.startFixedStepCount > kMostStartFrames)
        return "the replay's start frame counts are implausible";
    if (r.outcome.result != 1 && r.outcome.result != 2) return "the replay claims no result";
    if (r.outcome.score < 0) return "the replay claims a negative score";
    for (const StoreEntry& e : r.entries) {
        if (IsOnlineKey(e.key)) return "the replay carries the device's online key " + e.key;
        for (const IntBound& b : kIntBounds) {
            if (e.key != b.key) continue;
            const auto* v = std::get_if<std::int32_t>(&e.value);
            if (!v) return "the replay's " + e.key + " is not a whole number";
            if (*v < b.least || *v > b.most)
                return "the replay's " + e.key + " " + std::to_string(*v) + " is outside " + std::to_string(b.least) +
                       ".." + std::to_string(b.most);
        }
    }
    return std::nullopt;
}

}  // namespace

ReplayClaim ReadClaim(std::span<const std::uint8_t> file) {
    ReplayClaim claim;
    ReplayReadError error;
    auto replay = ReadReplay(file, error);
    if (!replay) {
        claim.status = error.kind == ReplayReadError::Kind::OtherVersion ? ReplayClaim::Status::OtherVersion
                                                                         : ReplayClaim::Status::Bad;
        claim.reason = error.message;
        // The version text comes right after the magic and the format byte (of this format).
        if (claim.status == ReplayClaim::Status::OtherVersion && file.size() > 6 && file[4] == kReplayFormatVersion &&
            file[5] <= 32 && file.size() >= 6u + file[5])
            claim.version.assign(reinterpret_cast<const char*>(file.data()) + 6, file[5]);
        return claim;
    }
    if (auto problem = StartStateProblem(*replay)) {
        claim.reason = *problem;
        return claim;
    }
    claim.stage = 1;  // the game plays stage 1 for a record without one
    claim.nickname = kDefaultNickname;
    for (const StoreEntry& e : replay->entries) {
        if (e.key == keys::POOPOO_GAMELEVEL) claim.stage = std::get<std::int32_t>(e.value);
        if (e.key != keys::NICK_NAME) continue;
        const auto* name = std::get_if<std::string>(&e.value);
        if (!name) {
            claim.status = ReplayClaim::Status::BadNickname;
            claim.reason = "the replay's NICK_NAME is not text";
            return claim;
        }
        if (auto problem = NicknameProblem(*name)) {
            claim.status = ReplayClaim::Status::BadNickname;
            claim.reason = *problem;
            return claim;
        }
        if (!name->empty()) claim.nickname = *name;
    }
    claim.status = ReplayClaim::Status::Plausible;
    claim.replay = std::move(*replay);
    return claim;
}

}  // namespace pi::server
